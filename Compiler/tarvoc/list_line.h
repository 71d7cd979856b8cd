// What a line of a word list is, beyond its fields: the CRs that make it
// several lines, the 0x1A mark that ends a list, and the one form that the
// cleaned list and tarvoc-dump write, which loads back as the same entry.
#ifndef TARVOC_LIST_LINE_H_
#define TARVOC_LIST_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "word_list.h"

// The number of lone CRs in `rawLine`, a line as read, without its LF: a CR
// is lone when a byte that is not blank follows it on the line. Lines of a
// list that end in CR alone read as one line full of them.
std::size_t loneCrsIn(std::string_view rawLine);

// True when lines that hold `loneCrs` lone CRs and end in `lineFeeds` LFs
// really end in CR alone, as classic Mac tools write them: some lone CR, and
// no fewer of them than LFs. A list of one line that ends in CR is fine.
inline bool hasCrLineEnds(std::size_t loneCrs, std::size_t lineFeeds) {
  return loneCrs > 0 && loneCrs >= lineFeeds;
}

// The end-of-file mark that DOS editors write, and copy /b leaves between
// joined files.
inline constexpr char kEndMark = '\x1a';

// True when `bytes`, all that follows an end mark, is nothing but blanks and
// further marks: the mark then ends the list quietly. Anything else after
// it is text that a list must not lose.
bool onlyEndMarkTail(std::string_view bytes);

// True when the entry (`word`, `translation`), written as a list line,
// loads back as this same entry: the word is not empty, and neither field
// holds a TAB, an LF or an end mark, or starts or ends with a blank.
bool loadsBackAs(std::string_view word, std::string_view translation);

// Appends entry i of `list` as a list line: the word, three TABs, the
// translation and an LF.
void appendWordListLine(const WordList& list, std::size_t i, std::string* out);

// Puts a UTF-8 byte order mark before `text`, the start of a list that
// appendWordListLine wrote (its first 64 KiB or more, or all of it), when
// reading would otherwise not take its first bytes for text: they start
// like a byte order mark (UTF-8, UTF-16 or UTF-32) or look like UTF-16.
// Reading skips that mark and keeps the first word whole.
void markAsUtf8IfNeeded(std::string* text);

// Appends every entry of `list` as list lines, marked as needed: a whole
// list that loads back as `list`. `out` starts empty.
void appendWordListText(const WordList& list, std::string* out);

#endif  // TARVOC_LIST_LINE_H_
