// An export's bytes as UTF-8 text: what they were read as (a byte order
// mark, UTF-16 or UTF-32, UTF-8, a code page), and their lines.
#ifndef TARVOC_EXPORT_TEXT_H_
#define TARVOC_EXPORT_TEXT_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "Most": more than half. Where a count decides an export's form or
// encoding, most rows must show it, so that its odd rows do not.
inline bool most(std::size_t count, std::size_t of) { return count * 2 > of; }

// A sheet's rows all have its width but for the few that a line break or
// TAB in a cell broke: three quarters of them are enough to know it.
inline bool nearlyAll(std::size_t count, std::size_t of) { return count * 4 >= of * 3; }

// U+FFFD, which stands for what is no character.
inline constexpr char32_t kReplacement = 0xfffd;

// True when `a` and `b` are the same but for the case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// True when `text` is valid UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Appends `c`, a Unicode scalar value, to *out as UTF-8.
void appendUtf8(char32_t c, std::string* out);

// The byte where code point `n` (from 0) of UTF-8 `text` starts;
// text.size() where it has no more than `n`.
std::size_t codePointAt(std::string_view text, std::size_t n);

// The code pages that an export may be read in, by the names the user
// gives (windows-1252, koi8-r, ...), lowercase.
extern const char* const kCodePageNames[];
extern const std::size_t kCodePageCount;

// What --encoding names for UTF-8, which no code page is.
extern const char kUtf8Name[];

// `name` as one of kCodePageNames, or kUtf8Name, compared without regard to
// ASCII case, '-', '_' and spaces and by the usual aliases (cp1251,
// latin1, macintosh, ibm866, utf8); nullptr when it names none of them.
const char* codePageNamed(std::string_view name);

// `bytes` read in `codePage` (one of kCodePageNames) as UTF-8, as
// decodeExport reads them; empty when the system has no converter for it.
std::string fromCodePage(std::string_view bytes, const char* codePage);

// An export's bytes as UTF-8 text, and what they were read as.
struct DecodedExport {
  // The text: the bytes themselves where they are UTF-8 as they stand (a
  // view into them, which lives as long as they do), else converted.
  std::string_view text() const { return asIs ? bytes : std::string_view(converted); }
  std::string converted;
  std::string_view bytes;
  bool asIs = false;
  bool codePage = false;  // read in a single-byte code page, which may have lost letters
  // A code page of another script that reads the bytes nearly as well as the
  // one chosen, or nullptr.
  const char* closeCodePage = nullptr;
  // Where the text holds a U+FFFD for bytes that were no character: no
  // valid UTF-8, no valid UTF-16 or UTF-32, or a byte the code page does
  // not define; and what the report says on each such line.
  std::vector<std::size_t> replaced;
  std::string replacedWhat;
  bool cutShort = false;  // UTF-16 or UTF-32 whose last unit is cut short
  // "UTF-8", "UTF-16 LE (its byte order mark)", "Windows-1252 (it is not
  // UTF-8)", ... for the report.
  std::string readAs;
  bool ok = true;  // false: the code page is unknown to this system
};

// Reads `bytes`: a byte order mark decides, then UTF-16 as tarvoc knows it
// without one; then `codePage` when one is named (one of kCodePageNames),
// else UTF-8 when the bytes are valid UTF-8, or when most lines beyond
// ASCII are (each run of bytes that is not then one U+FFFD, in `replaced`),
// else the code page their letters read best in (guessCodePage); `codePage`
// kUtf8Name reads UTF-8 whatever the bytes. Bytes that a code page leaves
// undefined or maps to C1 controls, and UTF-16 or UTF-32 that is not valid,
// become U+FFFD, each in `replaced`; a last unit cut short is left out. Not
// ok, with no text, when this system has no converter for the code page.
DecodedExport decodeExport(std::string_view bytes, const char* codePage);

// Which of `lines`, views into `text`, hold a U+FFFD that stands for bytes
// that were no UTF-8, at the text's `replaced` offsets (DecodedExport's);
// empty when none do.
std::vector<bool> badLinesOf(std::string_view text, const std::vector<std::string_view>& lines,
                             const std::vector<std::size_t>& replaced);

// True when `head`, an export's first block, shows UTF-16 or UTF-32 (by a
// byte order mark or without one), whose NUL bytes are text: in any other
// export a NUL makes it no text, and its rest (endless, from a device or a
// pipe) need not be read.
bool isWideText(std::string_view head);

// How the lines of an export end.
enum class LineEnds {
  kLf,    // LF or CR LF
  kCr,    // CR alone, as classic Mac tools write them
  kCrLf,  // CR LF, where an LF alone is a line break inside a cell
};

// The line ends of `text`: kCr where it hasCrLineEnds; kCrLf where most
// line ends are CR LF and some LF stands alone, as Excel's Unicode Text
// and other writers with CR LF rows leave a line break in a cell; else kLf.
LineEnds lineEndsOf(std::string_view text);

// The lines of `text` without their line ends: each LF ends one, and so
// does a CR alone where `ends` is kCr; a CR before an LF is part of the end.
std::vector<std::string_view> linesOf(std::string_view text, LineEnds ends);

// True when `line`, one of linesOf's views into its text, ends in an LF
// alone, which in kCrLf text is a line break inside a cell.
bool endsInLoneLf(std::string_view line, std::string_view text);

#endif  // TARVOC_EXPORT_TEXT_H_
