#!/usr/bin/env bash
# Times whole tarvoc runs on a generated list against `wc -l` on the same file.
# Usage: bench/time_run.sh [path/to/tarvoc] [lines]
set -euo pipefail
tarvoc=$(realpath "${1:-build/bench/tarvoc}")
lines=${2:-65535}
runs=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# About a fifth exact repeats and a few conflicting translations.
awk -v n="$lines" 'BEGIN {
  srand(7)
  for (i = 0; i < n; i++) {
    r = rand()
    if (k > 0 && r < 0.2) { j = fresh[int(rand() * k)]; print "word" j "\ttranslation " j }
    else if (k > 0 && r < 0.205) { j = fresh[int(rand() * k)]; print "word" j "\tother " i }
    else { fresh[k++] = i; print "word" i "\ttranslation " i }
  }
}' > list.txt

best() {
  local best=
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null || true
    end=$(date +%s%N)
    local ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

echo "list: $lines lines, $(wc -c < list.txt) bytes; best of $runs runs"
echo "tarvoc: $(best "$tarvoc" list.txt) ms"
echo "wc -l:  $(best wc -l list.txt) ms"
