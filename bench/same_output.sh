#!/usr/bin/env bash
# Runs two builds of tarvoc on the same lists, each in a fresh directory, and
# compares standard output, exit status, words.bin and the cleaned list byte
# for byte. For checking that a change kept every output as it was.
# Usage: bench/same_output.sh OLD_TARVOC NEW_TARVOC [RUNNER]
# RUNNER, such as wine, goes in front of both commands.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lists.sh"
old=$(realpath "$1")
new=$(realpath "$2")
runner=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir lists

# The kinds of list the speed work met: large lists with repeats, line ends
# of both kinds, byte order marks, a very long line, random bytes and stray
# blanks.
(cd lists && make_lists)
sed 's/$/\r/' lists/dictionary.txt > lists/crlf.txt
for _ in $(seq 25); do cat lists/max.txt; done > lists/max25.txt
{ printf '\xef\xbb\xbf'; cat lists/max25.txt; } > lists/bom.txt
{ head -c 1000000 lists/dictionary.txt; printf 'long\t'; head -c 700000 /dev/zero | tr '\0' x
  printf '\n'; tail -c 600000 lists/dictionary.txt; } > lists/longline.txt
# n random bytes, drawn mostly from those that lines and fields treat apart.
random_bytes() {
  awk -v n="$1" -v seed="$2" 'BEGIN {
    srand(seed); split("9 13 10 32 7 8 12 11 0 128 255 97 98 97 98 99", b, " ")
    for (i = 0; i < n; i++) printf "%c", b[int(rand() * 16) + 1] }'
}
random_bytes 300000 3 > lists/random300k.txt
random_bytes 3000000 4 > lists/random3m.txt
awk 'BEGIN { srand(5); for (i = 0; i < 60000; i++) {
  w = "w" int(rand() * 20000); t = "t" int(rand() * 3)
  printf "%s%s\t%s%s%s\n", (rand() < 0.3 ? " \t" : ""), w, (rand() < 0.3 ? "\t \t" : ""), t,
    (rand() < 0.3 ? " \r" : "") } }' > lists/blanks.txt

run() {  # run BUILD LIST DIR
  rm -rf "$3" && mkdir "$3" && cp "lists/$2" "$3/"
  (cd "$3" && { $runner "$1" "$2" > out 2>/dev/null; echo "status $?" >> out; } || true)
  rm -f "$3/$2"
}

differ=0
for list in $(ls lists); do
  run "$old" "$list" old
  run "$new" "$list" new
  if diff -r old new > /dev/null; then
    echo "same: $list ($(sed -n 's/^total \([0-9]*\).*/\1 entries/p' new/out), $(tail -n 1 new/out))"
  else
    echo "DIFFERENT: $list"
    diff -r old new | head -n 5
    differ=1
  fi
  # The cleaned list is a list too.
  if [ -f new/noduplicates_$list ] && [ "$list" = dictionary.txt ]; then
    cp new/noduplicates_$list lists/cleaned.txt
  fi
done
run "$old" cleaned.txt old
run "$new" cleaned.txt new
if diff -r old new > /dev/null; then echo "same: cleaned.txt"; else echo "DIFFERENT: cleaned.txt"; differ=1; fi
exit $differ
