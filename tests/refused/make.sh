#!/usr/bin/env bash
# Makes the files that are no word list, though users give them as one:
# a sheet saved by LibreOffice Calc in its own format and as .xlsx, the same
# sheet printed to PDF, and a list compressed by gzip. Needs Debian's
# libreoffice-calc-nogui and gzip; the tests need only the bytes. Run from
# anywhere:
#   bash tests/refused/make.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work  # a fresh LibreOffice profile
cp "$here/../exports/clean.sheet.csv" "$work/lesson.csv"
cd "$work"
for format in ods xlsx pdf; do
  soffice --headless --infilter='CSV:44,34,76,1' --convert-to "$format" --outdir out lesson.csv > /dev/null 2>&1
  mv "out/lesson.$format" "$here/lesson.$format"
done
printf 'le chien\tthe dog\nla maison\tthe house\n' | gzip -n -9 > "$here/lesson.txt.gz"
