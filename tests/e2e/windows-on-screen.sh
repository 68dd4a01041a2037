# Sourced by the end-to-end scripts: finding the program's windows on the display by their titles,
# as a person looks for them. The script sets wait_seconds, how long a window may take.

fail() { echo "FAILED: $*" >&2; exit 1; }

# Finds a window by its exact title, waiting for it to appear. A search that meets a window as it
# goes away fails with an X error; it is simply tried again.
find_window() {
    local found
    for _ in $(seq $((wait_seconds * 10))); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.1
    done
    fail "no window titled \"$1\""
}

# Waits until no window has the title any more; fails with the message given, if any.
wait_gone() {
    for _ in $(seq $((wait_seconds * 10))); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "${2:-the window \"$1\" did not close}"
}
