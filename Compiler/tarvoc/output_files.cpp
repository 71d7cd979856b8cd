#include "output_files.h"

#include <cstdio>
#include <string_view>

#include "atomic_file.h"
#include "list_format.h"
#include "platform.h"
#include "word_table.h"

std::string cleanedListName(const std::string& source) {
  const std::size_t nameStart = platform::nameStart(source);
  return source.substr(0, nameStart) + "noduplicates_" + source.substr(nameStart);
}

Failure writeWholeFile(const std::string& path, std::string_view bytes, bool textMode) {
  AtomicFile file;
  const Failure created = file.create(path, textMode);
  if (!created.ok()) return created;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) file.noteWriteError();
  return file.commit();
}

Failure writeWordTable(const WordList& list) {
  std::string table;
  encodeWordTable(list, &table);
  return writeWholeFile(kWordTableName, table, false);
}

Failure writeCleanedList(const WordList& list, const std::string& source) {
  AtomicFile file;
  const Failure created = file.create(cleanedListName(source), true);
  if (!created.ok()) return created;
  std::FILE* stream = file.stream();
  if (!writeListText(list, [stream](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), stream) == piece.size();
      })) {
    file.noteWriteError();
  }
  return file.commit();
}

std::string sheetFileName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    const bool refused = static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    safe.push_back(refused ? '_' : c);
  }
  while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
  if (safe.empty()) safe = "sheet";
  // Windows opens a device for these names, whatever follows a dot.
  std::string stem = safe.substr(0, safe.find('.'));
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  bool device = false;
  for (const char* d : kDevices) device = device || stem == d;
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
      stem[3] <= '9') {
    device = true;
  }
  if (device) safe.insert(0, "_");
  return safe + ".txt";
}
