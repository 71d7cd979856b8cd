#!/usr/bin/env bash
# Makes the fixtures of exporters' dialects from the sheets *.sheet.csv with
# the programs that write them: the npm packages xlsx 0.18.5 (SheetJS),
# exceljs 4.4.0, papaparse 5.4, csv-stringify 6.5 and d3-dsv 3.0, which this
# installs in a temporary folder (dialects.js); Python 3.11's csv module
# (dialects.py); R 4.2 (Debian's r-base-core, dialects.R); Perl's Text::CSV
# 2.02 (libtext-csv-perl, dialects.pl); Ruby 3.1's CSV (ruby, dialects.rb);
# and iconv (glibc 2.36) for the code pages of LibreOffice's UTF-8 exports.
# The tests need none of these, only the bytes. Run from anywhere:
#   bash tests/exports/make_dialects.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
(cd "$work" && npm install --silent --no-save --prefix "$work/npm" xlsx@0.18.5 exceljs@4.4.0 papaparse@5.4.1 \
  csv-stringify@6.5.2 d3-dsv@3.0.1 > /dev/null)
NODE_PATH="$work/npm/node_modules" node "$here/dialects.js" "$work/out" "$here"
/usr/bin/python3 "$here/dialects.py" "$work/out" "$here"
Rscript "$here/dialects.R" "$work/out" "$here"
perl "$here/dialects.pl" "$work/out" "$here"
ruby "$here/dialects.rb" "$work/out" "$here"
# The code pages LibreOffice, Gnumeric and Excel write without a mark.
iconv -f UTF-8 -t CP1251 "$here/lo-cyrillic-tab-utf8.txt" > "$work/out/iconv-cyrillic-tab-cp1251.txt"
iconv -f UTF-8 -t KOI8-R "$here/lo-cyrillic-tab-utf8.txt" > "$work/out/iconv-cyrillic-tab-koi8-r.txt"
iconv -f UTF-8 -t CP866 "$here/lo-cyrillic-tab-utf8.txt" > "$work/out/iconv-cyrillic-tab-cp866.txt"
iconv -f UTF-8 -t CP850 "$here/lo-clean-tab-utf8.txt" > "$work/out/iconv-clean-tab-cp850.txt"
# Excel for Mac's CSV: Mac Roman, CR line ends.
iconv -f UTF-8 -t MACINTOSH "$here/lo-lesson-tab-utf8.txt" | tr '\n' '\r' > "$work/out/iconv-lesson-tab-mac-roman-cr.txt"
cp "$work"/out/* "$here/"
