"""Builds, byte for byte from ECMA-376 (ISO/IEC 29500), the .xlsx forms that
only Excel and Google Sheets write and no program here does: the strict
namespaces, element names with a prefix, a workbook whose first sheet is not
sheet1.xml, shared strings in rich runs with phonetic runs (furigana), the
escapes _xHHHH_, sparse rows and cells, a custom date format, the 1904 date
system. They are marked "built-" and are no program's output.
Run: python3 tests/exports/build_workbooks.py"""
import os
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
STRICT = "http://purl.oclc.org/ooxml/spreadsheetml/main"
STRICT_REL = "http://purl.oclc.org/ooxml/officeDocument/relationships"
TRANSITIONAL = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
TRANSITIONAL_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'

CONTENT_TYPES = HEAD + (
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/xl/workbook.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '<Override PartName="/xl/worksheets/sheet2.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '<Override PartName="/xl/sharedStrings.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
    '<Override PartName="/xl/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
    '</Types>')


def root_rels(rel):
    return HEAD + (f'<Relationships xmlns="{PACKAGE_REL}">'
                   f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>')


def workbook_rels(rel):
    # The sheet listed first in workbook.xml is sheet2.xml.
    return HEAD + (f'<Relationships xmlns="{PACKAGE_REL}">'
                   f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId3" Type="{rel}/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
                   f'<Relationship Id="rId4" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/>'
                   f'<Relationship Id="rId5" Type="{rel}/styles" Target="styles.xml"/>'
                   '</Relationships>')


def workbook(ns, rel, prefix, date1904):
    p = f"{prefix}:" if prefix else ""
    xmlns = f'xmlns:{prefix}="{ns}"' if prefix else f'xmlns="{ns}"'
    pr = f'<{p}workbookPr date1904="1"/>' if date1904 else f"<{p}workbookPr/>"
    return HEAD + (f'<{p}workbook {xmlns} xmlns:r="{rel}">{pr}<{p}sheets>'
                   f'<{p}sheet name="Vokabeln" sheetId="2" r:id="rId3"/>'
                   f'<{p}sheet name="Notizen" sheetId="1" r:id="rId1"/>'
                   f'</{p}sheets></{p}workbook>')


def strings(ns):
    items = [
        "<si><t>Wort</t></si>",
        "<si><t>Übersetzung</t></si>",
        # Tokyo with its reading in furigana, which is no part of the text.
        '<si><t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh><phoneticPr fontId="1"/></si>',
        '<si><r><t xml:space="preserve">le </t></r><r><rPr><b/><sz val="11"/></rPr><t>chat</t></r></si>',
        "<si><t>zwei_x000D__x000A_Zeilen</t></si>",
        "<si><t>file_x005F_x000D_name</t></si>",
        "<si><t>Tab_x0009_Stopp</t></si>",
        "<si><t>Datum</t></si>",
        "<si><t>nur Notizen</t></si>",
        "<si><t>&lt;Zahl&gt; &amp; &#x263A;</t></si>",
    ]
    return HEAD + (f'<sst xmlns="{ns}" count="{len(items)}" uniqueCount="{len(items)}">'
                   + "".join(items) + "</sst>")


def styles(ns):
    return HEAD + (f'<styleSheet xmlns="{ns}"><numFmts count="1">'
                   '<numFmt numFmtId="164" formatCode="d\\.\\ mmmm\\ yyyy"/></numFmts>'
                   '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs>'
                   '</styleSheet>')


def vocabulary(ns, prefix, date_serial):
    p = f"{prefix}:" if prefix else ""
    xmlns = f'xmlns:{prefix}="{ns}"' if prefix else f'xmlns="{ns}"'
    rows = [
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>',
        '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" t="inlineStr"><is><t>Tokio</t></is></c></row>',
        # Row 3 is left out, as empty rows are; so is a cell without value.
        '<row r="4"><c r="A4" t="s"><v>3</v></c><c r="B4" t="inlineStr"><is><r><t>die </t></r>'
        '<r><rPr><i/></rPr><t>Katze</t></r></is></c><c r="D4" s="0"/></row>',
        '<row r="5"><c r="A5" t="s"><v>4</v></c><c r="B5" t="inlineStr"><is><t>two lines</t></is></c></row>',
        '<row r="6"><c r="A6" t="s"><v>5</v></c><c r="B6" t="inlineStr"><is><t>Dateiname</t></is></c></row>',
        '<row r="7"><c r="A7" t="s"><v>6</v></c><c r="B7" t="str"><f>LOWER("TABULATOR")</f><v>tabulator</v></c></row>',
        f'<row r="8"><c r="A8" t="s"><v>7</v></c><c r="B8" s="1"><v>{date_serial}</v></c></row>',
        '<row r="9"><c r="A9" t="s"><v>9</v></c><c r="B9"><v>1E-3</v></c></row>',
    ]
    return HEAD + (f'<{p}worksheet {xmlns}><{p}sheetData>'
                   + "".join(rows).replace("<", f"<{p}").replace(f"<{p}/", f"</{p}")
                   + f'</{p}sheetData></{p}worksheet>')


def notes(ns):
    return HEAD + (f'<worksheet xmlns="{ns}"><sheetData>'
                   '<row r="1"><c r="A1" t="s"><v>8</v></c></row></sheetData></worksheet>')


def build(name, ns, rel, prefix, date1904, serial):
    with zipfile.ZipFile(os.path.join(here, "workbooks", name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in [
            ("[Content_Types].xml", CONTENT_TYPES),
            ("_rels/.rels", root_rels(rel if ns == STRICT else TRANSITIONAL_REL)),
            ("xl/workbook.xml", workbook(ns, rel, prefix, date1904)),
            ("xl/_rels/workbook.xml.rels", workbook_rels(rel)),
            ("xl/worksheets/sheet1.xml", notes(ns)),
            ("xl/worksheets/sheet2.xml", vocabulary(ns, prefix, serial)),
            ("xl/sharedStrings.xml", strings(ns)),
            ("xl/styles.xml", styles(ns)),
        ]:
            info = zipfile.ZipInfo(part, (2024, 3, 1, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))


# 2024-03-01 is day 45352 since 1899-12-30, and day 43890 since 1904-01-01.
build("built-excel-strict.xlsx", STRICT, STRICT_REL, "x", False, 45352)
build("built-excel-transitional-1904.xlsx", TRANSITIONAL, TRANSITIONAL_REL, "", True, 43890)
