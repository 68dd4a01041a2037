#!/usr/bin/env bash
# Drives the Windows program under Wine as a person would, on the display of its Wine session
# (scripts/wine-session: Xvfb with a window manager):
# - by mouse: finds the window by its title, clicks Convert, types the old file's path as Windows
#   names it (Z:\...\Morvo53.ini) into "Select a Morvo file", presses Enter, waits for the
#   "Information" dialog, clicks its OK button and compares the new Morvo54.ini with the expected
#   bytes;
# - by keyboard: Ctrl+O opens "Select a Morvo file" and Escape closes it; Ctrl+O again, the path,
#   Enter, and Enter closes the message; then Quit ends the program with exit status 0;
# - open with: the program started with the old file's path converts it at once, Escape closes
#   the message, and Ctrl+Q ends the program with exit status 0;
# - names: a path with "Ł" typed into "Select a Morvo file" converts that folder and not the
#   look-alike "Lukasz" beside it; the same path, folders in Cyrillic, Greek and Japanese letters,
#   a name with an emoji and a path of more than 300 characters, handed over on the command line,
#   are each converted in their own folder.
# The window is checked at its size, and in the message the symbol whole and the text readable on
# what is behind it. Pictures of the window and the dialogs are left in the screenshot folder for a
# person to look at.
#
# As a user sets up Windows, the program may run
#   --density N      on a screen of N pixels per inch (the prefix's LogPixels);
#   --high-contrast  in the "High Contrast Black" colour scheme (the prefix's Control Panel\Colors).
# Either changes the prefix for this test alone (it runs by itself) and is put back afterwards.
#
# Usage: convert-as-a-person-wine.sh [--density N] [--high-contrast] WINE_RUN PREFIX PROGRAM.exe OLD_FILE EXPECTED_NEW_FILE SCREENSHOT_FOLDER
set -euo pipefail

density=96 high_contrast=""
while [ "${1:-}" = --density ] || [ "${1:-}" = --high-contrast ]; do
    case $1 in
    --density) density=$2; shift 2 ;;
    --high-contrast) high_contrast=1; shift ;;
    esac
done
wine_run=$1 prefix=$2 program=$3 old_file=$4 expected=$5 shots=$6
title="Morvo51 / 52 / 53 to Morvo54 Ini Converter"
wait_seconds=30

[ -n "${DISPLAY:-}" ] && [ -r "${MORVO_SCREEN_XWD:-}" ] ||
    { echo "FAILED: no display with a screen file (run the Windows tests with scripts/wine-tests)" >&2; exit 1; }

work=$(mktemp -d)
program_pid=""
keyboard_changed=""
density_key='HKCU\Control Panel\Desktop' colours_key='HKCU\Control Panel\Colors'
colours_saved=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$keyboard_changed" ] && setxkbmap -layout us || true
    [ "$density" != 96 ] && "$wine_run" "$prefix" reg delete "$density_key" /v LogPixels /f >/dev/null 2>&1 || true
    [ -n "$colours_saved" ] && "$wine_run" "$prefix" reg import "$(windows_name "$colours_saved")" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/windows-on-screen.sh"
. "$(dirname "$0")/dialog-picture.sh"

# Wine's Z: drive shows the whole Linux file system.
windows_name() { echo "Z:$(echo "$1" | tr / '\\')"; }
# A length of the window at the density.
px() { echo $(($1 * density / 96)); }

if [ "$density" != 96 ]; then
    "$wine_run" "$prefix" reg add "$density_key" /v LogPixels /t REG_DWORD /d "$density" /f >/dev/null
fi
if [ -n "$high_contrast" ]; then
    "$wine_run" "$prefix" reg export "$colours_key" "$(windows_name "$work/colours.reg")" /y >/dev/null
    colours_saved=$work/colours.reg
    # Colours that a program of this Wine session set for the session (SetSysColors, as the
    # theme tests do) stand in Wine's key of temporary settings, which it reads first: they go,
    # so that the scheme's colours are the ones read.
    "$wine_run" "$prefix" reg delete 'HKCU\Software\Wine\Temporary System Parameters\Control Panel\Colors' \
        /va /f >/dev/null 2>&1 || true
    while read -r name rgb; do
        "$wine_run" "$prefix" reg add "$colours_key" /v "$name" /t REG_SZ /d "$rgb" /f >/dev/null
    done <<'SCHEME'
Window 0 0 0
WindowText 255 255 255
ButtonFace 0 0 0
ButtonText 255 255 255
ButtonShadow 128 128 128
ButtonHilight 255 255 255
ButtonLight 192 192 192
ButtonDkShadow 255 255 255
Hilight 26 235 255
HilightText 0 0 0
GrayText 63 242 63
Menu 0 0 0
MenuText 255 255 255
InfoWindow 0 0 0
InfoText 255 255 255
Scrollbar 0 0 0
ActiveTitle 0 0 255
TitleText 255 255 255
SCHEME
fi

