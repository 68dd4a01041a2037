#!/usr/bin/env bash
# The message dialog on screens of 144 and 192 pixels per inch, under Wine, against 96.
# - Its symbol: the system gives its standard icons larger there (48 and 64 pixels), and the
#   dialog makes room for them, so the symbol shows whole, not cut to the 32 pixels of 96 pixels
#   per inch. The dialog has a plain background (two equal gradient colours give none), no text and
#   no buttons: what differs from its top-left corner is the symbol, whose bounding box must be more
#   than three quarters of the density's size and no larger.
# - Its text: a dialog with the text alone, on the same plain background, in one line and in two;
#   the second line adds as many times as much height as at 96 pixels per inch as the density is,
#   within 10%: the text's lines are as much taller as the window is.
# The density is the Wine prefix's, set for this test alone (it runs by itself) and put back
# afterwards. Pictures are left for a person to look at.
#
# Usage: dialog-density-wine.sh WINE_RUN PREFIX QOVMESG_DEMO.exe SCREENSHOT_FOLDER
set -euo pipefail

wine_run=$1 prefix=$2 program=$3 shots=$4
wait_seconds=30
. "$(dirname "$0")/density-of-the-prefix.sh"
. "$(dirname "$0")/windows-on-screen.sh"
mkdir -p "$shots"
# The screen file holds the pointer too: a new display has it in the middle, where the dialog is.
xdotool mousemove 0 0

# Shows the dialog titled TITLE at DENSITY with no buttons and the demo's ARGUMENTS (the text
# last), leaves its picture as NAME.png
# and prints the width and height of what differs from its top-left corner.
# Usage: dialog_box DENSITY TITLE NAME ARGUMENT...
dialog_box() {
    local density=$1 title=$2 name=$3 window x y width height
    shift 3
    "$wine_run" "$prefix" reg add "$density_key" /v LogPixels /t REG_DWORD /d "$density" /f >/dev/null
    "$wine_run" "$prefix" "$program" --colors FFFFFF,FFFFFF --buttons "" "$@" >/dev/null 2>&1 &
    program_pid=$!
    window=$(find_window "$title")
    sleep 0.5
    read -r x y width height <<<"$(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')"
    xwdtopnm "$MORVO_SCREEN_XWD" 2>/dev/null | pnmcut "$x" "$y" "$width" "$height" >"$shots/$name.ppm"
    pnmtopng <"$shots/$name.ppm" >"$shots/$name.png"
    pnmcrop -bg-corner=topleft <"$shots/$name.ppm" 2>/dev/null | pnmfile | sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/'
    rm -f "$shots/$name.ppm"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

for density in 144 192; do
    size=$((32 * density / 96))
    read -r box_width box_height <<<"$(dialog_box "$density" Information "dialog-symbol-$density-dpi" --symbol information "")"
    for side in "$box_width" "$box_height"; do
        [ "$side" -gt $((size * 3 / 4)) ] && [ "$side" -le "$size" ] ||
            fail "at $density pixels per inch the symbol shows $box_width x $box_height, not whole at $size x $size"
    done
    echo "At $density pixels per inch the symbol shows $box_width x $box_height of its $size x $size"
done

# The text's line pitch: how much a second line adds to the text's height.
line_pitch() {
    local density=$1 one two
    read -r _ one <<<"$(dialog_box "$density" Information "dialog-line-$density-dpi" --symbol none --caption Information -- "$text")"
    read -r _ two <<<"$(dialog_box "$density" Information "dialog-text-$density-dpi" --symbol none --caption Information -- "$text"$'\n'"$text")"
    echo $((two - one))
}
text="Saved as Morvo54.ini"
pitch_at_96=$(line_pitch 96)
for density in 144 192; do
    pitch=$(line_pitch "$density")
    # Within 10% of the density's ratio, in whole percent.
    ratio=$((100 * pitch / pitch_at_96)) wanted=$((100 * density / 96))
    [ "$ratio" -ge $((wanted * 9 / 10)) ] && [ "$ratio" -le $((wanted * 11 / 10)) ] ||
        fail "at $density pixels per inch the text's lines are $pitch pixels apart, $ratio% of the $pitch_at_96 at 96, not about $wanted%"
    echo "At $density pixels per inch the text's lines are $pitch pixels apart, $ratio% of the $pitch_at_96 at 96"
done
