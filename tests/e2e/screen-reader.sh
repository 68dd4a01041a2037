#!/usr/bin/env bash
# The real window read and worked by the system's accessibility client, as a screen reader does
# (screen-reader.py), on a display of its own with a window manager, in a desktop session of its
# own (a session bus, on which the accessibility bus starts when the client asks for it). The
# session says that assistive technology is on, as a desktop with a screen reader does; the
# program learns it from the session, nothing tells it by hand.
#
# Usage: screen-reader.sh PROGRAM OLD_FILE EXPECTED_NEW_FILE SCREENSHOT_FOLDER
set -euo pipefail

program=$1 old_file=$2 expected=$3 shots=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/own-display.sh"
work=$(mktemp -d)
cleanup() {
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

start_display "$work"
start_window_manager "$work"

mkdir -p "$shots" "$work/Games/Morvo53"
cp "$old_file" "$work/Games/Morvo53/Morvo53.ini"

# The session: its bus, assistive technology switched on, and the reader, which starts the program.
export work program here expected shots
dbus-run-session -- bash -c '
    set -euo pipefail
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
    /usr/bin/python3 "$here/screen-reader.py" "$program" "$work/Games/Morvo53/Morvo53.ini" "$expected" \
        "$shots/accessibility-tree.txt" "$work/program.log"
'
cmp "$work/Games/Morvo53/Morvo54.ini" "$expected" || fail "Morvo54.ini differs from $expected"
echo "Read and worked through AT-SPI; the tree the reader saw is in $shots/accessibility-tree.txt"
