#include "compiler.h"

#include "duplicates.h"
#include "word_table.h"

void printUsage(std::ostream& out) {
  out << "Tarvo midlet compiler. Version 1.1\n"
      << "Usage:\n"
      << "  tarvoc <words.txt>\n";
}

bool openWordList(const std::string& source, LineReader* reader,
                  std::ostream& out) {
  if (reader->open(source)) return true;
  out << "  can't open file: " << source << std::endl;
  return false;
}

bool readWordList(const std::string& source, LineReader* reader,
                  WordList* list, std::ostream& out) {
  if (!loadWordList(reader, list)) {
    out << "error: can't read file - " << source << std::endl;
    return false;
  }
  out << "total " << list->words.size() << " words in file " << source
      << std::endl;
  return true;
}

bool removeDuplicates(const std::string& source, WordList* list,
                      std::ostream& out) {
  if (!resolveDuplicates(list, out)) return true;
  compactWordList(list);
  if (writeCleanedList(*list, source)) return true;
  out << "error: can't write file - " << cleanedListName(source) << std::endl;
  return false;
}

bool compileWordTable(const WordList& list, std::ostream& out) {
  bool fits = true;
  for (const std::string& word : list.words) {
    if (word.size() > kMaxWordBytes) {
      out << "error: word too long - " << word << std::endl;
      fits = false;
    }
  }
  const std::uint64_t size = wordTableSize(list);
  if (size > kMaxTableBytes) {
    out << "error: word table too large - " << size << " bytes, limit "
        << kMaxTableBytes << std::endl;
    fits = false;
  }
  if (!fits) return false;
  if (writeWordTable(list)) return true;
  out << "error: can't write file - words.bin" << std::endl;
  return false;
}
