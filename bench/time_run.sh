#!/usr/bin/env bash
# Whole-process figures for tarvoc against `wc -l` on the same files:
# instructions (callgrind, steady on a noisy machine), median wall time of
# interleaved runs, and peak memory against the file's size.
# Usage: bench/time_run.sh [path/to/tarvoc] [runs]
# Needs valgrind and GNU time (/usr/bin/time); uses hyperfine when present.
set -euo pipefail
tarvoc=$(realpath "${1:-build/default/tarvoc}")
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

: > empty.txt
# The largest table that fits: 5000 entries of 5 + 5 bytes.
awk 'BEGIN { for (i = 1000; i < 6000; i++) print "w" i "\tt" i }' > max.txt
# A dictionary-shaped list: 60% of lines repeat an earlier word, a third of
# those with another translation.
awk 'BEGIN {
  srand(7)
  for (i = 0; i < 400000; i++) {
    r = rand()
    if (k == 0 || r < 0.4) { fresh[k++] = i; print "Wort" i "\tthe translation of " i }
    else {
      j = fresh[int(rand() * k)]
      if (r < 0.8) print "Wort" j "\tthe translation of " j
      else print "Wort" j "\tthe translation of other " i
    }
  }
}' > dictionary.txt

# tarvoc writes words.bin and a cleaned list beside its input; each run
# starts from the same directory state because the outputs are replaced.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=cg.out "$@" \
    > /dev/null 2> cg.err || true
  awk '/^summary:/ { print $2 }' cg.out
  rm -f cg.out cg.err
}

# Median in milliseconds of interleaved runs of the two commands, in the
# caller's locale. Bash's own clock: a `date` between the runs would be timed
# with them.
medians() {
  local list=$1 t e
  : > t.ms; : > w.ms
  for _ in $(seq "$runs"); do
    t=$EPOCHREALTIME; "$tarvoc" "$list" > /dev/null || true; e=$EPOCHREALTIME
    echo "$t $e" >> t.ms
    t=$EPOCHREALTIME; wc -l "$list" > /dev/null; e=$EPOCHREALTIME
    echo "$t $e" >> w.ms
  done
  for f in t.ms w.ms; do
    tr , . < "$f" | awk '{ print ($2 - $1) * 1000 }' | sort -n |
      awk '{ v[NR] = $1 } END { printf "%.2f ", v[int((NR + 1) / 2)] }'
  done
}

peak_kib() {
  { /usr/bin/time -v "$@" 2>&1 > /dev/null || true; } | awk -F': ' '/Maximum resident/ { print $2 }'
}

printf '%-12s %10s %14s %14s %10s %10s %7s %10s %10s\n' list bytes \
  "tarvoc instr" "wc -l instr" "tarvoc ms" "wc -l ms" ratio "peak KiB" "peak/file"
for list in empty.txt max.txt dictionary.txt; do
  bytes=$(wc -c < "$list")
  ti=$(instructions "$tarvoc" "$list")
  wi=$(instructions wc -l "$list")
  read -r tms wms <<< "$(medians "$list")"
  peak=$(peak_kib "$tarvoc" "$list")
  awk -v l="$list" -v b="$bytes" -v ti="$ti" -v wi="$wi" -v tms="$tms" \
      -v wms="$wms" -v p="$peak" 'BEGIN {
    printf "%-12s %10d %14d %14d %10.2f %10.2f %7.1f %10d %10s\n", l, b, ti, wi,
      tms, wms, tms / wms, p, (b > 0 ? sprintf("%.2f", p * 1024 / b) : "-")
  }'
done
echo "median of $runs interleaved runs each; instructions for the whole process"

if command -v hyperfine > /dev/null; then
  hyperfine -N -i --warmup 3 --runs "$runs" \
    "$tarvoc dictionary.txt" "wc -l dictionary.txt" \
    "$tarvoc max.txt" "wc -l max.txt" 2>&1 | grep -E 'Benchmark|Time' || true
fi
