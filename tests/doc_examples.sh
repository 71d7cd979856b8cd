#!/usr/bin/env bash
# Runs the example lists that the README and tarvoc-check(1) show and
# compares tarvoc-check's output with what they print: each README block
# after a "<!-- tarvoc-check output -->" line, and the manual page's example.
# Then runs the README's Makefile (under make -j8) and shell loop over
# several lists and checks each table with tarvoc-dump.
# Usage: tests/doc_examples.sh path/to/tarvoc-check path/to/tarvoc path/to/tarvoc-dump
set -u
checker=$(realpath "$1")
tarvoc_dir=$(dirname "$(realpath "$2")")
dumper=$(realpath "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
blocks=0

# Compares the block in $work/block, whose first line is "$ tarvoc-check
# LIST", with a run in the directory $1.
compare() {
  local list
  list=$(head -n 1 "$work/block" | sed -n 's/^\$ tarvoc-check //p')
  tail -n +2 "$work/block" > "$work/shown"
  (cd "$1" && "$checker" "$list") > "$work/got"
  blocks=$((blocks + 1))
  if ! cmp -s "$work/shown" "$work/got"; then
    echo "FAIL: $2, tarvoc-check $list:"
    diff "$work/shown" "$work/got"
    failures=$((failures + 1))
  fi
}

awk -v dir="$work" '
  /^<!-- tarvoc-check output -->$/ { want = 1; next }
  want && /^```/ { if (inside) { close(file); inside = 0; want = 0 } else { inside = 1; file = dir "/readme" ++n } next }
  inside { print > file }' "$root/README.md"
for block in "$work"/readme*; do
  cp "$block" "$work/block"
  compare "$root" README.md
done

# The manual page's example runs on the bundled list, saved as fr.txt.
mkdir "$work/man"
cp "$root/examples/french.txt" "$work/man/fr.txt"
sed -n '/^\.EX$/,/^\.EE$/p' "$root/doc/tarvoc-check.1" | sed '1d;$d' | sed 's/\\-/-/g' > "$work/block"
compare "$work/man" tarvoc-check.1

# The README block after the line "<!-- $1 -->".
readme_block() {
  awk -v mark="<!-- $1 -->" '
    $0 == mark { want = 1; next }
    want && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$root/README.md"
}

# Lessons for the build examples: with repeats (so cleaned lists appear
# beside them), and a cleaned list of an earlier run, which is no lesson.
make_lessons() {
  rm -rf "$1" && mkdir -p "$1/lists"
  local i
  for i in 1 2 3 4 5 6 7 8; do
    printf 'w%s\tt%s\nx%s\ty\nw%s\tt%s\n' "$i" "$i" "$i" "$i" "$i" > "$1/lists/lesson$i.txt"
  done
  printf 'stale\tlist\n' > "$1/lists/noduplicates_old.txt"
}

# Each table holds its lesson's entries, and no cleaned list was compiled.
check_tables() {
  local i got
  for i in 1 2 3 4 5 6 7 8; do
    got=$("$dumper" "$1/lesson$i.bin" 2>&1)
    if [ "$got" != "$(printf 'w%s\t\t\tt%s\nx%s\t\t\ty' "$i" "$i" "$i")" ]; then
      echo "FAIL: $2: lesson$i.bin holds $(printf '%q' "$got")"
      failures=$((failures + 1))
    fi
  done
  if [ -n "$(find "$1" -name '*noduplicates_*.bin' -o -name 'noduplicates_noduplicates_*')" ]; then
    echo "FAIL: $2 compiled a cleaned list"
    failures=$((failures + 1))
  fi
}

export PATH="$tarvoc_dir:$PATH"
make_lessons "$work/make"
readme_block Makefile > "$work/make/Makefile"
if ! (cd "$work/make" && make -s -j8 > make.log 2>&1); then
  echo "FAIL: the README's Makefile:"; cat "$work/make/make.log"; failures=$((failures + 1))
fi
check_tables "$work/make/tables" "the README's Makefile"
# Every path in a report opens from anywhere.
grep -q "^total 3 words in file $work/make/lists/lesson1.txt\$" "$work/make/make.log" ||
  { echo "FAIL: the README's Makefile gives tarvoc no absolute path:"; head -3 "$work/make/make.log"; failures=$((failures + 1)); }
blocks=$((blocks + 1))

make_lessons "$work/loop"
readme_block "shell loop" > "$work/loop/build.sh"
(cd "$work/loop" && bash build.sh > loop.log 2>&1) || { echo "FAIL: the README's shell loop failed"; failures=$((failures + 1)); }
mkdir "$work/loop/tables"
for i in 1 2 3 4 5 6 7 8; do mv "$work/loop/build/lesson$i/words.bin" "$work/loop/tables/lesson$i.bin" 2>/dev/null; done
check_tables "$work/loop/tables" "the README's shell loop"
grep -q "^total 3 words in file $work/loop/lists/lesson1.txt\$" "$work/loop/loop.log" ||
  { echo "FAIL: the README's shell loop gives tarvoc no absolute path:"; head -3 "$work/loop/loop.log"; failures=$((failures + 1)); }
# The loop with the checker's gate in place of its tarvoc line: lessons
# with repeats stop it at the first, clean ones all build.
gate=$(readme_block "shell gate")
make_lessons "$work/gate"
readme_block "shell loop" | awk -v gate="$gate" '/tarvoc "\$root\/\$list"/ { print gate; next } { print }' > "$work/gate/build.sh"
if (cd "$work/gate" && bash build.sh > gate.log 2>&1) || [ -e "$work/gate/build/lesson2/words.bin" ] ||
   [ -e "$work/gate/build/lesson1/words.bin" ]; then
  echo "FAIL: the README's gate let a lesson with repeats through"; failures=$((failures + 1))
fi
for i in 1 2 3; do printf 'w%s\tt\n' "$i" > "$work/gate/lists/lesson$i.txt"; done
rm -f "$work/gate/lists/lesson"[4-8].txt
(cd "$work/gate" && bash build.sh > gate.log 2>&1) && [ -s "$work/gate/build/lesson3/words.bin" ] ||
  { echo "FAIL: the README's gate stopped clean lessons:"; cat "$work/gate/gate.log"; failures=$((failures + 1)); }
blocks=$((blocks + 1))
# Names with spaces and signs, which make cannot take, the loop can.
make_lessons "$work/names"
printf 'w\tt\n' > "$work/names/lists/Tom & Jerry (2).txt"
readme_block "shell loop" > "$work/names/build.sh"
(cd "$work/names" && bash build.sh > names.log 2>&1) &&
  [ "$("$dumper" "$work/names/build/Tom & Jerry (2)/words.bin")" == "$(printf 'w\t\t\tt')" ] ||
  { echo "FAIL: the README's shell loop does not build a lesson named with spaces"; failures=$((failures + 1)); }
# A lesson that fails in the middle stops the loop with a failure.
make_lessons "$work/stop"
readme_block "shell loop" > "$work/stop/build.sh"
printf 'a\tb\r\tc\td\r' > "$work/stop/lists/lesson4.txt"
if (cd "$work/stop" && bash build.sh > stop.log 2>&1) || [ -e "$work/stop/build/lesson5" ]; then
  echo "FAIL: the README's shell loop went on past a failing lesson"
  failures=$((failures + 1))
fi
blocks=$((blocks + 1))

# The exporting advice: no empty string delimiter, and the exports it calls
# clean draw no finding.
if grep -qi "string delimiter empty" "$root/README.md"; then
  echo "FAIL: the README recommends an empty string delimiter"
  failures=$((failures + 1))
fi
# Each program's export that the README names imports, and the list draws
# no finding of an export's form.
import=$(dirname "$checker")/tarvoc-import
imports=$(sed -n 's/^<!-- imports: \(.*\) -->$/\1/p' "$root/README.md")
[ -n "$imports" ] || { echo "FAIL: the README names no export to import"; failures=$((failures + 1)); }
for export in $imports; do
  status=0
  (cd "$root/tests/exports" && "$import" "$export" "$work/imported.txt") > "$work/import.out" || status=$?
  if [ "$status" -gt 1 ] || (cd "$work" && "$checker" imported.txt | grep -q 'tarvoc-import mends this'); then
    echo "FAIL: the README's $export does not import clean:"
    cat "$work/import.out"
    failures=$((failures + 1))
  fi
done
clean=$(sed -n 's/^<!-- clean exports: \(.*\) -->$/\1/p' "$root/README.md")
[ -n "$clean" ] || { echo "FAIL: the README names no clean export"; failures=$((failures + 1)); }
for export in $clean; do
  if [ "$(cd "$root/tests/exports" && "$checker" "$export" | grep -c ': \(warning\|error\): ')" != 0 ]; then
    echo "FAIL: the README calls $export clean, but tarvoc-check finds:"
    (cd "$root/tests/exports" && "$checker" "$export")
    failures=$((failures + 1))
  fi
  blocks=$((blocks + 1))
done

[ "$blocks" -ge 6 ] || { echo "FAIL: only $blocks examples found"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "doc examples: $blocks match"
exit $((failures > 0))
