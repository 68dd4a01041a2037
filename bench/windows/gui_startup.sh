#!/usr/bin/env bash
# Start-up of the converter's window under Wine against the plainest Win32 window program
# (bench/windows/minimal-win32-window.cpp), in one Wine session, on one display, in the same run:
# the time from starting the process until its window is on the screen. Each program runs $runs
# times, turn about; medians count. The yardstick window draws one line of text in the converter's
# font, as every window with words on it must load the font system to do; the empty window is
# measured too and shown for comparison. Target: start-up at most 1.5 times the yardstick's.
# Runs inside scripts/wine-session, which bench-windows provides.
# Usage: bench/windows/gui_startup.sh BUILD_FOLDER
set -euo pipefail

build=$(realpath "$1")
converter="$build/morvo54-converter.exe"
minimal="$build/bench/windows/minimal-win32-window.exe"
runs=15
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts the program (title first, then the command line), waits for its window and prints the
# microseconds it took.
measure() {
  local title=$1 start shown pid
  shift
  start=$(date +%s%N)
  wine "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended before its window showed" >&2; return 1; }
  done
  shown=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # The next program starts once this one's window has gone and Wine has let it go.
  while xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.05; done
  sleep 0.3
  echo "$(( (shown - start) / 1000 ))"
}

converter() { measure "Morvo51 / 52 / 53 to Morvo54 Ini Converter" "$converter"; }
yardstick() { measure "Minimal Win32 window" "$minimal" "Morvo54"; }
empty() { measure "Minimal Win32 window" "$minimal"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

converter >/dev/null # warm the caches for all alike
yardstick >/dev/null
for _ in $(seq "$runs"); do
  for contender in converter yardstick empty; do
    "$contender" >>"$work/$contender"
  done
done

cu=$(median <"$work/converter")
yu=$(median <"$work/yardstick")
eu=$(median <"$work/empty")
awk -v cu="$cu" -v yu="$yu" -v eu="$eu" -v runs="$runs" 'BEGIN {
  printf "Start-up under Wine until the window shows (medians of %d runs):\n", runs
  printf "  minimal Win32 window, one line of text  %6.1f ms\n", yu / 1000
  printf "  minimal Win32 window, empty             %6.1f ms\n", eu / 1000
  printf "  morvo54-converter.exe                   %6.1f ms\n", cu / 1000
  printf "  converter / one line of text            %6.2f x   (target 1.5)\n", cu / yu
  printf "  converter / empty                       %6.2f x\n", cu / eu
  missed = (cu > 1.5 * yu)
  print (missed ? "  MISSED: start-up-over-1.5x" : "  all targets met")
  exit missed
}'
