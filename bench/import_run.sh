#!/usr/bin/env bash
# Whole-process figures for tarvoc-import against tarvoc-check on the same
# exports, and against Miller's `mlr --icsv --otsv cat` where it is
# installed: median wall time from one hyperfine run, and peak memory
# against the file's size. The exports: a one-column export of 400,000
# lines, a CSV row of a million cells, a 10 MB CSV whose first quote never
# closes, and 50,000 rows of three columns with quoted commas and line breaks;
# then a 10,000-row .xlsx (shared strings, as Excel writes them) against the
# same sheet's UTF-8 TAB export.
# Usage: bench/import_run.sh [path/to/build] [runs]
# Needs GNU time (/usr/bin/time) and hyperfine; Miller is optional.
set -euo pipefail
build=$(realpath "${1:-build/default}")
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN { for (i = 0; i < 400000; i++) printf "word%d\n", i }' > one-column.txt
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%sc%d", (i ? "," : ""), i % 10; print "" }' > million-cells.csv
awk 'BEGIN { print "\"never closed,x"; for (i = 0; size < 10485760; i++) { line = "word" i ",translation" i; size += length(line) + 1; print line } }' \
  > unclosed.csv
awk 'BEGIN {
  print "word,translation,note"
  for (i = 0; i < 50000; i++) {
    t = i % 3 == 0 ? "\"the word, number " i "\"" : "word" i
    n = i % 5 == 0 ? "\"a note\nover two lines\"" : "plain note " i
    print "mot" i "," t "," n
  }
}' > quoted.csv

for f in one-column.txt million-cells.csv unclosed.csv quoted.csv; do
  commands=("$build/tarvoc-import $f list.txt" "$build/tarvoc-check $f")
  [ "$f" == quoted.csv ] && command -v mlr > /dev/null && commands+=("mlr --icsv --otsv cat $f")
  echo "== $f, $(($(stat -c %s "$f") / 1024)) KB"
  hyperfine -N -i -w 1 -r "$runs" --style basic "${commands[@]}" 2>&1 | grep -E "Time|±|Benchmark" || true
  /usr/bin/time -f "tarvoc-import peak %M KB" "$build/tarvoc-import" "$f" list.txt > /dev/null || true
done

# A workbook against its sheet's TAB export: Python's zipfile writes it.
python3 - <<'PY'
import random, zipfile
random.seed(7)
letters = "abcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00fc\u00e9"
def word():
    return "".join(random.choice(letters) for _ in range(random.randint(3, 12)))
rows = [["Wort", "\u00dcbersetzung"]] + [[word() + " " + word(), word()] for _ in range(10000)]
strings = sorted({c for r in rows for c in r})
index = {s: i for i, s in enumerate(strings)}
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
sheet = "".join('<row r="%d"><c r="A%d" t="s"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c></row>'
                % (n, n, index[r[0]], n, index[r[1]]) for n, r in enumerate(rows, 1))
with zipfile.ZipFile("sheet.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("_rels/.rels", '<Relationships><Relationship Id="r" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    z.writestr("xl/workbook.xml", '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" r:id="a"/></sheets></workbook>' % (ns, rel))
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="a" Type="%s/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="b" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (rel, rel))
    z.writestr("xl/worksheets/sheet1.xml", '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (ns, sheet))
    z.writestr("xl/sharedStrings.xml", '<sst xmlns="%s">%s</sst>' % (ns, "".join("<si><t>%s</t></si>" % s for s in strings)))
with open("sheet.txt", "w", encoding="utf-8") as f:
    f.writelines("%s\t%s\n" % (r[0], r[1]) for r in rows)
PY
echo "== sheet.xlsx, $(($(stat -c %s sheet.xlsx) / 1024)) KB, against sheet.txt"
hyperfine -N -i -w 1 -r "$runs" --style basic "$build/tarvoc-import sheet.xlsx list.txt" \
  "$build/tarvoc-import sheet.txt list.txt" 2>&1 | grep -E "Time|±|Benchmark|faster" || true
/usr/bin/time -f "tarvoc-import peak %M KB" "$build/tarvoc-import" sheet.xlsx list.txt > /dev/null || true
