// A workbook's numbers as text: in General, or as ISO 8601 dates and times
// where the cell's number format shows one. A workbook stores a date as
// the days since its epoch (1899-12-30, or 1904-01-01), the time of day as
// the fraction.
#ifndef TARVOC_CELL_NUMBERS_H_
#define TARVOC_CELL_NUMBERS_H_

#include <string>
#include <string_view>

// `text`, a number as a workbook stores it ("3.5", "1E-3"), in General:
// the shortest text that reads back to the same double (7, 3.5, 100000,
// 0.1; 1.5E+20 past fifteen digits). False where `text` is no number.
bool generalNumber(std::string_view text, std::string* out);

// What of a date and time a number format shows.
struct DateForm {
  bool date = false;
  bool time = false;
  bool seconds = false;
  bool any() const { return date || time; }
};

// The form of Excel's number format `id` with format code `code` (empty
// for a built-in one).
DateForm dateFormOf(unsigned id, std::string_view code);

// The serial `text` as 2024-03-01, 14:30 or 2024-03-01 14:30:05, as `form`
// shows it. False where `text` is no number or no date a sheet can show.
bool isoDate(std::string_view text, DateForm form, bool epoch1904, std::string* out);

#endif  // TARVOC_CELL_NUMBERS_H_
