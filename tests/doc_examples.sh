#!/usr/bin/env bash
# Runs the example lists that the README and tarvoc-check(1) show and
# compares tarvoc-check's output with what they print: each README block
# after a "<!-- tarvoc-check output -->" line, and the manual page's example.
# Usage: tests/doc_examples.sh path/to/tarvoc-check
set -u
checker=$(realpath "$1")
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

[ "$blocks" -ge 4 ] || { echo "FAIL: only $blocks examples found"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "doc examples: $blocks match"
exit $((failures > 0))
