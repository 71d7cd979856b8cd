// Writes the sheets (*.sheet.csv) as workbooks with SheetJS (npm xlsx:
// .xlsx with and without shared strings, .ods, .fods) and exceljs (.xlsx,
// one cell as rich text). Run by make_workbooks.sh: node workbooks.js OUT DIR
const fs = require('fs');
const XLSX = require('xlsx');
const ExcelJS = require('exceljs');

const [out, here] = process.argv.slice(2);
const sheets = ['clean', 'traps', 'world', 'lesson', 'column-b'];

function rowsOf(sheet) {
  const book = XLSX.read(fs.readFileSync(`${here}/${sheet}.sheet.csv`, 'utf8'), {type: 'string', raw: true});
  const rows = XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], {header: 1, raw: true, defval: ''});
  // A whole number is a number in the sheet, as a teacher types it.
  return rows.map((row) => row.map((cell) => (/^[0-9]+$/.test(cell) ? Number(cell) : cell)));
}

(async () => {
  for (const sheet of sheets) {
    const rows = rowsOf(sheet);
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), sheet);
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}.xlsx`, {bookSST: true});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}-no-sst.xlsx`, {bookSST: false});
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}.ods`);
    XLSX.writeFile(book, `${out}/sheetjs-${sheet}.fods`);

    const workbook = new ExcelJS.Workbook();
    const ws = workbook.addWorksheet(sheet);
    rows.forEach((row, r) => row.forEach((cell, c) => {
      if (cell === '') return;
      // The first word cell in runs, as a teacher makes one word bold.
      const rich = typeof cell === 'string' && cell.length > 1 && r === rows.findIndex((x) => typeof x[0] === 'string' && x[0].length > 1) && c === 0;
      ws.getCell(r + 1, c + 1).value = rich
        ? {richText: [{font: {bold: true}, text: cell.slice(0, 1)}, {text: cell.slice(1)}]}
        : cell;
    }));
    await workbook.xlsx.writeFile(`${out}/exceljs-${sheet}.xlsx`);
  }
})();
