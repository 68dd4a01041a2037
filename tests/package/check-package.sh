#!/usr/bin/env bash
# Checks the Debian package that `make package` builds. The first step makes the package afresh
# from the build folder, as `make package` does, and unpacks it; each further step checks one
# side of what it made.
#
# Usage: check-package.sh build BUILD_FOLDER WORK_FOLDER VERSION
#        check-package.sh contents WORK_FOLDER EXPECTED_CONTENTS
#        check-package.sh control WORK_FOLDER
#        check-package.sh desktop-entry WORK_FOLDER
#        check-package.sh metainfo WORK_FOLDER
#        check-package.sh file-type WORK_FOLDER
#        check-package.sh lintian WORK_FOLDER
set -euo pipefail

fail() { echo "FAILED: $*" >&2; exit 1; }

# The one package that the build step left in WORK_FOLDER.
package_in() {
    local debs=("$1"/cpack/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $1/cpack: ${debs[*]}"
    echo "${debs[0]}"
}

build() {
    local build=$1 work=$2 version=$3
    rm -rf "$work"
    mkdir -p "$work"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
    local deb expected
    deb=$(package_in "$work")
    expected="morvo54-converter_${version}_$(dpkg --print-architecture).deb"
    [ "$(basename "$deb")" = "$expected" ] || fail "the package is $(basename "$deb"), not $expected"
    dpkg-deb -x "$deb" "$work/tree"
    echo "Made $deb"
}

# Every file and folder with its mode and owner, so that a missing manual page, a stray file
# from the build or a file only root may read all show.
contents() {
    local work=$1 expected=$2
    dpkg-deb -c "$(package_in "$work")" | awk '{ $3 = $4 = $5 = ""; print }' | tr -s ' ' >"$work/contents.txt"
    diff -u "$expected" "$work/contents.txt" || fail "the package's contents differ from $expected"
}

# The package's version is the programs' own, and it depends on the libraries they link to, as
# dpkg-shlibdeps found them; without them the window would not start on a fresh machine.
control() {
    local work=$1 deb version depends library
    deb=$(package_in "$work")
    version=$(dpkg-deb -f "$deb" Version)
    [ "$("$work/tree/usr/bin/morvo54-cli" --version)" = "morvo54-cli $version" ] ||
        fail "the package's version $version is not that of morvo54-cli"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libqt6widgets6 libcanberra0; do
        [[ ", $depends," == *", $library "* ]] || fail "the package does not depend on $library: $depends"
    done
    echo "Depends: $depends"
}

# The menu entry as installed: valid, starting a program of the package with all the files chosen
# (so that file managers offer it under "Open with", one window for several files), and naming an
# icon that the package holds. The entry's old name stays, hidden, for users who set it as a
# favourite or a default opener, and offers no file types, so the window shows once in "Open with".
desktop-entry() {
    local work=$1 entry alias key
    entry="$work/tree/usr/share/applications/org.morvo54.converter.desktop"
    alias="$work/tree/usr/share/applications/morvo54-converter.desktop"
    desktop-file-validate "$entry" "$alias" || fail "desktop-file-validate rejects the entries"
    key() { sed -n "s/^$1=//p" "$entry"; }
    read -r program argument <<<"$(key Exec)"
    [ -x "$work/tree/usr/bin/$program" ] || fail "the entry starts $program, which the package lacks"
    [ "$argument" = "%F" ] || fail "the entry does not hand all the files to one program: Exec=$(key Exec)"
    [ "$(sed -n 's/^Exec=//p' "$alias")" = "$(key Exec)" ] || fail "the old name does not start the window as the entry does"
    grep -qx 'NoDisplay=true' "$alias" || fail "the old name shows in menus beside the entry"
    grep -q '^MimeType=' "$alias" && fail "the old name offers file types, so the window shows twice in Open with"
    [ -n "$(key MimeType)" ] || fail "the entry names no file types to open"
    for icon in 32x32/apps/"$(key Icon)".png scalable/apps/"$(key Icon)".svg; do
        [ -f "$work/tree/usr/share/icons/hicolor/$icon" ] || fail "the entry's icon $icon is missing"
    done
    file "$work/tree/usr/share/icons/hicolor/32x32/apps/$(key Icon).png" | grep -q 'PNG image data, 32 x 32' ||
        fail "the 32 x 32 icon is not a 32 x 32 PNG picture"
}

# The software-centre entry, validated with the menu entry it names, as AppStream asks, with
# nothing overridden: its id is a reversed domain name, which names the menu entry too.
metainfo() {
    local work=$1
    appstreamcli validate-tree --no-net "$work/tree" || fail "appstreamcli rejects the software-centre entry"
    appstreamcli validate --no-net "$work/tree/usr/share/metainfo/org.morvo54.converter.metainfo.xml" ||
        fail "appstreamcli rejects the software-centre entry on its own"
}

# The old files' own file type: a database built from the system's types and the package's file
# holds it, as a kind of plain text, with the names of old files and of no others, and the menu
# entry opens it, without claiming plain text itself (which would make the converter the opener
# of every text file on a desktop with no text editor).
file-type() {
    local work=$1 mime name pattern matched
    mime="$work/mime"
    rm -rf "$mime"
    mkdir -p "$mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$work/tree/usr/share/mime/packages/morvo54-converter.xml" \
        "$mime/packages/"
    update-mime-database "$mime" || fail "update-mime-database rejects the file type"
    grep -qx "application/x-morvo-config text/plain" "$mime/subclasses" || fail "the file type is no kind of plain text"
    local entry="$work/tree/usr/share/applications/org.morvo54.converter.desktop"
    grep -q '^MimeType=.*application/x-morvo-config;' "$entry" || fail "the menu entry does not open the file type"
    grep -q '^MimeType=.*text/plain' "$entry" && fail "the menu entry claims every text file"
    # Each name, and whether it is an old file's: the type's patterns must say the same.
    while read -r name expected; do
        matched=no
        while IFS=: read -r _ type pattern _; do
            [ "$type" = application/x-morvo-config ] || continue
            # shellcheck disable=SC2053 # the pattern is a glob
            [[ $name == $pattern ]] && matched=yes
        done <"$mime/globs2"
        [ "$matched" = "$expected" ] || fail "$name is typed as an old Morvo file: $matched, expected $expected"
    done <<'NAMES'
Morvo53.ini yes
Morvo51.INI yes
old-Morvo52-copy.ini yes
Morvo54.ini no
Morvo50.ini no
morvo53.ini no
config.ini no
Morvo53.txt no
NAMES
}

lintian-check() {
    local work=$1
    lintian --fail-on error,warning "$(package_in "$work")" || fail "lintian finds errors or warnings"
}

step=$1
shift
case $step in
    build | contents | control | desktop-entry | metainfo | file-type) "$step" "$@" ;;
    lintian) lintian-check "$@" ;;
    *) fail "unknown step $step" ;;
esac
