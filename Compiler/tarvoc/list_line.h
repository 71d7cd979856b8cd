// What the bytes of a word list are, beyond its fields: the byte order
// marks and UTF-16 that start a file that is no list, the CRs that make a
// line several lines, the 0x1A mark that ends a list, and the one form that
// the cleaned list and tarvoc-dump write, which loads back as the same
// entry.
#ifndef TARVOC_LIST_LINE_H_
#define TARVOC_LIST_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>

// How much of a file's start tells what it is: the reader's first block,
// so that a writer can ask what the reader will.
inline constexpr std::size_t kHeadBytes = 1 << 16;

// The byte order mark that `bytes` start with, as reading takes it: UTF-32
// for FF FE 00 00 and 00 00 FE FF, else UTF-16 for FF FE and FE FF, UTF-8
// for EF BB BF, or none.
enum class ByteOrderMark { kNone, kUtf8, kUtf16, kUtf32 };
ByteOrderMark byteOrderMarkOf(std::string_view bytes);

// True when `head`, the start of a file without a byte order mark, is
// plainly UTF-16 text: read as 16-bit units in one byte order, the first
// line of its first kHeadBytes (up to its first LF byte) holds a TAB or LF
// unit, at least two of its bytes are NUL, and more of those stand on the
// side of the units' zero bytes than on the other. ASCII and Latin letters
// have their zero byte there; UTF-8 and single-byte text have no NUL beside
// a TAB or LF.
bool looksLikeUtf16(std::string_view head);

// Where the text of `rawLine`, a line as read without its LF, ends: after
// its last byte that is not blank. A CR before that is lone, a byte that is
// not blank following it on the line; lines of a list that end in CR alone
// read as one line full of them.
std::size_t loneCrEnd(std::string_view rawLine);

// The number of lone CRs in `rawLine`.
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
// holds a TAB, an LF, a CR, a NUL or an end mark, or starts or ends with a
// blank.
bool loadsBackAs(std::string_view word, std::string_view translation);

// Appends the entry (`word`, `translation`) as a list line: the word, three
// TABs, the translation and an LF; before a word that starts with a UTF-8
// byte order mark, one more, which reading takes off.
void appendListLine(std::string_view word, std::string_view translation, std::string* out);

// Puts a UTF-8 byte order mark before `text`, the start of a list that
// appendListLine wrote (its first 64 KiB or more, or all of it), when
// reading would otherwise not take its first bytes for text: they start
// like a byte order mark of UTF-16 or UTF-32 or look like UTF-16.
// Reading skips that mark and keeps the first word whole.
void markAsUtf8IfNeeded(std::string* text);

#endif  // TARVOC_LIST_LINE_H_
