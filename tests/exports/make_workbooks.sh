#!/usr/bin/env bash
# Makes the workbook fixtures from the sheets *.sheet.csv with the real
# programs: LibreOffice Calc 7.4 (.xlsx, .ods, .fods, and the .xls that is
# refused), Gnumeric's ssconvert 1.12 (.xlsx, .ods), Python's openpyxl 3.0
# and XlsxWriter 3.0 (Debian's python3-openpyxl, python3-xlsxwriter), and
# the npm packages xlsx 0.18.5 (SheetJS) and exceljs 4.4.0, which this
# installs in a temporary folder. The tests need none of these, only the
# bytes. Run from anywhere:
#   bash tests/exports/make_workbooks.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work  # a fresh LibreOffice profile
sheets="clean traps world lesson column-b"

mkdir "$work/csv" "$work/out"
for s in $sheets; do cp "$here/$s.sheet.csv" "$work/csv/$s.csv"; done
# Calc reads each sheet as comma-separated UTF-8, then saves it.
for format in xlsx ods fods; do
  (cd "$work/csv" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to "$format" --outdir "$work/lo" \
    $(for s in $sheets; do echo "$s.csv"; done) > /dev/null 2>&1)
done
(cd "$work/csv" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to 'xls:MS Excel 97' \
  --outdir "$work/lo" clean.csv > /dev/null 2>&1)
for f in "$work"/lo/*; do mv "$f" "$work/out/lo-$(basename "$f")"; done
mv "$work/out/lo-clean.xls" "$work/out/lo-excel-97.xls"

for s in $sheets; do
  ssconvert --import-encoding=UTF-8 "$work/csv/$s.csv" "$work/out/gnumeric-$s.xlsx" > /dev/null 2>&1
  ssconvert --import-encoding=UTF-8 "$work/csv/$s.csv" "$work/out/gnumeric-$s.ods" > /dev/null 2>&1
done

/usr/bin/python3 "$here/workbooks.py" "$work/out" "$here"

(cd "$work" && npm install --silent --no-save --prefix "$work/npm" xlsx@0.18.5 exceljs@4.4.0 > /dev/null)
NODE_PATH="$work/npm/node_modules" node "$here/workbooks.js" "$work/out" "$here"

mkdir -p "$here/workbooks"
cp "$work"/out/* "$here/workbooks/"
