// tarvoc-import: a spreadsheet's or flashcard app's export in, a word list
// that tarvoc compiles into the entries the sheet shows out.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "export_text.h"
#include "export_import.h"
#include "frame.h"
#include "list_format.h"
#include "output_files.h"
#include "platform.h"

namespace {

constexpr char kUsage[] = "tarvoc-import [options] <export> <list.txt>";

struct Arguments {
  ImportOptions options;
  std::string source;
  std::string target;
  std::string badEncoding;  // an --encoding that names no code page
};

// Reads `value` as "W,T", two different columns from 1.
bool parseColumns(std::string_view value, ImportOptions* options) {
  const std::size_t comma = value.find(',');
  if (comma == std::string_view::npos) return false;
  std::size_t columns[2] = {0, 0};
  const std::string_view parts[2] = {value.substr(0, comma), value.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    if (parts[i].empty() || parts[i].size() > 4) return false;
    for (const char c : parts[i]) {
      if (c < '0' || c > '9') return false;
      columns[i] = columns[i] * 10 + static_cast<std::size_t>(c - '0');
    }
  }
  if (columns[0] == 0 || columns[1] == 0 || columns[0] == columns[1]) return false;
  options->wordColumn = columns[0];
  options->translationColumn = columns[1];
  return true;
}

// False for a usage error.
bool parseArguments(int argc, char* argv[], Arguments* a) {
  std::string files[2];
  int fileCount = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](const char* name, std::string* out) {
      const std::string prefix = std::string(name) + "=";
      if (arg == name && i + 1 < argc) {
        *out = argv[++i];
        return true;
      }
      if (arg.compare(0, prefix.size(), prefix) == 0) {
        *out = arg.substr(prefix.size());
        return true;
      }
      return false;
    };
    std::string v;
    if (value("--encoding", &v)) {
      a->options.codePage = codePageNamed(v);
      if (a->options.codePage == nullptr) a->badEncoding = v;
    } else if (value("--delimiter", &v)) {
      if (v != "tab" && v != "comma" && v != "semicolon") return false;
      a->options.delimiter = v == "tab" ? '\t' : v == "comma" ? ',' : ';';
    } else if (value("--columns", &v)) {
      if (!parseColumns(v, &a->options)) return false;
    } else if (arg == "--keep-hash") {
      a->options.keepHash = true;
    } else if (arg == "--keep-markup") {
      a->options.keepMarkup = true;
    } else if (arg == "--keep-escapes") {
      a->options.keepEscapes = true;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      return false;
    } else if (fileCount < 2) {
      files[fileCount++] = arg;
    } else {
      return false;
    }
  }
  a->source = files[0];
  a->target = files[1];
  return fileCount == 2;
}

void writeNotes(const Imported& imported, const std::string& source, Report* out) {
  for (const ImportNote& note : imported.notes) {
    const std::string line = note.line == 0 ? std::string() : ":" + std::to_string(note.line);
    const char* kind = note.kind == ImportNote::kError ? "error: " : note.kind == ImportNote::kWarning ? "warning: " : "";
    out->line({source, line, ": ", kind, note.text});
  }
}

// What `target`, an existing regular file, is where it is no list that a
// list may replace: a workbook or other office document, a word table, or
// bytes with a NUL that no wide text explains; nullptr for a list, and for
// a file that cannot be read, which writing then fails on.
const char* notAList(const std::string& target) {
  if (platform::kindOf(target) != platform::FileKind::kRegular) return nullptr;
  std::string head;
  if (!platform::readFile(target, &head, LineReader::kBlockBytes).ok()) return nullptr;
  if (documentOf(head) != Document::kNone) return "a workbook";
  const ListRefusal refusal = refusalAtOpen(head, head.size() <= LineReader::kBlockBytes);
  if (refusal == ListRefusal::kWordTable) return "a word table";
  if (refusal == ListRefusal::kNone && head.find('\0') != std::string::npos) return "not text";
  return nullptr;
}

