#include "zip_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "test_zip.h"

namespace {

const std::string kZips = std::string(TARVOC_EXPORTS_DIR) + "/../zips/";

// Real ZIPs from several writers (tests/zips/make.sh), each read to the
// bytes it was made from.
TEST(ZipArchiveTest, ReadsWhatRealWritersWrite) {
  const std::string words = readFile(kZips + "words.txt");
  const std::string notes = readFile(kZips + "notes.txt");
  ASSERT_FALSE(words.empty());
  static const struct {
    const char* file;
    const char* part;
  } cases[] = {
      {"infozip-deflated.zip", "words.txt"}, {"infozip-deflated.zip", "notes.txt"},
      {"infozip-stored.zip", "notes.txt"},   {"infozip-streamed.zip", "-"},
      {"infozip-zip64.zip", "notes.txt"},    {"python-comment.zip", "notes.txt"},
      {"python-streamed.zip", "words.txt"},  {"python-streamed.zip", "notes.txt"},
  };
  for (const auto& c : cases) {
    const std::string bytes = readFile(kZips + c.file);
    const ZipArchive zip(bytes);
    ASSERT_TRUE(zip.trouble().ok()) << c.file << ": " << zip.trouble().what;
    std::string part;
    const ZipTrouble read = zip.read(c.part, &part);
    EXPECT_TRUE(read.ok()) << c.file << " " << c.part << ": " << read.what;
    EXPECT_EQ(std::string(c.part) == "notes.txt" ? notes : words, part) << c.file << " " << c.part;
  }
}

// Every cut of an archive, and every byte of it changed, is read as
// damaged or, where the change misses what is read, as it was: never more.
TEST(ZipArchiveTest, DamageIsFoundNeverReadPast) {
  const std::string bytes = readFile(kZips + "infozip-deflated.zip");
  const std::string notes = readFile(kZips + "notes.txt");
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::string cut = bytes.substr(0, size);
    const ZipArchive zip(cut);
    std::string part;
    EXPECT_FALSE(zip.trouble().ok() && zip.read("notes.txt", &part).ok()) << "cut to " << size;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x5a);
    const ZipArchive zip(changed);
    std::string part;
    if (zip.trouble().ok() && zip.read("notes.txt", &part).ok()) {
      EXPECT_EQ(notes, part) << "byte " << at;
    }
  }
}

TEST(ZipArchiveTest, WhatEachTroubleSays) {
  std::string stored = zipOf({{"a.xml", "<a/>", false}});
  stored[30 + 5] = 'b';  // the data, so that its CRC fails
  static const struct {
    const char* name;
    std::string bytes;
    ZipTrouble::Kind kind;
    const char* what;
  } cases[] = {
      {"empty", "", ZipTrouble::kDamaged, "the file is cut short"},
      {"no end", std::string("PK\x03\x04", 4) + std::string(40, 'x'), ZipTrouble::kDamaged,
       "the file is cut short (no end of its ZIP directory)"},
      // A ZIP64 locator in a file too short for the record it points to,
      // at 1,000.
      {"zip64",
       std::string("PK\x06\x07\0\0\0\0\xe8\x03", 10) + std::string(10, '\0') + std::string("PK\x05\x06", 4) +
           std::string(18, '\0'),
       ZipTrouble::kDamaged, "its ZIP64 directory record is missing"},
      {"crc", stored, ZipTrouble::kDamaged, "a.xml fails its CRC check"},
      {"missing", zipOf({{"b.xml", "<b/>"}}), ZipTrouble::kDamaged, "a.xml is missing"},
      // It says it inflates to less than it does: inflating stops there.
      {"lying", zipOf({{"a.xml", std::string(5000, 'a'), true, 100}}), ZipTrouble::kDamaged,
       "a.xml does not inflate to its size"},
      {"large", zipOf({{"a.xml", "<a/>", true, ZipArchive::kMaxPartBytes + 1}}), ZipTrouble::kTooLarge,
       "a.xml would inflate to 67108865 bytes"},
  };
  for (const auto& c : cases) {
    const ZipArchive zip(c.bytes);
    std::string part;
    const ZipTrouble trouble = zip.trouble().ok() ? zip.read("a.xml", &part) : zip.trouble();
    EXPECT_EQ(c.kind, trouble.kind) << c.name;
    EXPECT_EQ(c.what, trouble.what) << c.name;
    EXPECT_TRUE(part.empty()) << c.name;
  }
}

// A bomb is refused by its sizes before any of it is inflated: the true
// size past the bound, or a size past 200 times the packed one.
TEST(ZipArchiveTest, BombsAreRefusedBeforeInflating) {
  const std::string packed = deflatedZeros(ZipArchive::kRatioFrom * 2);
  ASSERT_GT(ZipArchive::kRatioFrom * 2 / ZipArchive::kMaxRatio, packed.size());
  TestPart bomb{"sheet.xml", "", true, ZipArchive::kRatioFrom * 2, packed};
  const std::string bytes = zipOf({bomb});
  const ZipArchive zip(bytes);
  std::string part;
  const ZipTrouble read = zip.read("sheet.xml", &part);
  EXPECT_EQ(ZipTrouble::kTooLarge, read.kind) << read.what;
  EXPECT_TRUE(part.empty());
  // Below the ratio's threshold the same packing is read.
  const std::string small = deflatedZeros(ZipArchive::kRatioFrom);
  TestPart fine{"sheet.xml", std::string(ZipArchive::kRatioFrom, '\0'), true, 0, small};
  const std::string fineBytes = zipOf({fine});
  const ZipArchive ok(fineBytes);
  EXPECT_TRUE(ok.read("sheet.xml", &part).ok());
  EXPECT_EQ(ZipArchive::kRatioFrom, part.size());
}

}  // namespace
