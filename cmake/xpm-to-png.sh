#!/usr/bin/env bash
# Turns one of the program's XPM pictures, as the sources embed it, into a PNG that keeps its
# transparent colour. netpbm reads only the classic "static char *name[]" declaration, so the
# const qualifiers are left out on the way.
# Usage: xpm-to-png.sh PICTURE.xpm OUT.png
set -euo pipefail

picture=$1 out=$2
colours="$out.ppm" alpha="$out.alpha.pgm"
trap 'rm -f "$colours" "$alpha" "$out.part"' EXIT
# Both pictures are complete before pnmtopng reads them.
sed 's/^static const char\* *const /static char */' "$picture" |
    xpmtoppm --alphaout="$alpha" >"$colours"
pnmtopng -compression=9 -alpha="$alpha" "$colours" >"$out.part"
mv "$out.part" "$out"
