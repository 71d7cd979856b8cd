#!/usr/bin/env bash
# Tests the Windows zip: its flat layout, its manual pages, and its tarvoc.exe run under wine
# on the example list.
# Usage: tests/zip_test.sh windows-build-dir wine example-list
set -eu
build=$(realpath "$1")
wine=$2
example=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/packages" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$work"/packages/tarvoc-*-windows-x64.zip)
listing=$(cd "$work/unzipped" && find . -type f | sort | tr '\n' ' ')
expected="./LICENSE ./README.md ./deck.txt ./french.txt ./sheet.txt ./tarvoc-check.exe ./tarvoc-check.html ./tarvoc-dump.exe ./tarvoc-dump.html ./tarvoc.exe ./tarvoc.html "
[ "$listing" == "$expected" ] || { echo "FAIL: the zip holds $listing"; exit 1; }
for page in tarvoc tarvoc-dump tarvoc-check; do
  grep -q "<title>${page^^}(1)</title>" "$work/unzipped/$page.html" ||
    { echo "FAIL: $page.html is not its manual page"; exit 1; }
  ! grep -q 'href="none"' "$work/unzipped/$page.html" ||
    { echo "FAIL: $page.html links a stylesheet named none"; exit 1; }
done
# SEE ALSO links each page to the others.
for link in tarvoc-check.html tarvoc-dump.html; do
  grep -q "<a href=\"$link\">" "$work/unzipped/tarvoc.html" ||
    { echo "FAIL: tarvoc.html does not link $link"; exit 1; }
done
grep -q '<a href="tarvoc.html">' "$work/unzipped/tarvoc-check.html" ||
  { echo "FAIL: tarvoc-check.html does not link tarvoc.html"; exit 1; }
# The version that Explorer shows, beside the manifest.
for program in tarvoc tarvoc-dump tarvoc-check; do
  resources=$(strings -el -n 3 "$work/unzipped/$program.exe")
  for value in ProductName tarvoc ProductVersion 1.1 FileDescription "$program.exe"; do
    grep -qx -- "$value" <<< "$resources" || { echo "FAIL: $program.exe has no version resource '$value'"; exit 1; }
  done
done
cp "$example" "$work/french.txt"
out=$(cd "$work" && "$wine" "$work/unzipped/tarvoc.exe" french.txt | tr -d '\r')
[ "${out%%$'\n'*}" == "total 35 words in file french.txt" ] || { echo "FAIL: report $out"; exit 1; }
[ -s "$work/words.bin" ] || { echo "FAIL: no words.bin"; exit 1; }
echo "the Windows zip works"
