#!/usr/bin/env bash
# Makes the export fixtures from the sheets *.sheet.csv with the real
# programs: LibreOffice Calc (soffice), Gnumeric's ssconvert and Mnemosyne.
# Needs libreoffice-calc-nogui, gnumeric and mnemosyne; the tests need none
# of them, only the bytes this writes. Run from anywhere:
#   bash tests/exports/make.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work  # a fresh LibreOffice profile

# lo SHEET NAME FILTER-OPTIONS: Calc reads SHEET.sheet.csv (commas, UTF-8)
# and writes NAME with the Text CSV filter's options.
lo() {
  rm -rf "$work/lo" && mkdir "$work/lo"
  cp "$here/$1.sheet.csv" "$work/lo/$1.csv"
  (cd "$work/lo" && soffice --headless --infilter='CSV:44,34,76,1' \
    --convert-to "csv:Text - txt - csv (StarCalc):$3" --outdir out "$1.csv" > /dev/null 2>&1)
  mv "$work/lo/out/$1.csv" "$here/$2"
}

# The options: separator, text delimiter, character set (76 UTF-8, 1
# Windows-1252, 65535 UTF-16), first line, then "quote all text cells".
for sheet in clean traps; do
  lo "$sheet" "lo-$sheet-tab-utf8.txt" '9,34,76,1,,0,false,true,false,false,false'
  lo "$sheet" "lo-$sheet-tab-utf8-quote-all.txt" '9,34,76,1,,0,true,true,false,false,false'
  lo "$sheet" "lo-$sheet-tab-utf8-no-delimiter.txt" '9,,76,1,,0,false,true,false,false,false'
  lo "$sheet" "lo-$sheet-comma-utf8.csv" '44,34,76,1,,0,false,true,false,false,false'
  lo "$sheet" "lo-$sheet-semicolon-utf8.csv" '59,34,76,1,,0,false,true,false,false,false'
  lo "$sheet" "lo-$sheet-tab-windows-1252.txt" '9,34,1,1,,0,false,true,false,false,false'
  lo "$sheet" "lo-$sheet-tab-utf16.txt" '9,34,65535,1,,0,false,true,false,false,false'
done
lo column-b lo-column-b-tab-utf8.txt '9,34,76,1,,0,false,true,false,false,false'
# A sheet beyond Latin letters, with a notes column and a '#' line.
lo world lo-world-tab-utf8.txt '9,34,76,1,,0,false,true,false,false,false'
# Cyrillic words, which make.sh's iconv turns into the code pages Russian
# systems write.
lo cyrillic lo-cyrillic-tab-utf8.txt '9,34,76,1,,0,false,true,false,false,false'
# ... and in the code pages a Russian user picks: 34 is Windows-1251, 74
# KOI8-R.
lo cyrillic lo-cyrillic-tab-windows-1251.txt '9,34,34,1,,0,false,true,false,false,false'
lo cyrillic lo-cyrillic-semicolon-koi8-r.csv '59,34,74,1,,0,false,true,false,false,false'
lo world lo-world-comma-utf8.csv '44,34,76,1,,0,false,true,false,false,false'
lo world lo-world-tab-windows-1252.txt '9,34,1,1,,0,false,true,false,false,false'
lo world lo-world-tab-utf16.txt '9,34,65535,1,,0,false,true,false,false,false'
# A lesson whose column names follow a '#' line, with a U+00A0 at a cell's end.
lo lesson lo-lesson-tab-utf8.txt '9,34,76,1,,0,false,true,false,false,false'
lo lesson lo-lesson-tab-windows-1252.txt '9,34,1,1,,0,false,true,false,false,false'
# What --convert-to csv writes without options.
rm -rf "$work/lo" && mkdir "$work/lo" && cp "$here/traps.sheet.csv" "$work/lo/traps.csv"
(cd "$work/lo" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to ods --outdir ods traps.csv > /dev/null 2>&1 &&
  soffice --headless --convert-to csv --outdir out ods/traps.ods > /dev/null 2>&1)
mv "$work/lo/out/traps.csv" "$here/lo-traps-default.csv"

# Gnumeric, from the sheet as Calc saved it.
for sheet in clean traps; do
  rm -rf "$work/g" && mkdir "$work/g" && cp "$here/$sheet.sheet.csv" "$work/g/$sheet.csv"
  (cd "$work/g" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to ods "$sheet.csv" > /dev/null 2>&1)
  for mode in auto always never; do
    ssconvert --export-type=Gnumeric_stf:stf_assistant \
      -O "separator='	' quoting-mode=$mode charset=UTF-8 eol=unix" \
      "$work/g/$sheet.ods" "$here/gnumeric-$sheet-tab-$mode.txt" 2> /dev/null
  done
  ssconvert --export-type=Gnumeric_stf:stf_assistant -O "separator=, quoting-mode=auto charset=UTF-8 eol=unix" \
    "$work/g/$sheet.ods" "$here/gnumeric-$sheet-comma-auto.csv" 2> /dev/null
done

# Gnumeric's other options: '|' between cells, ' as the quote, and KOI8-R
# with semicolons and CR LF, as a Russian user may pick them.
for sheet in traps world cyrillic; do
  rm -rf "$work/g" && mkdir "$work/g" && cp "$here/$sheet.sheet.csv" "$work/g/$sheet.csv"
  (cd "$work/g" && soffice --headless --infilter='CSV:44,34,76,1' --convert-to ods "$sheet.csv" > /dev/null 2>&1)
  if [ "$sheet" == cyrillic ]; then
    ssconvert --export-type=Gnumeric_stf:stf_assistant -O "separator=; quoting-mode=auto charset=KOI8-R eol=windows" \
      "$work/g/$sheet.ods" "$here/gnumeric-$sheet-semicolon-koi8-r.csv" 2> /dev/null
    continue
  fi
  ssconvert --export-type=Gnumeric_stf:stf_assistant -O "separator=| quoting-mode=auto charset=UTF-8 eol=unix" \
    "$work/g/$sheet.ods" "$here/gnumeric-$sheet-pipe-auto.txt" 2> /dev/null
  ssconvert --export-type=Gnumeric_stf:stf_assistant \
    -O "separator='	' quote=\"'\" quoting-mode=always charset=UTF-8 eol=unix" \
    "$work/g/$sheet.ods" "$here/gnumeric-$sheet-tab-apostrophe-always.txt" 2> /dev/null
done

# Mnemosyne's "tab-separated" export of a deck with HTML in its cards.
/usr/bin/python3 "$here/mnemosyne_deck.py" "$work/mnemosyne" "$here/mnemosyne-html.txt"
