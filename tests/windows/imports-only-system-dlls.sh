#!/usr/bin/env bash
# Each program of the Windows build imports only DLLs that Windows itself has: the C++ runtime is
# linked in, so users need no DLLs beside the programs. The DLLs that Windows has are those of a
# Wine prefix's system32 folder.
# Usage: imports-only-system-dlls.sh BUILD_FOLDER WINE_PREFIX SCRIPTS_FOLDER
set -euo pipefail
build=$1 prefix=$2 scripts=$3

"$scripts/wine-prefix" "$prefix"
system32="$prefix/drive_c/windows/system32"
status=0 programs=0
while IFS= read -r program; do
  programs=$((programs + 1))
  for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p'); do
    if ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
      echo "${program#"$build"/} imports $dll, which Windows does not have"
      status=1
    fi
  done
done < <(find "$build" -name '*.exe' -not -path '*/CMakeFiles/*' -not -path "$prefix/*" -not -path "$build/zip/*")
echo "$programs programs checked"
[ "$programs" -gt 0 ] && exit $status
echo "no program found in $build"
exit 1
