#!/usr/bin/env bash
# Makes kvtml-SHEET.csv, the CSV that KWordQuiz and Parley save, with their
# library (Debian's libkeduvocdocument-dev 22.12 and qtbase5-dev), from the
# clean, traps and world sheets: word and translation, the first two cells
# of each row. Run: bash tests/exports/make_kvtml.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -fPIC -o "$work/kvtml_csv" "$here/kvtml_csv.cpp" \
  -I/usr/include/libkeduvocdocument $(pkg-config --cflags --libs Qt5Core) -lKEduVocDocument
for sheet in clean traps world; do
  /usr/bin/python3 -c '
import csv, sys
for row in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")):
    for cell in row:
        print(cell.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t"))
    print("\x1e")' "$here/$sheet.sheet.csv" |
    QT_QPA_PLATFORM=offscreen "$work/kvtml_csv" "$here/kvtml-$sheet.csv" "Lesson $sheet"
done
