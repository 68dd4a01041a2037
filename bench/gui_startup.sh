#!/usr/bin/env bash
# Start-up and memory of the converter's window against the plainest Qt Widgets window program
# (bench/reference/minimal-qt-window.cpp), on one display of their own, in the same run. Start-up
# is the time from starting the process until its window is on the screen; the memory is the peak
# resident size once the window shows. Each program runs $runs times, turn about; medians count.
#
# The yardstick window shows one line of text, as every window with words on it must load the
# font system to do; the empty window, which never loads a font, is measured too and shown for
# comparison. Targets: start-up at most 1.5 times the yardstick's, peak memory at most 1.3 times.
#
# Both are measured again in a desktop session whose assistive technology is on (a session bus on
# which AT-SPI is enabled, as with a screen reader), where Qt joins the accessibility bus as it
# starts: the converter's own accessible objects are made only when a reader asks for them, so it
# keeps its ratio to the yardstick there too.
# Usage: bench/gui_startup.sh BUILD_FOLDER
set -euo pipefail

build=${1:-build-bench}
converter=$(realpath "$build/morvo54-converter")
minimal=$(realpath "$build/bench/minimal-qt-window")
runs=11
. "$(dirname "$0")/../scripts/own-display.sh"

work=$(mktemp -d)
bus_pid=""
trap 'stop_display; [ -n "$bus_pid" ] && kill "$bus_pid"; rm -rf "$work"' EXIT

# A display of our own, without a window manager: both programs' windows show unframed.
start_display "$work"

# The session with assistive technology on: its bus, with AT-SPI enabled on it.
read -r bus bus_pid <<<"$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')"
DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
# Runs in place of the shell that measure starts, so that the program is the process measured.
accessible() { exec env DBUS_SESSION_BUS_ADDRESS="$bus" "$@"; }

# Starts the program (title first, then the command line), waits for its window and prints
# "microseconds-to-window peak-KiB".
measure() {
  local title=$1 start shown pid peak
  shift
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended before its window showed" >&2; return 1; }
  done
  shown=$(date +%s%N)
  sleep 0.3 # let it settle: the peak is that of a window on view
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(( (shown - start) / 1000 )) $peak"
}

converter() { measure "Morvo51 / 52 / 53 to Morvo54 Ini Converter" "$converter"; }
yardstick() { measure "Minimal Qt window" "$minimal" "Morvo54"; }
empty() { measure "Minimal Qt window" "$minimal"; }
converter_accessible() { measure "Morvo51 / 52 / 53 to Morvo54 Ini Converter" accessible "$converter"; }
yardstick_accessible() { measure "Minimal Qt window" accessible "$minimal" "Morvo54"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

yardstick >/dev/null # warm the caches for all alike
for _ in $(seq "$runs"); do
  for contender in converter yardstick empty converter_accessible yardstick_accessible; do
    "$contender" >>"$work/$contender"
  done
done

figures() { # name: median microseconds and median KiB
  echo "$(cut -d' ' -f1 "$work/$1" | median) $(cut -d' ' -f2 "$work/$1" | median)"
}
read -r cu ck <<<"$(figures converter)"
read -r yu yk <<<"$(figures yardstick)"
read -r eu ek <<<"$(figures empty)"
read -r au ak <<<"$(figures converter_accessible)"
read -r bu bk <<<"$(figures yardstick_accessible)"

awk -v cu="$cu" -v ck="$ck" -v yu="$yu" -v yk="$yk" -v eu="$eu" -v ek="$ek" -v au="$au" -v ak="$ak" \
    -v bu="$bu" -v bk="$bk" -v runs="$runs" 'BEGIN {
  printf "Start-up until the window shows, and peak memory (medians of %d runs):\n", runs
  printf "  minimal Qt window, one line of text  %6.1f ms  %6.1f MiB\n", yu / 1000, yk / 1024
  printf "  minimal Qt window, empty             %6.1f ms  %6.1f MiB\n", eu / 1000, ek / 1024
  printf "  morvo54-converter                    %6.1f ms  %6.1f MiB\n", cu / 1000, ck / 1024
  printf "  converter / one line of text         %6.2f x    %5.2f x   (targets 1.5 and 1.3)\n", cu / yu, ck / yk
  printf "  converter / empty                    %6.2f x    %5.2f x\n", cu / eu, ck / ek
  printf "With assistive technology on (AT-SPI enabled, no reader asking):\n"
  printf "  minimal Qt window, one line of text  %6.1f ms  %6.1f MiB\n", bu / 1000, bk / 1024
  printf "  morvo54-converter                    %6.1f ms  %6.1f MiB\n", au / 1000, ak / 1024
  printf "  converter / one line of text         %6.2f x    %5.2f x   (targets 1.5 and 1.3)\n", au / bu, ak / bk
  missed = ""
  if (cu > 1.5 * yu) missed = missed " start-up-over-1.5x"
  if (ck > 1.3 * yk) missed = missed " memory-over-1.3x"
  if (au > 1.5 * bu) missed = missed " start-up-with-assistive-technology-over-1.5x"
  if (ak > 1.3 * bk) missed = missed " memory-with-assistive-technology-over-1.3x"
  print (missed == "" ? "  all targets met" : "  MISSED:" missed)
  exit (missed == "" ? 0 : 1)
}'
