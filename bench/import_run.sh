#!/usr/bin/env bash
# Whole-process figures for tarvoc-import against tarvoc-check on the same
# exports, and against Miller's `mlr --icsv --otsv cat` where it is
# installed: median wall time from one hyperfine run, and peak memory
# against the file's size. The exports: a one-column export of 400,000
# lines, a CSV row of a million cells, a 10 MB CSV whose first quote never
# closes, and 50,000 rows of three columns with quoted commas and line breaks.
# Usage: bench/import_run.sh [path/to/build] [runs]
# Needs GNU time (/usr/bin/time) and hyperfine; Miller is optional.
set -euo pipefail
build=$(realpath "${1:-build/default}")
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN { for (i = 0; i < 400000; i++) printf "word%d\n", i }' > one-column.txt
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%sc%d", (i ? "," : ""), i % 10; print "" }' > million-cells.csv
awk 'BEGIN { print "\"never closed,x"; for (i = 0; size < 10485760; i++) { line = "word" i ",translation" i; size += length(line) + 1; print line } }' \
  > unclosed.csv
awk 'BEGIN {
  print "word,translation,note"
  for (i = 0; i < 50000; i++) {
    t = i % 3 == 0 ? "\"the word, number " i "\"" : "word" i
    n = i % 5 == 0 ? "\"a note\nover two lines\"" : "plain note " i
    print "mot" i "," t "," n
  }
}' > quoted.csv

for f in one-column.txt million-cells.csv unclosed.csv quoted.csv; do
  commands=("$build/tarvoc-import $f list.txt" "$build/tarvoc-check $f")
  [ "$f" == quoted.csv ] && command -v mlr > /dev/null && commands+=("mlr --icsv --otsv cat $f")
  echo "== $f, $(($(stat -c %s "$f") / 1024)) KB"
  hyperfine -N -i -w 1 -r "$runs" --style basic "${commands[@]}" 2>&1 | grep -E "Time|±|Benchmark" || true
  /usr/bin/time -f "tarvoc-import peak %M KB" "$build/tarvoc-import" "$f" list.txt > /dev/null || true
done
