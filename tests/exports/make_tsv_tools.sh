#!/usr/bin/env bash
# Makes the export fixtures of the command-line tools and libraries that
# write TAB-separated text, from the sheets *.sheet.csv: VisiData, Miller,
# csvkit, xlsx2csv, pandas, sqlite3, csvtool, and LibreOffice Calc from an
# .xlsx that it made itself. Needs Debian's visidata, miller, csvkit,
# xlsx2csv, python3-pandas, python3-openpyxl, sqlite3, csvtool and
# libreoffice-calc-nogui; the tests need only the bytes. Run from anywhere:
#   bash tests/exports/make_tsv_tools.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work  # a fresh LibreOffice profile and VisiData settings

for sheet in clean traps; do
  cp "$here/$sheet.sheet.csv" "$work/$sheet.csv"
  # The sheet as a workbook, for the tools that read one.
  (cd "$work" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to xlsx "$sheet.csv" > /dev/null 2>&1)
  # The clean sheet has no header row; the readers that take one are told.
  header=0
  [ "$sheet" == clean ] && header=None

  (cd "$work" && vd -b "$sheet.csv" -o "$here/visidata-$sheet.tsv" > /dev/null 2>&1)
  # Miller wants rows of one length unless told; the clean sheet has no header.
  miller_header=
  [ "$sheet" == clean ] && miller_header="--implicit-csv-header --headerless-csv-output"
  for format in otsv otsvlite; do
    # shellcheck disable=SC2086
    mlr --icsv --$format --allow-ragged-csv-input $miller_header cat "$work/$sheet.csv" > "$here/miller-$sheet-$format.tsv"
  done
  csvformat -T "$work/$sheet.csv" > "$here/csvkit-$sheet-csvformat.tsv"
  in2csv "$work/$sheet.xlsx" 2> /dev/null | csvformat -T > "$here/csvkit-$sheet-in2csv.tsv"
  xlsx2csv -d tab "$work/$sheet.xlsx" "$here/xlsx2csv-$sheet.tsv"
  xlsx2csv -d tab -e "$work/$sheet.xlsx" "$here/xlsx2csv-$sheet-escaped.tsv"
  /usr/bin/python3 - "$work/$sheet.xlsx" "$here/pandas-$sheet" "$header" <<'PY'
import sys
import pandas as pd
header = None if sys.argv[3] == "None" else int(sys.argv[3])
frame = pd.read_excel(sys.argv[1], header=header)
frame.to_csv(sys.argv[2] + "-index.tsv", sep="\t")
frame.to_csv(sys.argv[2] + "-no-index.tsv", sep="\t", index=False, header=header is not None)
PY
  # read_csv as it is called most: the clean sheet's first entry taken for
  # the column names, written back above the index.
  [ "$sheet" == clean ] && /usr/bin/python3 -c 'import sys, pandas as pd; pd.read_csv(sys.argv[1]).to_csv(sys.argv[2], sep="\t")' \
    "$work/$sheet.csv" "$here/pandas-$sheet-read-csv-index.tsv"
  # sqlite3 takes the first row as the new table's column names.
  sqlite3 "$work/$sheet.db" ".import --csv $work/$sheet.csv t" \
    ".mode tabs" ".headers on" ".once $here/sqlite3-$sheet-tabs.tsv" "select * from t;" \
    ".mode csv" ".once $here/sqlite3-$sheet.csv" "select * from t;"
  csvtool -u TAB cat "$work/$sheet.csv" > "$here/csvtool-$sheet.tsv"
  # Calc from the workbook with exactly four options quotes every text cell.
  (cd "$work" && soffice --headless --convert-to 'txt:Text - txt - csv (StarCalc):9,34,76,1' --outdir lo-xlsx "$sheet.xlsx" > /dev/null 2>&1)
  mv "$work/lo-xlsx/$sheet.txt" "$here/lo-$sheet-from-xlsx-four-options.txt"
done