// A refused export's message.
void writeRefusal(Imported::Refused refused, const Arguments& a, Report* out) {
  switch (refused) {
    case Imported::Refused::kNot:
      return;
    case Imported::Refused::kWordTable:
      out->line({a.source, ": error: a word table: tarvoc-dump ", a.source, " turns it back into a list"});
      return;
    case Imported::Refused::kOldWorkbook:
      out->line({a.source, ": error: an Excel 97-2003 workbook or a password-protected one: save it as .xlsx without a "
                           "password, and import that"});
      return;
    case Imported::Refused::kPdf:
      out->line({a.source, ": error: not text (a PDF): export the sheet as text"});
      return;
    case Imported::Refused::kNoRows:
      out->line({"error: no rows to import - ", a.source, ": ", a.target, " left as it was"});
      return;
  }
}

// The run after the arguments, up to its exit status.
int import(const Arguments& a, Report* out) {
  // Never over the export, under any name or link: it may be the only copy.
  if (platform::sameFile(a.source, a.target)) {
    out->line({"error: the list would replace the export - ", a.target});
    return kFailureStatus;
  }
  // Nor over a file that is no list, as a slip in the order of the names
  // would have it.
  if (const char* what = notAList(a.target)) {
    out->line({"error: ", a.target, " is ", what, ", not a list: give the list's name second"});
    return kFailureStatus;
  }
  // The first block says once whether a NUL later ends the reading.
  bool wide = false;
  const auto readsOn = [&wide](std::string_view bytes, std::size_t from) {
    if (from == 0) wide = isWideText(bytes);
    return wide || bytes.find('\0', from) == std::string_view::npos;
  };
  std::string bytes;
  const Failure read = platform::readFile(a.source, &bytes, static_cast<std::size_t>(-1), readsOn);
  if (!read.ok()) {
    out->line({"error: can't open file - ", a.source, failureReason(read)});
    return kFailureStatus;
  }
  const Imported imported = importExport(bytes, a.options);
  bytes = std::string();
  writeNotes(imported, a.source, out);
  writeRefusal(imported.refused, a, out);
  if (!imported.ok) return kFailureStatus;
  const bool replacing = platform::kindOf(a.target) == platform::FileKind::kRegular;
  const Failure written = writeWholeFile(a.target, imported.list, true);
  if (!written.ok()) {
    out->line({"error: can't write file - ", a.target, failureReason(written)});
    return kFailureStatus;
  }
  out->line({a.source, ": ", counted(imported.entries, "entry", "entries"), " written to ", a.target,
             replacing ? " (replaced " + a.target + ")" : std::string()});
  return imported.anyDoubt() ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-import");
  if (argc == 2 && frame.answerOption(argv[1], kUsage,
                                      "Reads a spreadsheet's or flashcard app's export and writes a word list\n"
                                      "that tarvoc compiles into the entries the sheet shows.\n"
                                      "Exits with 1 when a row was dropped or is in doubt.\n"
                                      "  --encoding NAME    the code page of an export without a byte order mark\n"
                                      "  --delimiter tab|comma|semicolon\n"
                                      "  --columns W,T      the word's and the translation's columns, from 1\n"
                                      "  --keep-hash        keep rows that start with '#'\n"
                                      "  --keep-markup      keep HTML as it is\n"
                                      "  --keep-escapes     keep \\n, \\t and \\\\ as they are\n")) {
    return frame.finish(0);
  }
  Arguments arguments;
  if (!parseArguments(argc, argv, &arguments)) {
    frame.printUsage(kUsage);
    return frame.finish(kFailureStatus);
  }
  if (!arguments.badEncoding.empty()) {
    std::string known;
    for (std::size_t i = 0; i < kCodePageCount; ++i) known += std::string(i ? ", " : "") + kCodePageNames[i];
    return frame.fail({"unknown encoding '", arguments.badEncoding, "': one of ", known});
  }
  return frame.run([&] { return import(arguments, frame.out()); },
                   [&] { return frame.outOfMemory(arguments.source.c_str()); });
}
