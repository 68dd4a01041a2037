#!/usr/bin/env bash
# The command-line tool on a 64 MiB old file with a long triggers section, against `wc -l` of the
# same file (reading it once) and `cp` of it. Targets: at most 3 times the time of `wc -l`, less
# than the time of `cp`, peak memory at most twice the file size. Measured twice: with the
# settings at the top of the file, and at its end. Either way the whole file is read, since a
# file that holds the new layout's settings header anywhere is refused.
# Then two files whose list entries are megabytes long, so that the old lines and the new ones
# are as large as the file: a 64 MiB file of 4 MiB entries in all four lists, and a file of
# 268,435,454 bytes (just under the 256 MiB capacity) with one entry. Targets: each converts, with
# peak memory at most twice the file size: the old lines and the new ones, which are both held
# while the new ones are made (the window keeps both), and nothing more of the file. Besides them
# the tool takes its own footprint (its peak memory on a one-line old file) and at most 1 MiB of
# working buffers (its 256 KiB read and write pieces, stream buffers, the allocator's pages).
# Usage: bench/cli.sh BUILD_FOLDER
set -euo pipefail

build=${1:-build-bench}
cli=$(realpath "$build/morvo54-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$((64 * 1024 * 1024))
runs=7

# Writes an old file of about $size bytes; $2 says where the settings stand: top or end.
write_old_file() {
  awk -v size="$size" -v where="$2" 'BEGIN {
    ORS = ""
    settings = "[MorvoConfigs]\r\nMorvoPass=pw\r\nSoundDelay=4\r\nDedicated=False\r\n\r\n"
    if (where == "top") { print settings; n += length(settings) }
    print "[Morvo53.MTriggers]\r\n"; n += 21
    for (i = 0; n < size - length(settings); i++) {
      line = sprintf("Trigger=(Text=\"line %d\",SoundFilename=MorvoSounds.S%d,Volume=2,Delay=0,Random=1,Team=0)\r\n", i, i % 97)
      print line; n += length(line)
    }
    if (where == "end") print "\r\n" settings
  }' > "$1"
}

# The fastest of $runs runs of a command, in microseconds.
fastest_us() {
  local best=0 start elapsed
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" > /dev/null
    elapsed=$(( ($(date +%s%N) - start) / 1000 ))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }

status=0
for where in top end; do
  old="$work/Morvo53.ini"
  write_old_file "$old" "$where"
  bytes=$(stat -c %s "$old")
  cat "$old" > /dev/null # in the page cache for every contender alike

  wc_us=$(fastest_us wc -l "$old")
  cp_us=$(fastest_us cp "$old" "$work/copy.ini")
  cli_us=$(fastest_us "$cli" "$old")
  peak_kib=$(/usr/bin/time -f %M "$cli" "$old" 2>&1 >/dev/null | tail -1)

  echo "64 MiB old file ($bytes bytes), settings at the $where:"
  echo "  wc -l        $(ms "$wc_us")"
  echo "  cp           $(ms "$cp_us")"
  awk -v cli="$cli_us" -v wc="$wc_us" -v cp="$cp_us" -v peak="$peak_kib" -v bytes="$bytes" 'BEGIN {
    printf "  morvo54-cli  %.1f ms = %.2f x wc -l, %.2f x cp; peak memory %.1f MiB = %.3f x file size\n",
      cli / 1000, cli / wc, cli / cp, peak / 1024, peak * 1024 / bytes
  }'
  verdict=$(awk -v cli="$cli_us" -v wc="$wc_us" -v cp="$cp_us" -v peak="$peak_kib" -v bytes="$bytes" 'BEGIN {
    missed = ""
    if (cli > 3 * wc) missed = missed " slower-than-3x-wc"
    if (cli >= cp) missed = missed " not-faster-than-cp"
    if (peak * 1024 > 2 * bytes) missed = missed " memory-over-2x"
    print (missed == "" ? "all targets met" : "MISSED:" missed)
  }')
  echo "  $verdict"
  [[ $verdict == MISSED* ]] && status=1
