"""Writes the sheets (*.sheet.csv) as Python 3.11's csv module does: the
excel, excel-tab and unix dialects, and a backslash as the escape without
quoting. Run by make_dialects.sh: python3 dialects.py OUT DIR"""
import csv
import sys

out, here = sys.argv[1], sys.argv[2]
for sheet in ("traps", "world"):
    with open(f"{here}/{sheet}.sheet.csv", newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    for name, kwargs in (
        ("excel", {"dialect": "excel"}),
        ("excel-tab", {"dialect": "excel-tab"}),
        ("unix", {"dialect": "unix"}),
        ("escapechar", {"dialect": "excel-tab", "quoting": csv.QUOTE_NONE, "escapechar": "\\"}),
        ("no-doublequote", {"dialect": "excel", "doublequote": False, "escapechar": "\\"}),
    ):
        suffix = "tsv" if "tab" in name or name == "escapechar" else "csv"
        with open(f"{out}/python-csv-{sheet}-{name}.{suffix}", "w", newline="", encoding="utf-8") as f:
            csv.writer(f, **kwargs).writerows(rows)
