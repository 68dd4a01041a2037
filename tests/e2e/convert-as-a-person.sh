#!/usr/bin/env bash
# Drives the real window as a person would, on a display of its own with a window manager
# (openbox): finds the window by its title, clicks Convert, types the old file's path into
# "Select a Morvo file", presses Enter, waits for the "Information" dialog, clicks its OK button
# and compares the new Morvo54.ini with the expected bytes. Then by keyboard alone: Ctrl+O opens
# the dialog and Escape closes it; Ctrl+O, a file of UTF-8 player names, Enter, and Enter again
# for the message; Quit is clicked and the program must end with exit status 0. A second run
# hands a file over on the command line (as a file manager's "Open with" does), closes the
# message with Escape and quits with Ctrl+Q.
#
# Windows are checked as the screen shows them: framed by the window manager, centred by their
# outer frame, the window at its size, and with their inside painted; in the message, the symbol
# whole and the text readable on what is behind it. Pictures of the whole screen are left in the
# screenshot folder for a person to look at.
#
# As a user sets up the desktop, the program may run
#   --scale N  at N times the size (Qt's scale factor, as on a screen of high pixel density);
#   --dark     in a dark palette (Qt's configuration tool with its "darker" colour scheme).
#
# Usage: convert-as-a-person.sh [--scale N] [--dark] PROGRAM SCREEN_SHOT OLD_FILE EXPECTED_NEW_FILE UTF8_FILE SCREENSHOT_FOLDER
set -euo pipefail

scale=1 dark=""
while [ "${1:-}" = --scale ] || [ "${1:-}" = --dark ]; do
    case $1 in
    --scale) scale=$2; shift 2 ;;
    --dark) dark=1; shift ;;
    esac
done
program=$1 screen_shot=$2 old_file=$3 expected=$4 utf8_file=$5 shots=$6
title="Morvo51 / 52 / 53 to Morvo54 Ini Converter"
wait_seconds=20

. "$(dirname "$0")/windows-on-screen.sh"
. "$(dirname "$0")/dialog-picture.sh"
. "$(dirname "$0")/../../scripts/own-display.sh"

work=$(mktemp -d)
# The program's surroundings: the scale, and the theme in a configuration folder of its own.
program_env=(env QT_SCALE_FACTOR="$scale")
if [ -n "$dark" ]; then
    mkdir -p "$work/config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
        >"$work/config/qt6ct/qt6ct.conf"
    program_env+=(QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config")
fi
# A length of the window at the scale.
px() { echo $(($1 * scale)); }
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, so the test runs beside a desktop or in CI; the window manager frames the
# windows.
# The screen is 1024 x 768 at the scale, as a screen of that density has more pixels.
start_display "$work" -screen 0 "$(px 1024)x$(px 768)x24"
start_window_manager "$work"

# The picture of the whole screen; with a window, its inside must show more than one colour.
screenshot() {
    local file=$1 window=${2:-}
    if [ -z "$window" ]; then
        "$screen_shot" "$shots/$file"
        return
    fi
    read -r left top width height <<<"$(inside "$window")"
    "$screen_shot" "$shots/$file" "$left" "$top" "$width" "$height" ||
        fail "the inside of window $window is blank on the screen (see $shots/$file)"
}
# The window's inside on the screen: left, top, width and height.
inside() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print x, y, w, h }'
}
# The window's outer frame is centred on the screen, to a pixel.
check_centred() {
    local left top width height frame l r t b
    read -r left top width height <<<"$(inside "$1")"
    frame=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r l r t b <<<"$frame"
    local outer_left=$((left - l)) outer_top=$((top - t)) outer_width=$((width + l + r)) outer_height=$((height + t + b))
    local dx=$((2 * outer_left + outer_width - $(px 1024))) dy=$((2 * outer_top + outer_height - $(px 768)))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
        fail "$2 is not centred by its frame: ${outer_width}x${outer_height} at ($outer_left, $outer_top)"
}
# The message as a person reads it: its inside cut from the screen's picture, the symbol whole at
# the scale's size, and the text readable on what is behind it.
check_message() {
    local left top width height contrast
    read -r left top width height <<<"$(inside "$1")"
    pngtopnm "$shots/$2" | pnmcut "$left" "$top" "$width" "$height" | pnmtopng >"$work/message-inside.png"
    if [ -n "$dark" ]; then
        dialog_pixels "$work/message-inside.png" 0 0 1 1 | awk '{ exit !($3 < 0.2) }' ||
            fail "the message is not dark in the dark palette (see $shots/$2)"
    fi
    check_symbol_whole "$work/message-inside.png" "$(px 32)"
    contrast=$(check_dialog_contrast "$work/message-inside.png")
    echo "The message in $2: the symbol whole, the text at a contrast of $contrast"
}
# The window's inside is the stored 495 x 314 at the scale.
check_window_size() {
    local width height
    read -r _ _ width height <<<"$(inside "$1")"
    [ "$width x $height" = "$(px 495) x $(px 314)" ] ||
        fail "the window's inside is $width x $height, not $(px 495) x $(px 314)"
}
# Clicks at (x, y) inside the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# Types a path into the file dialog and opens it.
choose_file() {
    local dialog
    dialog=$(find_window "Select a Morvo file")
    xdotool windowfocus --sync "$dialog"
    sleep 0.5 # the file name box takes the keys once the dialog has settled
    xdotool type --delay 5 "$1"
    xdotool key Return
}
# A message dialog's frame offers no minimise and no maximise box (Motif hints: functions and
# decorations), and the window manager allows no maximising.
check_close_box_only() {
    local hints
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    read -r _ functions decorations _ <<<"$hints"
    (( (functions & 0x18) == 0 && (decorations & 0x60) == 0 )) || fail "the message offers minimise or maximise: $hints"
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the window manager may maximise the message"
    return 0
}