done

# ---- Entries megabytes long -----------------------------------------------------------------

# Writes $3 bytes of the letter $2 to the file $1, appending.
append_letters() { head -c "$3" /dev/zero | tr '\0' "$2" >> "$1"; }

# An old file of about 64 MiB: the settings, then four lists of four 4 MiB entries each.
write_long_entries_file() {
  printf '[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n' > "$1"
  local entry=$((4 * 1024 * 1024)) header
  for header in MPlayerList MPlayerBan MorvoFilter MTriggers; do
    printf '[Morvo53.%s]\r\n' "$header" >> "$1"
    for letter in a b c d; do
      printf 'Entry=(Text="' >> "$1"
      append_letters "$1" "$letter" "$entry"
      printf '",SoundFilename=MorvoSounds.S1,Volume=2,Delay=0,Random=1,Team=0)\r\n' >> "$1"
    done
    printf '\r\n' >> "$1"
  done
}

# An old file of exactly 268,435,454 bytes: the settings and one player list entry.
write_largest_file() {
  local head='[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n[Morvo53.MPlayerList]\r\nPlayer=(Name="'
  local tail='")\r\n'
  printf "$head" > "$1"
  append_letters "$1" x $((268435454 - $(stat -c %s "$1") - 4))
  printf "$tail" >> "$1"
}

rm -f "$work"/*.ini
printf '[MorvoConfigs]\r\n' > "$work/Morvo53.ini"
footprint_kib=$(/usr/bin/time -f %M "$cli" "$work/Morvo53.ini" 2>&1 >/dev/null | tail -1)
echo "The tool's own footprint (peak memory on a one-line old file): $(awk -v k="$footprint_kib" 'BEGIN { printf "%.1f MiB", k / 1024 }')"

for kind in long-entries largest; do
  rm -f "$work"/*.ini
  old="$work/Morvo53.ini"
  if [ "$kind" = long-entries ]; then write_long_entries_file "$old"; else write_largest_file "$old"; fi
  bytes=$(stat -c %s "$old")
  cat "$old" > /dev/null
  start=$(date +%s%N)
  # A tool that does not convert the file is reported below, not a reason to stop here.
  measured=$(/usr/bin/time -f '%M %x' "$cli" "$old" 2>&1 >/dev/null | tail -1 || true)
  elapsed_us=$(( ($(date +%s%N) - start) / 1000 ))
  peak_kib=${measured% *} exit_status=${measured#* }
  new_bytes=$(stat -c %s "$work/Morvo54.ini" 2>/dev/null || echo 0)

  if [ "$kind" = long-entries ]; then
    echo "64 MiB old file of 4 MiB entries ($bytes bytes):"
  else
    echo "Largest old file, one entry ($bytes bytes):"
  fi
  awk -v us="$elapsed_us" -v peak="$peak_kib" -v own="$footprint_kib" -v bytes="$bytes" -v new="$new_bytes" -v code="$exit_status" 'BEGIN {
    printf "  morvo54-cli  %.1f ms, exit status %d, new file %d bytes; peak memory %.1f MiB = %.3f x file size, %.3f x file size besides the footprint\n",
      us / 1000, code, new, peak / 1024, peak * 1024 / bytes, (peak - own) * 1024 / bytes
  }'
  verdict=$(awk -v peak="$peak_kib" -v own="$footprint_kib" -v bytes="$bytes" -v code="$exit_status" 'BEGIN {
    missed = ""
    if (code != 0) missed = missed " not-converted"
    if ((peak - own - 1024) * 1024 > 2 * bytes) missed = missed " memory-over-2x"
    print (missed == "" ? "all targets met" : "MISSED:" missed)
  }')
  echo "  $verdict"
  [[ $verdict == MISSED* ]] && status=1
done
exit $status
