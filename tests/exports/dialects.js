// Writes the sheets (*.sheet.csv) as the npm packages export them: SheetJS
// (xlsx 0.18.5: csv with its byte order mark, Unicode Text, '|' fields,
// CR LF rows, strip, prn: fixed width), exceljs 4.4.0 (csv), papaparse 5, csv-stringify
// 6 (backslash escapes, windows record delimiters), d3-dsv 3. Run by
// make_dialects.sh: node dialects.js OUT DIR
const fs = require('fs');
const XLSX = require('xlsx');
const ExcelJS = require('exceljs');
const Papa = require('papaparse');
const {stringify} = require('csv-stringify/sync');
const d3 = require('d3-dsv');

const [out, here] = process.argv.slice(2);

function rowsOf(sheet) {
  const book = XLSX.read(fs.readFileSync(`${here}/${sheet}.sheet.csv`, 'utf8'), {type: 'string', raw: true});
  return XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], {header: 1, raw: true, defval: ''});
}

(async () => {
  for (const sheet of ['clean', 'traps']) {
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rowsOf(sheet)), sheet);
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-prn.txt`, {bookType: 'prn'});
  }
  for (const sheet of ['traps', 'world']) {
    const rows = rowsOf(sheet);
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), sheet);
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}.csv`, {bookType: 'csv'});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-unicode.txt`, {bookType: 'txt'});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-pipe.txt`, {bookType: 'csv', FS: '|'});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-crlf.tsv`, {bookType: 'csv', FS: '\t', RS: '\r\n'});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-strip.csv`, {bookType: 'csv', strip: true});

    const workbook = new ExcelJS.Workbook();
    const ws = workbook.addWorksheet(sheet);
    rows.forEach((row) => ws.addRow(row.map((c) => (c === '' ? null : c))));
    await workbook.csv.writeFile(`${out}/exceljs-${sheet}.csv`);

    fs.writeFileSync(`${out}/papaparse-${sheet}.csv`, Papa.unparse(rows));
    fs.writeFileSync(`${out}/papaparse-${sheet}-tab.tsv`, Papa.unparse(rows, {delimiter: '\t'}));
    fs.writeFileSync(`${out}/csv-stringify-${sheet}-escape.csv`, stringify(rows, {quoted: true, escape: '\\'}));
    fs.writeFileSync(`${out}/csv-stringify-${sheet}-windows.tsv`,
                     stringify(rows, {delimiter: '\t', record_delimiter: 'windows'}));
    fs.writeFileSync(`${out}/d3-dsv-${sheet}.tsv`, d3.tsvFormatRows(rows));
    fs.writeFileSync(`${out}/d3-dsv-${sheet}.csv`, d3.csvFormatRows(rows));
  }
})();
