#include "cell_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CellNumbersTest, GeneralIsTheShortestThatReadsBack) {
  static const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"7", "7"},           {"3.5", "3.5"},         {"100000", "100000"},   {"0.1", "0.1"},
      {"1E-3", "0.001"},    {"-0", "0"},            {"2.5000000000000000", "2.5"},
      {"0.30000000000000004", "0.30000000000000004"},  // a sum's double, not 0.3
      {"123456789012345", "123456789012345"},           {"1.5E+20", "1.5E+20"},
      {"1E-10", "1E-10"},   {" 42 ", "42"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(generalNumber(c.stored, &out)) << c.stored;
    EXPECT_EQ(c.shown, out) << c.stored;
  }
  std::string out;
  for (const char* notNumber : {"", "abc", "1,5", "inf", "nan", "1e999"}) {
    EXPECT_FALSE(generalNumber(notNumber, &out)) << notNumber;
  }
}

TEST(CellNumbersTest, DateFormsOfFormats) {
  static const struct {
    unsigned id;
    const char* code;
    bool date, time, seconds;
  } cases[] = {
      {0, "", false, false, false},         {14, "", true, false, false},
      {17, "", true, false, false},         {18, "", false, true, false},
      {21, "", false, true, true},          {22, "", true, true, false},
      {45, "", false, true, true},          {2, "", false, false, false},
      {164, "d\\.\\ mmmm\\ yyyy", true, false, false},
      {164, "[$-407]dd/mm/yy;@", true, false, false},
      {164, "hh:mm", false, true, false},   {164, "[h]:mm:ss", false, true, true},
      {164, "mmm", true, false, false},     {164, "0.00", false, false, false},
      {164, "\"day\" 0", false, false, false},  // quoted text is no date
      {164, "[Red]0.00", false, false, false},  {164, "#,##0 \"m\"", false, false, false},
      {164, "yyyy-mm-dd hh:mm:ss", true, true, true},
  };
  for (const auto& c : cases) {
    const DateForm form = dateFormOf(c.id, c.code);
    EXPECT_EQ(c.date, form.date) << c.id << " " << c.code;
    EXPECT_EQ(c.time, form.time) << c.id << " " << c.code;
    EXPECT_EQ(c.seconds, form.seconds) << c.id << " " << c.code;
  }
}

TEST(CellNumbersTest, SerialsAsIsoDates) {
  const DateForm date{true, false, false};
  const DateForm time{false, true, false};
  const DateForm both{true, true, true};
  static const struct {
    const char* serial;
    DateForm form;
    bool epoch1904;
    const char* iso;
  } cases[] = {
      {"45352", date, false, "2024-03-01"},
      {"43890", date, true, "2024-03-01"},
      {"1", date, false, "1900-01-01"},
      {"59", date, false, "1900-02-28"},
      {"60", date, false, "1900-02-29"},  // Excel's day that never was
      {"61", date, false, "1900-03-01"},
      {"0.6041666666666666", time, false, "14:30"},
      {"45352.5", both, false, "2024-03-01 12:00:00"},
      {"45352.99999999", date, false, "2024-03-02"},  // rounds to the next midnight
      {"2958465", date, false, "9999-12-31"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(isoDate(c.serial, c.form, c.epoch1904, &out)) << c.serial;
    EXPECT_EQ(c.iso, out) << c.serial;
  }
  std::string out;
  for (const char* bad : {"-1", "2958466", "x"}) EXPECT_FALSE(isoDate(bad, date, false, &out)) << bad;
}

}  // namespace
