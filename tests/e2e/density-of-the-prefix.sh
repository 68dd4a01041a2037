# Sourced by the Wine tests that set the screen's density: checks for the display with its screen
# file, and puts the prefix's density back and ends the program however the test ends. Expects
# wine_run and prefix; the test sets program_pid once it starts the program.
density_key='HKCU\Control Panel\Desktop'

[ -n "${DISPLAY:-}" ] && [ -r "${MORVO_SCREEN_XWD:-}" ] ||
    { echo "FAILED: no display with a screen file (run the Windows tests with scripts/wine-tests)" >&2; exit 1; }

program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    "$wine_run" "$prefix" reg delete "$density_key" /v LogPixels /f >/dev/null 2>&1 || true
}
trap cleanup EXIT
