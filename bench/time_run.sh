#!/usr/bin/env bash
# Whole-process figures for tarvoc, and for a second build of it when given,
# against `wc -l` and an awk one-liner that drops repeated lines, on the same
# files: instructions (callgrind, steady on a noisy machine), median wall
# time and mean CPU time (user + system) from one hyperfine run of all the
# commands, and peak memory against the file's size.
# Usage: bench/time_run.sh [path/to/tarvoc] [path/to/other/tarvoc] [runs]
# Needs valgrind, GNU time (/usr/bin/time) and hyperfine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lists.sh"
tarvoc=$(realpath "${1:-build/default/tarvoc}")
other=${2:+$(realpath "$2")}
runs=${3:-25}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

: > empty.txt
make_lists

# The commands timed, by name; tarvoc writes words.bin and a cleaned list
# beside its input, and each run replaces them, so every run starts alike.
names=(tarvoc)
commands=("$tarvoc")
if [ -n "$other" ]; then
  names+=(other)
  commands+=("$other")
fi
names+=("wc -l" awk)
commands+=("wc -l" "awk -F\\t !seen[\$1FS\$2]++")

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=cg.out "$@" > /dev/null 2> cg.err || true
  awk '/^summary:/ { print $2 }' cg.out
  rm -f cg.out cg.err
}

peak_kib() {
  { /usr/bin/time -v "$@" 2>&1 > /dev/null || true; } | awk -F': ' '/Maximum resident/ { print $2 }'
}

printf '%-15s %-7s %12s %10s %10s %10s %10s\n' list command instructions "wall ms" "cpu ms" \
  "peak KiB" "peak/file"
for list in empty.txt max.txt merged.txt merged10.txt dictionary50k.txt dictionary.txt; do
  bytes=$(wc -c < "$list")
  args=()
  for c in "${commands[@]}"; do
    case $c in
      awk*) args+=("awk -F'\\t' '!seen[\$1 FS \$2]++' $list") ;;
      *) args+=("$c $list") ;;
    esac
  done
  # One run of all the commands, so that they meet the same machine.
  hyperfine -N -i --warmup 3 --runs "$runs" --export-csv times.csv "${args[@]}" > /dev/null 2>&1
  for k in "${!names[@]}"; do
    case ${names[$k]} in
      awk) ins=-; peak=$(peak_kib awk -F'\t' '!seen[$1 FS $2]++' "$list") ;;
      "wc -l") ins=$(instructions wc -l "$list"); peak=$(peak_kib wc -l "$list") ;;
      *) ins=$(instructions "${commands[$k]}" "$list"); peak=$(peak_kib "${commands[$k]}" "$list") ;;
    esac
    # The CSV's columns: command, mean, stddev, median, user, system, ...
    read -r wall cpu < <(awk -F, -v row=$((k + 2)) 'NR == row { print $4 * 1000, ($5 + $6) * 1000 }' times.csv)
    awk -v l="$list" -v n="${names[$k]}" -v i="$ins" -v w="$wall" -v c="$cpu" -v p="$peak" \
        -v b="$bytes" 'BEGIN {
      printf "%-15s %-7s %12s %10.2f %10.2f %10d %10s\n", l, n, i, w, c, p,
        (b > 0 ? sprintf("%.2f", p * 1024 / b) : "-")
    }'
  done
done
echo "wall: median of $runs runs; cpu: mean user + system; instructions for the whole process"
