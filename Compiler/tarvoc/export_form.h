// What a spreadsheet's or flashcard app's export holds beyond its cells:
// its encoding, its delimiter, its quoting, its header and app lines, its
// markup and escapes. tarvoc-import reads exports by these rules and
// tarvoc-check's traps name them, so the two never disagree.
//
//   export    := mark? row*                  mark: UTF-8, UTF-16 or UTF-32
//   row       := cell (DELIM cell)* (CR? LF | end)
//   cell      := blank* '"' (byte other than '"' | '""')* '"' blank*
//              | byte other than DELIM, CR, LF*
//   DELIM     := TAB | ',' | ';'              the same in every row
//
// A quoted cell's doubled quote is one quote; it may hold delimiters and
// line breaks. A quote that does not start a cell is text, and so is a quote
// that opens a cell which does not close before its delimiter or row end.
#ifndef TARVOC_EXPORT_FORM_H_
#define TARVOC_EXPORT_FORM_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// True when `text` is valid UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The code pages that an export may be read in, by the names the user
// gives (windows-1252, koi8-r, ...), lowercase.
extern const char* const kCodePageNames[];
extern const std::size_t kCodePageCount;

// `name` as one of kCodePageNames, compared without regard to ASCII case;
// nullptr when it is none of them.
const char* codePageNamed(std::string_view name);

// An export's bytes as UTF-8 text, and what they were read as.
struct DecodedExport {
  std::string text;
  // "UTF-8", "UTF-16 LE (its byte order mark)", "Windows-1252 (not
  // UTF-8)", ... for the report.
  std::string readAs;
  bool ok = true;  // false: the code page is unknown to this system
};

// Reads `bytes`: a byte order mark decides, then UTF-16 as tarvoc knows it
// without one; then `codePage` when one is named (one of kCodePageNames),
// else UTF-8 when the bytes are valid UTF-8, else Windows-1252. Bytes that
// a code page leaves undefined or maps to C1 controls, and UTF-16 or UTF-32
// that is not valid, become U+FFFD. Not ok, with no text, when this system
// has no converter for the code page.
DecodedExport decodeExport(std::string_view bytes, const char* codePage);

// `bytes` read in `codePage` (one of kCodePageNames) as UTF-8, as
// decodeExport reads them; empty when the system has no converter for it.
std::string fromCodePage(std::string_view bytes, const char* codePage);

// The delimiter of a list whose `lines` lines hold, outside quoted cells,
// no TAB (`withoutTab`), a comma or a semicolon: TAB, unless most lines
// hold no TAB and most a comma (or, when more do, a semicolon).
char delimiterOf(std::size_t lines, std::size_t withoutTab, std::size_t withComma, std::size_t withSemicolon);

// One row of an export, split into cells as the grammar reads them.
struct Row {
  std::size_t line = 0;      // the line it starts on, from 1
  std::size_t lastLine = 0;  // the line it ends on
  std::vector<std::string> cells;  // unquoted, blanks around each gone
  bool breakInCell = false;  // a quoted cell held a line break
  bool tabInCell = false;    // ... or a TAB
  bool unclosed = false;     // a quote opened a cell that never closes
};

// Reads the row of `text` that starts at *pos, cells split at `delimiter`,
// and moves *pos past its line end. A quoted cell over lines counts its
// lines from `line`. A quote that never closes leaves the cell as its own
// line's text, marks the row unclosed and goes on with the next line.
Row readRow(std::string_view text, std::size_t* pos, char delimiter, std::size_t line);

// The number of TABs T >= 1 that at least three quarters of the lines
// with two or more filled cells hold, where those lines have no empty cell
// between two filled ones (`innerGap`): a sheet's row width less one. 0
// when there is none, as in a hand-typed list or tarvoc's own cleaned list.
// One element a line in each.
std::size_t usualTabs(const std::vector<std::size_t>& tabCounts, const std::vector<bool>& innerGap,
                      const std::vector<std::size_t>& filledCells);

