#include "test_support.h"

#include "list_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

WordList makeList(const PlainEntries& entries) {
  WordList list;
  for (const auto& e : entries) {
    list.add(e.first, e.second);
    // An empty word marks a dropped entry. It is added first and then dropped, so that later
    // entries keep their positions.
    if (e.first.empty()) list.drop(list.size() - 1);
  }
  return list;
}

PlainEntries entriesOf(const WordList& list) {
  PlainEntries entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    entries.emplace_back(list.word(i), list.translation(i));
  }
  return entries;
}

namespace {

// Removes the run's directory when the tests end.
struct TempDirectory {
  TempDirectory() {
    // A random name keeps test runs at the same time out of each other's files.
    std::random_device seed;
    path = fs::temp_directory_path() / ("tarvoc-test-" + std::to_string(seed()));
    fs::create_directories(path);
  }
  ~TempDirectory() {
    // With an error code remove_all reports a failure without throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

}  // namespace

std::string tempPath(const std::string& name) {
  // Made at the first call and shared by all later ones, so the same name gives the same path and
  // a later writeFile() replaces the contents.
  static TempDirectory directory;
  return (directory.path / name).string();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool openText(const std::string& text, LineReader* reader, const std::string& name) {
  const std::string path = tempPath(name);
  writeFile(path, text);
  return reader->open(path).ok();
}

PlainEntries loadText(const std::string& text) {
  LineReader reader;
  EXPECT_TRUE(openText(text, &reader));
  WordList list;
  ReadFacts facts;
  EXPECT_TRUE(loadWordList(&reader, &list, &facts));
  return entriesOf(list);
}

ListRefusal compileText(const std::string& text, WordList* list) {
  LineReader reader;
  EXPECT_TRUE(openText(text, &reader));
  const ListRefusal atOpen = refusalAtOpen(reader.head(), reader.headIsWhole());
  if (atOpen != ListRefusal::kNone) return atOpen;
  ReadFacts facts;
  const bool loaded = loadWordList(&reader, list, &facts);
  return refusalOnceRead(facts, loaded);
}

std::string listText(const WordList& list) {
  std::string text;
  writeListText(list, [&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

CapturedStream::CapturedStream() : file_(std::tmpfile()) {
  if (file_ == nullptr) std::abort();
}

CapturedStream::~CapturedStream() { std::fclose(file_); }

std::string CapturedStream::text() const {
  std::fflush(file_);
  std::rewind(file_);
  std::string bytes;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file_)) > 0;) bytes.append(block, got);
  // Back to the end, so that output after this call is appended.
  std::fseek(file_, 0, SEEK_END);
#ifdef _WIN32
  std::string lf;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR right before an LF goes: "a\r\nb\r" becomes "a\nb\r".
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) lf += bytes[i];
  }
  return lf;
#else
  return bytes;
#endif
}

std::string checkText(const std::string& text, CheckResult* result) {
  LineReader reader;
  EXPECT_TRUE(openText(text, &reader, "l.txt"));
  CapturedStream stream;
  Report out(stream.stream());
  // The bare name, not the temporary path with its random part, so that expected messages can be
  // fixed texts.
  const CheckResult found = checkWordList("l.txt", &reader, &out);
  // Must come before text(), which sees only what has left the Report's buffer.
  EXPECT_TRUE(out.flush());
  if (result != nullptr) *result = found;
  return stream.text();
}

std::string findingsOf(const std::string& text) {
  const std::string out = checkText(text);
  // Cuts at the last "l.txt: ". Without one, rfind() gives npos and the whole output is returned.
  return out.substr(0, out.rfind("l.txt: "));
}
