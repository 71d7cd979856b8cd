// Finds repeated words: drops exact repeats and reports conflicting ones.
#ifndef TARVOC_DUPLICATES_H_
#define TARVOC_DUPLICATES_H_

#include <cstdint>
#include <vector>

#include "report.h"
#include "word_list.h"

// Compares every entry with every other one, outer entry j and inner entry i
// in index order, and for each pair with the same word: when the
// translations are equal too, writes "warning: duplicate string - " and the
// word to `out` and drops entry i (empties its word and translation);
// otherwise writes "error: duplicate string - " and the word and keeps both.
// A dropped entry takes no further part. Returns true when any entry was
// dropped. Runs in time linear in the list, as hashing goes, plus the lines
// written.
bool resolveDuplicates(WordList* list, Report* out);

// Sets, for each entry i, (*sameWord)[i] to the first entry with the same
// word and (*samePair)[i] to the first with the same word and translation:
// i itself when it is the first. resolveDuplicates keeps exactly the entries
// that are their own first pair. Dropped entries count as words of their own.
void findFirstOccurrences(const WordList& list, std::vector<std::uint32_t>* sameWord,
                          std::vector<std::uint32_t>* samePair);

// Removes the dropped entries, keeping the order of the others.
void compactWordList(WordList* list);

#endif  // TARVOC_DUPLICATES_H_
