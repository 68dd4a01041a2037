#!/usr/bin/env bash
# The message dialog's symbol on screens of 144 and 192 pixels per inch, under Wine: the system
# gives its standard icons larger there (48 and 64 pixels), and the dialog makes room for them, so
# the symbol shows whole, not cut to the 32 pixels of 96 pixels per inch. The dialog has a plain
# background (two equal gradient colours give none), no text and no buttons: what differs from
# its top-left corner is the symbol, whose bounding box must be more than three quarters of the
# density's size and no larger. The density is the
# Wine prefix's, set for this test alone (it runs by itself) and put back afterwards. Pictures are
# left for a person to look at.
#
# Usage: dialog-symbol-wine.sh WINE_RUN PREFIX QOVMESG_DEMO.exe SCREENSHOT_FOLDER
set -euo pipefail

wine_run=$1 prefix=$2 program=$3 shots=$4
wait_seconds=30
. "$(dirname "$0")/density-of-the-prefix.sh"
. "$(dirname "$0")/windows-on-screen.sh"
mkdir -p "$shots"
# The screen file holds the pointer too: a new display has it in the middle, where the dialog is.
xdotool mousemove 0 0

for density in 144 192; do
    size=$((32 * density / 96))
    "$wine_run" "$prefix" reg add "$density_key" /v LogPixels /t REG_DWORD /d "$density" /f >/dev/null
    "$wine_run" "$prefix" "$program" --symbol information --colors FFFFFF,FFFFFF --buttons "" "" >/dev/null 2>&1 &
    program_pid=$!
    window=$(find_window "Information")
    sleep 0.5
    read -r x y width height <<<"$(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')"
    xwdtopnm "$MORVO_SCREEN_XWD" 2>/dev/null | pnmcut "$x" "$y" "$width" "$height" >"$shots/symbol.ppm"
    pnmtopng <"$shots/symbol.ppm" >"$shots/dialog-symbol-$density-dpi.png"
    read -r box_width box_height <<<"$(pnmcrop -bg-corner=topleft <"$shots/symbol.ppm" 2>/dev/null | pnmfile |
        sed -E 's/.* ([0-9]+) by ([0-9]+).*/\1 \2/')"
    rm -f "$shots/symbol.ppm"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    for side in "$box_width" "$box_height"; do
        [ "$side" -gt $((size * 3 / 4)) ] && [ "$side" -le "$size" ] ||
            fail "at $density pixels per inch the symbol shows $box_width x $box_height, not whole at $size x $size"
    done
    echo "At $density pixels per inch the symbol shows $box_width x $box_height of its $size x $size"
done
