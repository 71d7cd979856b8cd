#!/usr/bin/env bash
# Compiles examples/WordTable.java for Java 8 and runs it, on a real Java
# VM, over tables that tarvoc wrote: its output must equal tarvoc-dump's,
# byte for byte.
# Usage: tests/java_reader.sh path/to/tarvoc path/to/tarvoc-dump
set -u
tarvoc=$(realpath "$1")
dumper=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

javac --release 8 -Xlint:all -Werror -d "$work/classes" "$root/examples/WordTable.java" || exit 1

# compare NAME: compiles $work/NAME.txt and compares the two readers.
compare() {
  local dir="$work/$1"
  mkdir "$dir"
  mv "$work/$1.txt" "$dir/list.txt"
  (cd "$dir" && "$tarvoc" list.txt > /dev/null) || { echo "FAIL: $1: tarvoc failed"; failures=$((failures + 1)); return; }
  "$dumper" "$dir/words.bin" > "$dir/dumped" || { echo "FAIL: $1: tarvoc-dump failed"; failures=$((failures + 1)); return; }
  java -cp "$work/classes" WordTable "$dir/words.bin" > "$dir/java" ||
    { echo "FAIL: $1: WordTable failed"; failures=$((failures + 1)); return; }
  if ! cmp -s "$dir/dumped" "$dir/java"; then
    echo "FAIL: $1: WordTable and tarvoc-dump differ"
    cmp "$dir/dumped" "$dir/java" | head -n 3
    failures=$((failures + 1))
  fi
  echo "$1: $(wc -c < "$dir/words.bin") bytes, $(wc -l < "$dir/java") entries"
}

printf 'ch\xc3\xa2teau\tcastle\n\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe\tword\n\xe6\xbc\xa2\xe5\xad\x97\tkanji\n' > "$work/utf8.txt"
printf '\xf0\x9f\x98\x80\tsmile\ngrin\t\xf0\x9f\x98\x81\xf0\x9f\x98\x81\n' > "$work/four-byte.txt"
printf 'alone\n\t\nchien\t\nchat\tcat\n' > "$work/empty-translations.txt"
printf '\n \n' > "$work/empty.txt"
# One entry of 7 index bytes, a 255-byte word and the rest as translation.
awk 'BEGIN { w = ""; t = ""; for (i = 0; i < 255; i++) w = w "w"; for (i = 0; i < 65273; i++) t = t "t"; print w "\t" t }' > "$work/full.txt"
# Two-byte words, as many as fit: 5 bytes an entry with the index.
LC_ALL=C awk 'BEGIN { n = 0; for (a = 33; a < 256 && n < 13106; a++) for (b = 33; b < 256 && n < 13106; b++) { printf "%c%c\n", a, b; n++ } }' > "$work/most-entries.txt"
for name in utf8 four-byte empty-translations empty full most-entries; do compare "$name"; done

full=$(wc -c < "$work/full/words.bin")
[ "$full" -eq 65535 ] || { echo "FAIL: the full table is $full bytes"; failures=$((failures + 1)); }
echo "Java reader: $failures failures"
[ "$failures" -eq 0 ]
