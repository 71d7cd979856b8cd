// tarvoc-dump's work: a table file read and checked whole, and what keeps
// its dump, the table written back out as list text, from compiling back.
#ifndef TARVOC_TABLE_DUMP_H_
#define TARVOC_TABLE_DUMP_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "word_list.h"

// Reads the file at `path` into *bytes, but never more than a table holds:
// endless or huge input (/dev/zero, a sparse file) is refused at once. Fails
// as platform::openToRead does, as kCannotRead when reading fails part way,
// and as a corrupt table "larger than 65535 bytes".
Failure readTableFile(const std::string& path, std::string* bytes);

// Decodes `bytes` into *list as readWordTable does, but a file that begins
// as a table and holds less than its index claims is "cut short: M bytes of
// N", and other bytes with a TAB and line ends are "this is a word list, not
// a table".
Failure decodeTable(std::string_view bytes, WordList* list);

// What keeps the dump of `list` from compiling back to its table: the
// entries, counted from 1, that no list line can hold, and whether the dump
// as a whole has CR line ends.
struct DumpFaults {
  std::vector<std::size_t> unwritable;
  bool crLineEnds = false;
};
DumpFaults dumpFaults(const WordList& list);

#endif  // TARVOC_TABLE_DUMP_H_