mkdir -p "$shots" "$work/Games/Morvo53" "$work/Games/Morvo52"
cp "$old_file" "$work/Games/Morvo53/Morvo53.ini"
cp "$utf8_file" "$work/Games/Morvo52/Morvo52.ini"

# ---- By mouse: Convert, the file dialog, the message's OK -----------------------------------
"${program_env[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(find_window "$title")
sleep 0.5 # the window manager places the frame, then the window centres itself by it
screenshot window.png "$window"
check_centred "$window" "the window"
check_window_size "$window"
# Convert stands 28 pixels into the 41-pixel strip under the memo, which ends at 273.
click "$window" "$(px $((28 + 97 / 2)))" "$(px $((273 + 9 + 24 / 2)))"
dialog=$(find_window "Select a Morvo file")
sleep 0.5 # the dialog paints its inside a moment after it appears
screenshot file-dialog.png
choose_file "$work/Games/Morvo53/Morvo53.ini"

information=$(find_window "Information")
sleep 0.5
screenshot message.png "$information"
check_centred "$information" "the message"
check_close_box_only "$information"
check_message "$information" message.png
eval "$(xdotool getwindowgeometry --shell "$information")"
# The OK button is centred at the foot of the dialog, a text line (13 pixels) above its edge.
click "$information" $((WIDTH / 2)) $((HEIGHT - $(px $((13 + 24 / 2)))))
wait_gone Information "the OK button did not close the dialog"

cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "Morvo54.ini differs from $expected"
screenshot window-converted.png "$window"

# ---- By keyboard: Ctrl+O, Escape; Ctrl+O, a file, Enter, Enter -------------------------------
xdotool windowactivate --sync "$window"
xdotool key ctrl+o
find_window "Select a Morvo file" >/dev/null
xdotool key Escape
wait_gone "Select a Morvo file" "Escape did not close the file dialog"

xdotool windowactivate --sync "$window"
xdotool key ctrl+o
choose_file "$work/Games/Morvo52/Morvo52.ini"
find_window "Information" >/dev/null
xdotool key Return
wait_gone Information "Enter did not close the message"
[ -f "$work/Games/Morvo52/Morvo54.ini" ] || fail "the UTF-8 file was not converted"
# The player list stands below the settings: the end of the new file brings it into view.
xdotool windowactivate --sync "$window"
click "$window" "$(px 100)" "$(px 100)"
xdotool key ctrl+End
sleep 0.3
screenshot utf8-player-list.png "$window"

# Quit keeps 30 pixels from the window's right edge.
eval "$(xdotool getwindowgeometry --shell "$window")"
click "$window" $((WIDTH - $(px $((30 + 97 / 2))))) $((HEIGHT - $(px $((41 - 9 - 24 / 2)))))
status=0
timeout "$wait_seconds" tail --pid="$program_pid" -f /dev/null || fail "Quit did not end the program"
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with exit status $status"
grep -q "ALSA" "$work/program.log" && fail "the sound system wrote errors: $(cat "$work/program.log")"

# ---- Open with: the file on the command line, Escape, Ctrl+Q ---------------------------------
rm "$work/Games/Morvo53/Morvo54.ini"
"${program_env[@]}" "$program" "$work/Games/Morvo53/Morvo53.ini" >"$work/open-with.log" 2>&1 &
program_pid=$!
information=$(find_window "Information")
sleep 0.5
screenshot open-with.png "$information"
cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "the file handed over was not converted"
xdotool windowactivate --sync "$information"
xdotool key Escape
wait_gone Information "Escape did not close the message"
window=$(find_window "$title")
xdotool windowactivate --sync "$window"
xdotool key ctrl+q
status=0
timeout "$wait_seconds" tail --pid="$program_pid" -f /dev/null || fail "Ctrl+Q did not end the program"
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with exit status $status after Ctrl+Q"
echo "Converted by mouse, by keyboard and on the command line, and quit; screenshots in $shots"
