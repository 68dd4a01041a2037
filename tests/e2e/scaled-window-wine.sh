#!/usr/bin/env bash
# The window on a screen of 144 pixels per inch, under Wine: the program declares that it knows
# the screen's density (its manifest), so Windows leaves its sizes alone, and it scales its stored
# sizes itself, once: the client area is 743 x 471 (495 x 314 times 1.5), neither the stored size
# (nobody scaled) nor 1114 x 707 (both scaled). The density is the Wine prefix's, set for this test
# alone (it runs by itself) and put back afterwards. A picture is left for a person to look at.
#
# Usage: scaled-window-wine.sh WINE_RUN PREFIX PROGRAM.exe SCREENSHOT_FOLDER
set -euo pipefail

wine_run=$1 prefix=$2 program=$3 shots=$4
title="Morvo51 / 52 / 53 to Morvo54 Ini Converter"
wait_seconds=30
. "$(dirname "$0")/density-of-the-prefix.sh"
. "$(dirname "$0")/windows-on-screen.sh"

"$wine_run" "$prefix" reg add "$density_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
"$wine_run" "$prefix" "$program" >/dev/null 2>&1 &
program_pid=$!

window=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    fail "no window titled \"$title\""
read -r width height <<<"$(xwininfo -id "$window" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')"
sleep 0.5
mkdir -p "$shots"
xwdtopnm "$MORVO_SCREEN_XWD" 2>/dev/null | pnmtopng >"$shots/screen-144-dpi.png"
[ "$width x $height" = "743 x 471" ] || fail "at 144 pixels per inch the client area is $width x $height, not 743 x 471"
echo "At 144 pixels per inch the window's client area is 743 x 471; screenshot in $shots"
