#!/usr/bin/env bash
# Makes a Windows icon file holding each of the program's XPM pictures as one of its sizes, with
# their transparent colour, so that Windows shows the size drawn for the screen's density.
# netpbm reads only the classic "static char *name[]" declaration, so the const qualifiers are left
# out on the way.
# Usage: xpm-to-ico.sh OUT.ico PICTURE.xpm...
set -euo pipefail

out=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work" "$out.part"' EXIT
for picture in "$@"; do
    name=$work/$(basename "$picture" .xpm)
    sed 's/^static const char\* *const /static char */' "$picture" |
        xpmtoppm --alphaout="$name.alpha.pbm" | pamdepth -quiet 255 >"$name.ppm"
    pamdepth -quiet 255 "$name.alpha.pbm" | pamstack -quiet -tupletype=RGB_ALPHA "$name.ppm" - >>"$work/sizes.pam"
done
pamtowinicon -quiet <"$work/sizes.pam" >"$out.part"
mv "$out.part" "$out"
