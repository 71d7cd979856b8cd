// The word list's form: what tarvoc reads as entries, what it refuses, and
// the one form it writes lists in (the cleaned list, tarvoc-dump's output).
//
//   list      := line*                        bytes, no encoding assumed
//   line      := mark? text LF | mark? text   (the last line needs no LF)
//   mark      := EF BB BF                     UTF-8's, skipped on any line
//   text      := blank* field (TAB+ field)* blank*
//   entry     := field 1 (the word), field 2 (the translation), trimmed
//
// A blank is one of space, BEL, BS, FF, LF, CR, TAB and VT; a line that
// holds only blanks is no entry. A field is a run of bytes other than TAB.
// Refused, each before the next: a word table (whole, or cut short); a
// UTF-32 or UTF-16 byte order mark, or UTF-16 without one (its first line
// shows it); a NUL byte anywhere (no text holds one); a lone CR, one that a
// byte other than a blank follows before the next LF (lines that end in CR
// alone when such CRs are no fewer than the LFs, else a CR inside a line);
// text after a 0x1A end mark (the mark and blanks or further marks after it
// end the list quietly).
//
// Written:  line := mark? word TAB TAB TAB translation LF
// with a mark before a word that starts with one, and at the very start when
// the first bytes would not read as text. Entries whose fields hold a TAB,
// LF, CR, NUL or end mark, or start or end with a blank, cannot load back.
#ifndef TARVOC_LIST_FORMAT_H_
#define TARVOC_LIST_FORMAT_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "line_reader.h"
#include "text_fields.h"
#include "word_list.h"

// What separates the fields of a line: TAB alone.
inline constexpr std::string_view kFieldDelimiters = "\t";

// The byte order mark that `bytes` start with, as reading takes it: UTF-32
// for FF FE 00 00 and 00 00 FE FF, else UTF-16 for FF FE and FE FF, UTF-8
// for EF BB BF, or none.
enum class ByteOrderMark { kNone, kUtf8, kUtf16, kUtf32 };
ByteOrderMark byteOrderMarkOf(std::string_view bytes);

// True when `head`, the start of a file without a byte order mark, is
// plainly UTF-16 text: read as 16-bit units in one byte order, the first
// line of its first LineReader::kBlockBytes (up to its first LF byte) holds a TAB or LF
// unit, at least two of its bytes are NUL, and more of those stand on the
// side of the units' zero bytes than on the other. ASCII and Latin letters
// have their zero byte there; UTF-8 and single-byte text hold no NUL.
bool looksLikeUtf16(std::string_view head);
// ... and sets *littleEndian to the byte order it reads in.
bool looksLikeUtf16(std::string_view head, bool* littleEndian);

// True when `head`, the start of a file without a byte order mark, is
// plainly UTF-32 text: 32-bit units in one byte order (*littleEndian says
// which), each a character other than NUL, up to a TAB or LF unit in the
// first line, at least two of them.
bool looksLikeUtf32(std::string_view head, bool* littleEndian);

// Where the text of `rawLine`, a line as read without its LF, ends: after
// its last byte that is not blank. A CR before that is lone, a byte that is
// not blank following it on the line; lines of a list that end in CR alone
// read as one line full of them.
std::size_t loneCrEnd(std::string_view rawLine);

// True when lines that hold `loneCrs` lone CRs and end in `lineFeeds` LFs
// really end in CR alone, as classic Mac tools write them: some lone CR, and
// no fewer of them than LFs. A list of one line that ends in CR is fine.
inline bool hasCrLineEnds(std::size_t loneCrs, std::size_t lineFeeds) {
  return loneCrs > 0 && loneCrs >= lineFeeds;
}

// True when `text`, a whole list, has CR line ends as hasCrLineEnds says:
// its lone CRs counted line by line against its LFs.
bool hasCrLineEnds(std::string_view text);

// What loading a whole list found beyond its entries.
struct ReadFacts {
  bool nul = false;               // a NUL byte anywhere
  std::size_t loneCrs = 0;        // on lines with text
  std::size_t lineFeeds = 0;
  std::size_t firstLoneCrLine = 0;  // 0: none
  bool textAfterEndMark = false;
};

// Why tarvoc refuses a list, in the order the refusals are tried; kNone
// when it takes it.
enum class ListRefusal {
  kNone, kWordTable, kUtf16, kUtf32, kCannotRead, kNotText, kCrLineEnds, kCrInside, kTextAfterEndMark
};

