#include "cell_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

bool parseNumber(std::string_view text, double* value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(*value);
}

// Days since 1970-01-01 as a civil date (Howard Hinnant's days_from_civil,
// inverted).
void civilOf(long long days, long long* y, unsigned* m, unsigned* d) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

}  // namespace

bool generalNumber(std::string_view text, std::string* out) {
  double value = 0;
  if (!parseNumber(text, &value)) return false;
  if (value == 0) value = 0;  // no "-0"
  char buffer[400];
  const double size = std::fabs(value);
  const bool fixed = size == 0 || (size >= 1e-9 && size < 1e15);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  out->assign(buffer, result.ptr);
  // As a sheet shows it: 1.5E+20, 1E-10.
  for (char& c : *out) {
    if (c == 'e') c = 'E';
  }
  return true;
}

DateForm dateFormOf(unsigned id, std::string_view code) {
  DateForm form;
  if (code.empty()) {
    // Excel's built-in formats: dates, times, both; 27-36 and 50-58 are
    // East Asian dates.
    form.date = (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
    form.time = (id >= 18 && id <= 22) || (id >= 45 && id <= 47);
    form.seconds = id == 19 || id == 21 || (id >= 45 && id <= 47);
    return form;
  }
  // Quoted text, escaped characters and [colours] or [$-locales] are no
  // part of a date; [h], [mm] and [ss] count elapsed time.
  bool minutes = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = static_cast<char>(code[i] | 0x20);
    if (code[i] == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
      ++i;
    } else if (code[i] == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      const char first = static_cast<char>(code[i + 1] | 0x20);
      if (first == 'h' || first == 'm' || first == 's') form.time = true;
      if (first == 's') form.seconds = true;
      i = close;
    } else if (code[i] == ';') {
      break;  // the other sections are for negatives and text
    } else if (c == 'y' || c == 'd') {
      form.date = true;
    } else if (c == 'h') {
      form.time = true;
    } else if (c == 's') {
      form.time = form.seconds = true;
    } else if (c == 'm') {
      minutes = true;
    }
  }
  // An m with neither a date nor a time around it is the month (mmm yy
  // has a y; "mmmm" alone is a month's name).
  if (minutes && !form.time) form.date = true;
  return form;
}

bool isoDate(std::string_view text, DateForm form, bool epoch1904, std::string* out) {
  double serial = 0;
  if (!parseNumber(text, &serial) || serial < 0 || serial >= 2958466) return false;  // to 9999-12-31
  long long seconds = std::llround(serial * 86400.0);
  long long days = seconds / 86400;
  seconds %= 86400;
  char buffer[40];
  std::string date;
  if (form.date) {
    if (!epoch1904 && days == 60) {
      // Excel's day that never was, kept as it shows it.
      date = "1900-02-29";
    } else {
      // Excel counts 1900 as a leap year: before its 29 February the epoch
      // is a day later.
      if (!epoch1904 && days < 60) ++days;
      const long long fromUnix = days + (epoch1904 ? -24107 : -25569);
      long long y;
      unsigned m, d;
      civilOf(fromUnix, &y, &m, &d);
      std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", y, m, d);
      date = buffer;
    }
  }
  std::string time;
  if (form.time) {
    const long long h = seconds / 3600, mi = seconds / 60 % 60, s = seconds % 60;
    if (form.seconds) {
      std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", h, mi, s);
    } else {
      std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", h, mi);
    }
    time = buffer;
  }
  *out = date.empty() ? time : time.empty() ? date : date + " " + time;
  return form.any();
}
