#!/usr/bin/env bash
# The window program's own command line, as a person types it in a terminal: --help and --version
# answer there without a window, also where there is no display; without a display the program
# says so in one line and points to morvo54-cli, instead of aborting; "--" ends the options.
# Usage: window-command-line.sh PROGRAM
set -uo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# Runs the program without any display; sets status, out and err.
run_without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" "${arguments[@]}" \
        >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

no_display="morvo54-converter: there is no display to show the window on; to convert from a terminal, use morvo54-cli FILE..."
mkdir -p "$work/Morvo53"
printf '[MorvoConfigs]\r\nDedicated=True\r\n' >"$work/Morvo53/Morvo53.ini"

# Each case: its name, the arguments, the status, what standard output starts with, standard error.
while IFS='|' read -r name args expected_status expected_out expected_err; do
    read -r -a arguments <<<"$args"
    arguments=("${arguments[@]//@/$work}")
    run_without_display
    [ "$status" = "$expected_status" ] || fail "$name: status $status, expected $expected_status"
    [[ "$out" == "$expected_out"* ]] || fail "$name: standard output is '$out'"
    [ "$err" = "${expected_err//NO_DISPLAY/$no_display}" ] || fail "$name: standard error is '$err'"
done <<'CASES'
help|--help|0|Usage: morvo54-converter [--] [FILE...]|
version|--version|0|morvo54-converter 1.0|
help after a file|@/Morvo53/Morvo53.ini --help|0|Usage: morvo54-converter|
a file without a display|@/Morvo53/Morvo53.ini|2||NO_DISPLAY
"--" ends the options|-- --help|2||NO_DISPLAY
CASES
[ -e "$work/Morvo53/Morvo54.ini" ] && fail "a file was converted without a window"

# A display that is named but does not answer (a closed SSH session's forwarding).
arguments=()
run_without_display DISPLAY=:97
[ "$status" = 2 ] && [ "$err" = "$no_display" ] || fail "a display that does not answer: status $status, '$err'"

# An option the program does not know: usage on standard error.
arguments=(--bogus)
run_without_display
[ "$status" = 2 ] && [[ "$err" == "morvo54-converter: unknown option --bogus"* ]] ||
    fail "an unknown option: status $status, '$err'"

[ "$failures" = 0 ] && echo "All cases passed"
exit "$failures"