# Width and height of the window's client area, as X has it.
size_of() {
    xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'
}
# Waits until the window's place on the screen shows more than one colour: Wine shows a window's
# contents a moment after the window appears. A window that stays blank is a fault.
wait_painted() {
    for _ in $(seq $((wait_seconds * 10))); do
        screenshot "$1" .probe.png
        [ "$(pngtopnm "$shots/.probe.png" | ppmhist -noheader | wc -l)" -gt 1 ] && { rm -f "$shots/.probe.png"; return 0; }
        sleep 0.1
    done
    fail "the window $1 shows nothing"
}
# The picture of what the screen shows in the window's place (dialogs over it included); "root"
# takes the whole screen, frames and title bars included. It is cut from the display's own picture
# of the screen (MORVO_SCREEN_XWD, from scripts/wine-session), which holds what a person sees.
screenshot() {
    if [ "$1" = root ]; then
        xwdtopnm "$MORVO_SCREEN_XWD" 2>/dev/null | pnmtopng >"$shots/$2"
        return
    fi
    local x y w h
    read -r x y w h <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                                                /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')"
    xwdtopnm "$MORVO_SCREEN_XWD" 2>/dev/null | pnmcut "$x" "$y" "$w" "$h" | pnmtopng >"$shots/$2"
}
# Clicks at (x, y) inside the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

mkdir -p "$shots" "$work/Games/Morvo53"
cp "$old_file" "$work/Games/Morvo53/Morvo53.ini"
windows_path=$(windows_name "$work/Games/Morvo53/Morvo53.ini")

"$wine_run" "$prefix" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(find_window "$title")
wait_painted "$window"
read -r width height <<<"$(size_of "$window")"
[ "$width x $height" = "$(px 495) x $(px 314)" ] ||
    fail "the window's client area is $width x $height, not $(px 495) x $(px 314)"
screenshot "$window" window.png
screenshot root screen.png
# Convert stands 28 pixels into the 41-pixel strip under the memo, which ends at 273.
click "$window" "$(px $((28 + 97 / 2)))" "$(px $((273 + 9 + 24 / 2)))"

dialog=$(find_window "Select a Morvo file")
wait_painted "$dialog"
xdotool windowfocus --sync "$dialog"
screenshot "$dialog" file-dialog.png
# The file-name box has the focus, its pattern selected: typing replaces it.
xdotool type --delay 5 "$windows_path"
xdotool key Return

information=$(find_window "Information")
wait_painted "$information"
screenshot root screen-with-message.png
screenshot "$information" message.png
if [ -n "$high_contrast" ]; then
    dialog_pixels "$shots/message.png" 0 0 1 1 | awk '{ exit !($3 < 0.2) }' ||
        fail "the message is not dark in the high-contrast scheme (see $shots/message.png)"
fi
check_symbol_whole "$shots/message.png" "$(px 32)"
echo "The message: the symbol whole, the text at a contrast of $(check_dialog_contrast "$shots/message.png")"
read -r width height <<<"$(size_of "$information")"
# The OK button is centred at the foot of the dialog; its place there follows the fonts.
click "$information" $((width / 2)) "$(dialog_foot_button_row "$shots/message.png")"
wait_gone "Information"

cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "Morvo54.ini differs from $expected"
screenshot "$window" window-converted.png

# Ends the program the way given and checks that it ends with exit status 0.
expect_end() {
    local status=0
    timeout "$wait_seconds" tail --pid="$program_pid" -f /dev/null || fail "$1 did not end the program"
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with exit status $status after $1"
}
# Types the path into the file dialog's name box and opens the file.
choose_file() {
    local dialog
    dialog=$(find_window "Select a Morvo file")
    wait_painted "$dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$1"
    xdotool key Return
}

# ---- By keyboard: Ctrl+O, Escape; Ctrl+O, a file, Enter, Enter -------------------------------
rm "$work/Games/Morvo53/Morvo54.ini"
xdotool windowactivate --sync "$window"
xdotool key ctrl+o
dialog=$(find_window "Select a Morvo file")
wait_painted "$dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
wait_gone "Select a Morvo file"
[ -f "$work/Games/Morvo53/Morvo54.ini" ] && fail "Escape in the file dialog converted a file"

xdotool windowactivate --sync "$window"
xdotool key ctrl+o
choose_file "$windows_path"
information=$(find_window "Information")
wait_painted "$information"
xdotool windowactivate --sync "$information"
xdotool key Return
wait_gone "Information"
cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "Ctrl+O did not convert the file"

# Quit keeps 30 pixels from the window's right edge.
read -r width height <<<"$(size_of "$window")"
click "$window" $((width - $(px $((30 + 97 / 2))))) $((height - $(px $((41 - 9 - 24 / 2)))))
expect_end "Quit"