// The cells of `line` split at every TAB, blanks around each trimmed, as a
// sheet's TAB export holds them.
std::vector<std::string_view> tabCells(std::string_view line);

// True when `cells` hold an empty cell between two filled ones.
bool hasInnerGap(const std::vector<std::string_view>& cells);

// The shape of `line`'s cells split at every TAB, as tabCells splits them,
// found without splitting: its TABs, filled cells, whether it hasInnerGap,
// and, where the first cell is filled and the second empty, the first
// filled cell after them (which tarvoc takes for the translation).
struct TabShape {
  std::size_t tabs = 0;
  std::size_t filled = 0;
  bool innerGap = false;
  std::string_view afterGap;
};
TabShape tabShapeOf(std::string_view line);

// True when `cell` is one whole cell as a spreadsheet quotes it: a quote at
// both ends and every quote between them doubled.
bool isQuotedCell(std::string_view cell);

// True when `cell`, quoted or not, is a column's name (word, Übersetzung,
// English, ...), without regard to ASCII case.
bool isColumnName(std::string_view cell);

// A flashcard app's header line: Anki's "#separator:tab" and its kin, or
// the "Title:" and "Author:" lines KWordQuiz and Parley start with.
struct AppHeader {
  enum Kind { kNone, kAnki, kKWordQuiz } kind = kNone;
  unsigned column = 0;          // Anki's guid, notetype or deck column (1-based), else 0
  const char* holds = nullptr;  // what that column holds: "guid", ...
  bool html = false;            // "#html:true"
};
// `line` trimmed; `atStart` when only such lines or blank ones come before
// it, as KWordQuiz's and Parley's come first.
AppHeader appHeaderOf(std::string_view line, bool atStart);

// True when most of the cells (and two or more) count up by one from 0 or
// 1, as pandas' index does, others maybe between them.
bool numbersRows(const std::vector<std::string_view>& firstCells);

// The first piece of markup in `cell`, as a flashcard app with HTML on
// writes it (a tag, an entity, Anki's [sound:...] or a cloze), cut to 40
// bytes; empty when there is none.
std::string_view markupIn(std::string_view cell);

// `cell` without its markup: <br> as a space, other tags gone, entities
// decoded, [sound:...] gone, blanks around trimmed. A reference to a control
// character (&#9;, &#x0A;, &#0;) gives that control, for withoutControls.
std::string withoutMarkup(std::string_view cell);

// `cell` as a list line can hold it: each line break (CR LF, CR or LF) and
// TAB one space, the other C0 controls (NUL and the 0x1A end mark among
// them) dropped, blanks around trimmed. Sets *dropped, where it is empty,
// to the name of the first control dropped, such as "U+0001".
std::string withoutControls(std::string_view cell, std::string* dropped);

// The backslashes of `text` as escapes pair them: any at all, one that
// starts none of \n, \t, \r and \\ (`stray`), and a \n or \t among them.
struct Escapes {
  bool any = false;
  bool stray = false;
  bool lineBreakOrTab = false;
};
Escapes escapesIn(std::string_view text);

// True when `text` holds a backslash and every one starts \n, \t, \r or \\,
// as Miller's and xlsx2csv's escapes are written.
bool onlyEscapes(std::string_view text);

// `cell` with \n, \t and \r as a space and \\ as one backslash.
std::string withoutEscapes(std::string_view cell);

// The name of the character that shows as nothing or as a space but is no
// blank to tarvoc (U+00A0, U+2000 to U+200B, U+202F, U+205F, U+3000,
// U+FEFF) that `field` starts with (`atEnd`: ends with), such as "U+00A0";
// nullptr when there is none.
const char* invisibleAt(std::string_view field, bool atEnd);

// `cell` without blanks and such characters at either end.
std::string_view withoutInvisibles(std::string_view cell);

// The first run of '?' in `cell` that a code page writes for the letters it
// lacks: two or more, or the whole cell; cut to 40 bytes, empty when none.
std::string_view lostLetters(std::string_view cell);

#endif  // TARVOC_EXPORT_FORM_H_
