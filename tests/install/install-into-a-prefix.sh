#!/usr/bin/env bash
# Installs the build into an empty prefix and checks that the desktop finds the window there: both
# programs in bin, the desktop entry, and the icon that the entry names.
# Usage: install-into-a-prefix.sh BUILD_FOLDER
set -euo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in morvo54-converter morvo54-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
entry="$prefix/share/applications/org.morvo54.converter.desktop"
[ -f "$entry" ] || fail "the desktop entry is not installed"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = Application ] || fail "the entry is not an application"
read -r program _ <<<"$(key Exec)"
[ -x "$prefix/bin/$program" ] || fail "the entry starts $program, which is not installed"
icon="$prefix/share/icons/hicolor/32x32/apps/$(key Icon).png"
[ -f "$icon" ] || fail "the entry's icon $(key Icon) is not installed"
file "$icon" | grep -q 'PNG image data, 32 x 32' || fail "the icon is not a 32 x 32 picture"
echo "Installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