# ---- Open with: the file on the command line, Escape, Ctrl+Q ---------------------------------
rm "$work/Games/Morvo53/Morvo54.ini"
"$wine_run" "$prefix" "$program" "$windows_path" >"$work/open-with.log" 2>&1 &
program_pid=$!
information=$(find_window "Information")
wait_painted "$information"
screenshot "$information" open-with.png
cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "the file handed over was not converted"
xdotool windowactivate --sync "$information"
xdotool key Escape
wait_gone "Information"
window=$(find_window "$title")
xdotool windowactivate --sync "$window"
xdotool key ctrl+q
expect_end "Ctrl+Q"
# ---- Names in the user's own letters ----------------------------------------------------------
# "Łukasz" beside a look-alike "Lukasz": the code page of the prefix (1252) cannot spell "Ł", and
# the program must still convert that folder, and only that one. Then folders in Cyrillic, Greek
# and Japanese letters, a name with an emoji and a path of more than 300 characters, all handed to
# the window on its command line.
polish="$work/Games/Łukasz/Morvo53" look_alike="$work/Games/Lukasz/Morvo53"
long_folder="$work/Games/$(printf 'a%.0s' $(seq 100))/$(printf 'b%.0s' $(seq 100))/$(printf 'c%.0s' $(seq 100))/Morvo53"
named_folders=("$work/Games/Игры/Morvo53" "$work/Games/Παιχνίδια/Morvo53" "$work/Games/ゲーム/Morvo53"
               "$work/Games/🎮 Spiele/Morvo53" "$long_folder")
for folder in "$polish" "$look_alike" "${named_folders[@]}"; do
    mkdir -p "$folder"
    cp "$old_file" "$folder/Morvo53.ini"
done
[ "$(windows_name "$long_folder/Morvo53.ini" | wc -m)" -gt 300 ] || fail "the long path is not longer than 300 characters"

# Typed into "Select a Morvo file" on a keyboard with an "Ł" key (the key left of Z, which a US
# layout leaves unused), as a Polish user types it; the display's keyboard goes back to the plain
# US layout at the end. Wine reads the keyboard as the program starts.
setxkbmap -layout us -print | sed 's|\(xkb_symbols *{[^}]*\)};|\1 key <LSGT> { [ Lstroke, Lstroke ] }; };|' >"$work/keymap.xkb"
xkbcomp -w 0 "$work/keymap.xkb" "$DISPLAY" || fail "the keyboard with an \"Ł\" key could not be set up"
keyboard_changed=1
"$wine_run" "$prefix" "$program" >"$work/names.log" 2>&1 &
program_pid=$!
window=$(find_window "$title")
wait_painted "$window"
xdotool windowactivate --sync "$window"
xdotool key ctrl+o
choose_file "$(windows_name "$polish/Morvo53.ini")"
information=$(find_window "Information")
wait_painted "$information"
screenshot "$information" message-polish-folder.png
xdotool windowactivate --sync "$information"
xdotool key Return
wait_gone "Information"
cmp "$polish/Morvo54.ini" "$expected" || fail "the path with \"Ł\" typed into the file dialog did not convert that folder"
[ -e "$look_alike/Morvo54.ini" ] && fail "the path with \"Ł\" typed into the file dialog wrote into the look-alike folder"
screenshot "$window" window-polish-folder.png
xdotool windowactivate --sync "$window"
xdotool key ctrl+q
expect_end "Ctrl+Q"

# On the command line: each file gives its message, closed with Escape, before the next one.
rm "$polish/Morvo54.ini"
files=()
for folder in "$polish" "${named_folders[@]}"; do files+=("$(windows_name "$folder/Morvo53.ini")"); done
"$wine_run" "$prefix" "$program" "${files[@]}" >"$work/names-open-with.log" 2>&1 &
program_pid=$!
for _ in "${files[@]}"; do
    information=$(find_window "Information")
    wait_painted "$information"
    xdotool windowactivate --sync "$information"
    xdotool key Escape
    for _ in $(seq $((wait_seconds * 10))); do
        xwininfo -id "$information" 2>/dev/null | grep -q "IsViewable" || break
        sleep 0.1
    done
done
for folder in "$polish" "${named_folders[@]}"; do
    cmp "$folder/Morvo54.ini" "$expected" || fail "the file in $folder, handed over on the command line, was not converted"
done
[ -e "$look_alike/Morvo54.ini" ] && fail "a file handed over on the command line was written into the look-alike folder"
window=$(find_window "$title")
xdotool windowactivate --sync "$window"
xdotool key ctrl+q
expect_end "Ctrl+Q"

echo "Converted by mouse, by keyboard and on the command line, confirmed and quit under Wine; screenshots in $shots"
