// tarvoc's two output files, where each goes, and writing each whole; and
// tarvoc-import's list, written whole the same way.
#ifndef TARVOC_OUTPUT_FILES_H_
#define TARVOC_OUTPUT_FILES_H_

#include <string>
#include <string_view>

#include "failure.h"
#include "word_list.h"

// The table's one name, in the current directory.
inline constexpr char kWordTableName[] = "words.bin";

// The name of the cleaned copy of the word list at `source`: the file-name
// part gets the prefix "noduplicates_"; the directory part (up to the last
// '/', or on Windows also '\' or a drive such as "C:") stays as written.
std::string cleanedListName(const std::string& source);

// Writes `bytes` whole to the file `path`, in text mode or binary: the
// file is replaced only once every byte is written and flushed. Fails when
// it could not be; the file then stays exactly as it was.
Failure writeWholeFile(const std::string& path, std::string_view bytes, bool textMode);

// Writes the table for `list` to kWordTableName in the current directory.
// Fails when it could not be completely written; the file then stays
// exactly as it was.
Failure writeWordTable(const WordList& list);

// Writes `list` as a word list to cleanedListName(source), in text mode:
// one entry a line, word, three TABs, translation, the platform's line end.
// Fails as writeWordTable does.
Failure writeCleanedList(const WordList& list, const std::string& source);

// The file a workbook's sheet `name` is written to in a folder, `name`
// made safe for both Windows' and POSIX file systems: no character that
// either refuses (\\ / : * ? " < > | and controls become '_'), no dot or
// space at the end, no device name (CON, NUL, COM1, ...), with ".txt".
std::string sheetFileName(std::string_view name);

#endif  // TARVOC_OUTPUT_FILES_H_
