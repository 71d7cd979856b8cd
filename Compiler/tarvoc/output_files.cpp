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
