// What an export's cells hold beyond their text, and the words that name
// its parts: markup, escapes, controls, invisible spaces, letters a code
// page lost; column names and flashcard apps' header lines. The
// vocabularies are data in export_cells.cpp.
#ifndef TARVOC_EXPORT_CELLS_H_
#define TARVOC_EXPORT_CELLS_H_

#include <string>
#include <string_view>

// `s` cut to the 40 bytes a report quotes of a cell at most.
std::string_view reportCut(std::string_view s);

// The first piece of markup in `cell`, as a flashcard app with HTML on
// writes it (a tag of an HTML element or font, an entity, Anki's
// [sound:...] or a cloze), cut to 40 bytes; empty when there is none.
std::string_view markupIn(std::string_view cell);

// `cell` without its markup: <br> as a space, other tags gone, entities
// decoded, [sound:...] gone, a cloze as its text, blanks around trimmed. A
// reference to a control character (&#9;, &#x0A;, &#0;) gives that control,
// for withoutControls; one past any character's number gives U+FFFD.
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

// `cell` with \n, \t and \r as a space and \\ as one backslash, blanks
// around trimmed.
std::string withoutEscapes(std::string_view cell);

// The name of the character that shows as nothing or as a space but is no
// blank to tarvoc (U+00A0, U+2000 to U+200B, U+202F, U+205F, U+3000,
// U+FEFF) that `field` starts with (`atEnd`: ends with), such as "U+00A0";
// nullptr when there is none.
const char* invisibleAt(std::string_view field, bool atEnd);

// `cell` without blanks and such characters at either end.
std::string_view withoutInvisibles(std::string_view cell);

// The first run of '?' in `cell` that a code page writes for the letters it
// lacks: two or more, the whole cell, or, `inWords`, else the word in which
// a '?' stands before a letter (l'?uf), as an 8-bit export's code page
// writes them; cut to 40 bytes, empty when none.
std::string_view lostLetters(std::string_view cell, bool inWords = false);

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

#endif  // TARVOC_EXPORT_CELLS_H_
