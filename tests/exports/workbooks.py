"""Writes the sheets (*.sheet.csv) as workbooks with openpyxl and XlsxWriter,
and the workbooks whose cells only these can set: numbers, dates, errors,
several sheets, rich text. Run by make_workbooks.sh: python3 workbooks.py OUT"""
import csv
import datetime
import sys

import openpyxl
import xlsxwriter

out = sys.argv[1]
here = sys.argv[2]
sheets = ["clean", "traps", "world", "lesson", "column-b"]


def rows_of(sheet):
    with open(f"{here}/{sheet}.sheet.csv", newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def value(cell):
    # A whole number is a number in the sheet, as a teacher types it.
    return int(cell) if cell.isdigit() else cell


for sheet in sheets:
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = sheet
    for r, row in enumerate(rows_of(sheet), 1):
        for c, cell in enumerate(row, 1):
            if cell != "":
                ws.cell(row=r, column=c, value=value(cell))
    book.save(f"{out}/openpyxl-{sheet}.xlsx")

    # Shared strings, and inline strings in constant_memory mode.
    for mode, options in (("", {}), ("-constant-memory", {"constant_memory": True})):
        book = xlsxwriter.Workbook(f"{out}/xlsxwriter-{sheet}{mode}.xlsx", options)
        ws = book.add_worksheet(sheet)
        for r, row in enumerate(rows_of(sheet)):
            for c, cell in enumerate(row):
                if cell != "":
                    ws.write(r, c, value(cell))
        book.close()

# Several sheets: one hidden, one empty, one whose name Windows refuses
# as a file name, one that names a device there.
book = openpyxl.Workbook()
first = book.active
first.title = "Lektion 1"
for row in rows_of("lesson"):
    first.append([value(c) if c else None for c in row])
verbs = book.create_sheet("Verben")
verbs.append(["gehen", "to go"])
verbs.append(["sein", "to be"])
answers = book.create_sheet("Lösungen")
answers.append(["geheim", "secret"])
answers.sheet_state = "hidden"
odd = book.create_sheet("Fragen <neu> | alt")
odd.append(["Frage", "question"])
book.create_sheet("leer")
book.create_sheet("con").append(["Konsole", "console"])
book.save(f"{out}/openpyxl-lesson-book.xlsx")

# Numbers as the sheet shows them, dates, a formula's text and an error.
book = xlsxwriter.Workbook(f"{out}/xlsxwriter-numbers.xlsx")
ws = book.add_worksheet("Zahlen")
iso = book.add_format({"num_format": "dd/mm/yyyy"})
clock = book.add_format({"num_format": "hh:mm"})
money = book.add_format({"num_format": "0.00"})
ws.write_row(0, 0, ["sieben", 7])
ws.write_row(1, 0, ["halb", 3.5])
ws.write_row(2, 0, ["hunderttausend", 100000])
ws.write_row(3, 0, ["ein Zehntel", 0.1])
ws.write(4, 0, "heute")
ws.write_datetime(4, 1, datetime.datetime(2024, 3, 1), iso)
ws.write(5, 0, "Uhrzeit")
ws.write_datetime(5, 1, datetime.datetime(1900, 1, 1, 14, 30) - datetime.timedelta(days=1), clock)
ws.write(6, 0, "wahr")
ws.write_boolean(6, 1, True)
ws.write(7, 0, "Preis")
ws.write_number(7, 1, 2.5, money)
ws.write(8, 0, "Formel")
ws.write_formula(8, 1, '=LOWER("HAUS")', None, "haus")
ws.write(9, 0, "Fehler")
ws.write_formula(9, 1, "=1/0", None, "#DIV/0!")
bold = book.add_format({"bold": True})
ws.write_rich_string(10, 0, bold, "fett", " und mager")
ws.write(10, 1, "bold and lean")
book.close()
