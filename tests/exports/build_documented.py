#!/usr/bin/python3
"""Builds, byte for byte, the exports of the sheets *.sheet.csv in the forms
that Excel and Google Sheets are documented to write, for programs that do
not run here. Each file is named built-*: built from the documentation, not
exported by the program.

  Excel "Text (Tab delimited)": Windows-1252, CR LF row ends; a cell holding
    a quote, TAB or line break is quoted, its quotes doubled; a line break
    inside a cell is LF; a character Windows-1252 lacks becomes '?'.
  Excel "Unicode Text": the same, in UTF-16LE after the mark FF FE.
  Excel "CSV UTF-8": UTF-8 after a byte order mark, commas, CR LF; a cell
    holding a quote, comma, TAB or line break is quoted.
  Google Sheets "Tab-separated values": UTF-8, no mark, no quoting (a line
    break or TAB inside a cell is written as it is); LF, and CR LF.

Every row has as many cells as the widest, as a sheet's used range does.
Run: /usr/bin/python3 tests/exports/build_documented.py
"""
import csv
import os

here = os.path.dirname(os.path.abspath(__file__))


def rows_of(sheet):
    with open(os.path.join(here, sheet + ".sheet.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    width = max(len(r) for r in rows)
    return [r + [""] * (width - len(r)) for r in rows]


def quoted(cell, special):
    if any(c in cell for c in special):
        return '"' + cell.replace('"', '""') + '"'
    return cell


def text(rows, delimiter, special, row_end):
    return "".join(delimiter.join(quoted(c, special) for c in r) + row_end for r in rows)


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


for sheet in ("clean", "traps", "world"):
    rows = rows_of(sheet)
    tab = text(rows, "\t", '"\t\n', "\r\n")
    write("built-excel-text-%s.txt" % sheet, tab.encode("cp1252", errors="replace"))
    write("built-excel-unicode-%s.txt" % sheet, b"\xff\xfe" + tab.encode("utf-16-le"))
    write("built-excel-csv-utf8-%s.csv" % sheet, b"\xef\xbb\xbf" + text(rows, ",", '",\t\n', "\r\n").encode("utf-8"))
    raw = text(rows, "\t", "", "\n")
    write("built-google-tsv-%s.tsv" % sheet, raw.encode("utf-8"))
    write("built-google-tsv-crlf-%s.tsv" % sheet, raw.replace("\n", "\r\n").encode("utf-8"))

# Quizlet's export, "between term and definition: Tab", "between rows:
# Semicolon": one line, no quoting; and "Comma" between the two.
for sheet in ("clean",):
    rows = rows_of(sheet)
    write("built-quizlet-tab-semicolon-%s.txt" % sheet, ";".join("\t".join(r[:2]) for r in rows).encode("utf-8"))
    write("built-quizlet-comma-semicolon-%s.txt" % sheet, ";".join(",".join(r[:2]) for r in rows).encode("utf-8"))

# Anki's "Notes in Plain Text" with its header lines, HTML on and a tags
# column after the two fields.
for sheet in ("clean",):
    rows = rows_of(sheet)
    lines = ["#separator:tab", "#html:true", "#tags column:3"]
    lines += ["%s\t%s\tlesson1 %s" % (r[0], r[1], "nouns" if i % 2 else "verbs") for i, r in enumerate(rows)]
    write("built-anki-tags-%s.txt" % sheet, ("\n".join(lines) + "\n").encode("utf-8"))
