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
expected="./LICENSE ./README.md ./README.txt ./deck.txt ./french.txt ./sheet.txt ./tarvoc-check.exe ./tarvoc-check.html ./tarvoc-dump.exe ./tarvoc-dump.html ./tarvoc-import.exe ./tarvoc-import.html ./tarvoc.exe ./tarvoc.html "
[ "$listing" == "$expected" ] || { echo "FAIL: the zip holds $listing"; exit 1; }
for page in tarvoc tarvoc-dump tarvoc-check tarvoc-import; do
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
for program in tarvoc tarvoc-dump tarvoc-check tarvoc-import; do
  resources=$(strings -el -n 3 "$work/unzipped/$program.exe")
  for value in ProductName tarvoc ProductVersion 1.1 FileDescription "$program.exe"; do
    grep -qx -- "$value" <<< "$resources" || { echo "FAIL: $program.exe has no version resource '$value'"; exit 1; }
  done
done
# The users' guide: CR LF line ends, the README's two scripts in it as the
# suite runs them, and every command it shows run as shown, from a folder
# of lessons, with the zip's folder for C:\tarvoc.
guide=$work/unzipped/README.txt
[ "$(grep -c $'\r$' "$guide")" == "$(wc -l < "$guide")" ] || { echo "FAIL: README.txt has lines without CR LF"; exit 1; }
guide_lf=$(tr -d '\r' < "$guide")
readme=$(cd "$(dirname "$0")/.." && pwd)/README.md
for mark in "bat loop" "bat gate"; do
  block=$(awk -v mark="<!-- $mark -->" '$0 == mark { want = 1; next } want && /^```/ { if (inside) exit; inside = 1; next } inside { print }' "$readme")
  [ -n "$block" ] && [[ "$guide_lf" == *"$block"* ]] || { echo "FAIL: README.txt lacks the README's $mark"; exit 1; }
done
wine_path() { printf 'Z:%s' "$1" | tr / '\\'; }
lessons=$work/lessons
mkdir -p "$lessons/lists"
cp "$example" "$lessons/lists/french.txt"
awk '/^@echo off/ { n++ } n == 1 { print } n == 1 && /^exit \/b 0/ { exit }' <<< "$guide_lf" | sed 's/$/\r/' > "$lessons/build.bat"
{
  printf '@echo off\r\nset PATH=%%PATH%%;%s\r\n' "$(wine_path "$work/unzipped")"
  sed -n 's/^  > //p' <<< "$guide_lf" |
    sed "s|C:\\\\tarvoc|$(wine_path "$work/unzipped" | sed 's/\\/\\\\/g')|g; s|C:\\\\lessons|$(wine_path "$lessons" | sed 's/\\/\\\\/g')|g" |
    sed 's/$/\r/'
} > "$work/guide.bat"
# In a terminal, as a user's console: chcp needs one.
(cd "$work" && script -qec "'$wine' cmd /c guide.bat" /dev/null > guide.out 2>&1) ||
  { echo "FAIL: the guide's commands:"; cat "$work/guide.bat" "$work/guide.out"; exit 1; }
grep -q "Active code page: 65001" "$work/guide.out" || { echo "FAIL: the guide's chcp:"; cat "$work/guide.out"; exit 1; }
grep -q "BUILD SUCCEEDED" "$work/guide.out" || { echo "FAIL: the guide's build.bat:"; cat "$work/guide.out"; exit 1; }
[ "$(tr -d '\r' < "$lessons/report.txt" | head -n 1)" == "total 35 words in file french.txt" ] ||
  { echo "FAIL: the guide's report.txt:"; cat "$work/guide.out"; exit 1; }
[ "$(tr -d '\r' < "$lessons/lesson.txt" | head -n 1)" == "la maison	the house" ] ||
  { echo "FAIL: the guide's tarvoc-import:"; cat "$work/guide.out"; exit 1; }
[ -s "$lessons/build/french/words.bin" ] || { echo "FAIL: the guide's build.bat built no table"; cat "$work/guide.out"; exit 1; }
grep -q "tarvoc failed" "$work/guide.out" && { echo "FAIL: the guide's errorlevel test fired on a good run"; exit 1; }

cp "$example" "$work/french.txt"
out=$(cd "$work" && "$wine" "$work/unzipped/tarvoc.exe" french.txt | tr -d '\r')
[ "${out%%$'\n'*}" == "total 35 words in file french.txt" ] || { echo "FAIL: report $out"; exit 1; }
[ -s "$work/words.bin" ] || { echo "FAIL: no words.bin"; exit 1; }
echo "the Windows zip works"