// The document formats whose files office programs save, by the signature
// `head` starts with and the NUL in the header after it: a ZIP archive
// (.xlsx, .ods, .docx) or an OLE2 compound file (.xls, a password-protected
// .xlsx, .doc).
enum class Document { kNone, kZip, kOle2 };
Document documentOf(std::string_view head);

// True when `head` starts as a program does (ELF, or Windows' MZ), with the
// NUL in the header after the signature.
bool isProgram(std::string_view head);

// The refusal of a list that starts with `head`, its first block
// (`headIsWhole` when that is all of it), before any line is read: a word
// table, a workbook or other office document (kNotText), UTF-16 or UTF-32
// text, or kNone.
ListRefusal refusalAtOpen(std::string_view head, bool headIsWhole);

// Opens the list at `source` into *reader, as tarvoc and tarvoc-check both
// do. Returns why it did not open (LineReader::open's failure), else sets
// *refusal to its refusalAtOpen (kNone: its lines may be read).
Failure openList(const std::string& source, LineReader* reader, ListRefusal* refusal);

// The refusal of a list once it is read, `loaded` loadWordList's result: a
// read that failed, a NUL, CR line ends, a CR inside a line, text after an
// end mark, or kNone.
ListRefusal refusalOnceRead(const ReadFacts& facts, bool loaded);

// tarvoc's message for `refusal` of the list `source`, such as
// "error: word list is not text - lesson.xlsx"; `facts` give the line of a
// CR inside one.
std::string refusalMessage(ListRefusal refusal, const std::string& source, const ReadFacts& facts);

// Takes the next line of `reader` as the list's grammar has it: a line's
// byte order mark goes, and the line is trimmed after it. Sets *raw to the
// line as read without its mark, and *line to its text; false, as
// LineReader::nextLine, at the end of the lines. Counts the line's lone CRs
// into *facts.
bool nextListLine(LineReader* reader, std::string_view* raw, std::string_view* line, ReadFacts* facts);

// Once the lines are read, reads what follows an end mark, as far as it
// must be read to tell whether text follows the mark, into *facts, and
// whether any byte read was NUL.
void readAfterEndMark(LineReader* reader, ReadFacts* facts);

// Appends one entry per line that `reader` yields: field 1 of the line is
// the word and field 2 the translation, each trimmed of blanks. Calls
// `sawLine(raw, line)` with each entry's line as read, without its mark, and
// as trimmed, after the entry is added, while the reader still holds it.
// Sets *facts to what the list holds beyond its entries. Returns false when
// reading failed before the end of the input or the list is past
// WordList's limits; the entries read so far stay.
template <typename SawLine>
bool loadWordList(LineReader* reader, WordList* list, ReadFacts* facts, const SawLine& sawLine) {
  *facts = ReadFacts();
  std::string_view raw;
  std::string_view line;
  while (nextListLine(reader, &raw, &line, facts)) {
    const std::string_view word = getField(kFieldDelimiters, 1, line);
    // Field 2 of the line is field 1 of what follows field 1, so the line is
    // scanned once.
    const std::string_view rest =
        word.empty() ? std::string_view() : line.substr(static_cast<std::size_t>(word.data() + word.size() - line.data()));
    if (!list->add(trimBlanks(word), trimBlanks(getField(kFieldDelimiters, 1, rest)))) return false;
    sawLine(raw, line);
  }
  readAfterEndMark(reader, facts);
  return !reader->failed();
}

inline bool loadWordList(LineReader* reader, WordList* list, ReadFacts* facts) {
  return loadWordList(reader, list, facts, [](std::string_view, std::string_view) {});
}

// True when the entry (`word`, `translation`), written as a list line,
// loads back as this same entry: the word is not empty, and neither field
// holds a TAB, an LF, a CR, a NUL or an end mark, or starts or ends with a
// blank.
bool loadsBackAs(std::string_view word, std::string_view translation);

// Writes `list` as list lines, one entry each in list order, to `put` in
// pieces of about 64 KiB: a whole list that loads back as `list` where each
// entry loadsBackAs itself. LFs end the lines; a text stream makes them the
// platform's. Returns false, writing no more, as soon as `put` does.
bool writeListText(const WordList& list, const std::function<bool(std::string_view)>& put);

#endif  // TARVOC_LIST_FORMAT_H_
