# Sourced by the scripts that show windows on a display of their own (scripts/wine-session,
# tests/e2e/convert-as-a-person.sh, tests/e2e/screen-reader.sh, bench/gui_startup.sh), so that they
# run beside a desktop or in CI without clashing: Xvfb on the first free display number and, where
# windows must be framed as a desktop frames them, the window manager (openbox).
#
# start_display WORK_FOLDER [XVFB_ARGUMENT...]: starts Xvfb, logging into WORK_FOLDER, and exports
#   DISPLAY. -noreset keeps the server as it is between one program's end and the next one's start.
# start_window_manager WORK_FOLDER: starts openbox and waits until it has claimed the screen.
# stop_display: stops both; the caller's EXIT trap calls it.
# Each ends the script with a message when its server does not start.

display_pid="" window_manager_pid=""

start_display() {
    local work=$1
    shift
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    display_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}

start_window_manager() {
    local work=$1
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    window_manager_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    exit 1
}

stop_display() {
    [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
}
