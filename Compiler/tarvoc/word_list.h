// The loaded vocabulary and the rule that turns word list lines into entries.
#ifndef TARVOC_WORD_LIST_H_
#define TARVOC_WORD_LIST_H_

#include <string>
#include <vector>

class LineReader;

// Entry i is (words[i], translations[i]); both sequences always have the same
// length. Loaded words are never empty, so an empty word marks an entry that
// duplicate resolution dropped.
struct WordList {
  std::vector<std::string> words;
  std::vector<std::string> translations;
};

// Appends one entry per line that `reader` yields: the first TAB-separated
// field is the word, the second the translation (empty when missing), each
// trimmed of blanks; further fields are ignored. Returns false when reading
// failed before the end of the input; the entries read so far stay.
bool loadWordList(LineReader* reader, WordList* list);

// Appends `list` in word list form, which loads back to the same entries:
// per entry the word, three TABs, the translation and an LF.
void appendWordListText(const WordList& list, std::string* dst);

#endif  // TARVOC_WORD_LIST_H_
