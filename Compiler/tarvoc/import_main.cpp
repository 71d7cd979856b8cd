// tarvoc-import: a spreadsheet's or flashcard app's export in, a word list
// that tarvoc compiles into the entries the sheet shows out.
#include <algorithm>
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

constexpr char kUsage[] = "tarvoc-import [options] <export or workbook> <list.txt or folder>";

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
      if (v != "tab" && v != "comma" && v != "semicolon" && v != "pipe") return false;
      a->options.delimiter = v == "tab" ? '\t' : v == "comma" ? ',' : v == "semicolon" ? ';' : '|';
    } else if (value("--sheet", &v)) {
      if (v.empty()) return false;
      a->options.sheet = v;
    } else if (value("--columns", &v)) {
      if (!parseColumns(v, &a->options)) return false;
    } else if (arg == "--header") {
      a->options.header = ImportOptions::Header::kYes;
    } else if (arg == "--no-header") {
      a->options.header = ImportOptions::Header::kNo;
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

// `source` names the file in the notes, and in the folder form the sheet
// too: "lessons.xlsx(Verbs)".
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
void writeRefusal(Imported::Refused refused, const std::string& what, const Arguments& a, Report* out) {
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
    case Imported::Refused::kNotWorkbook:
      out->line({a.source, ": error: ", what, ", not a workbook: save the sheet as .xlsx, .ods or text, and import that"});
      return;
    case Imported::Refused::kXlsb:
      out->line({a.source, ": error: an Excel binary workbook (.xlsb): save it as .xlsx, and import that"});
      return;
    case Imported::Refused::kNumbers:
      out->line({a.source, ": error: a Numbers document: export it as Excel (.xlsx), and import that"});
      return;
    case Imported::Refused::kDamaged:
      out->line({a.source, ": error: the workbook is damaged: ", what, " (open it and save it again)"});
      return;
    case Imported::Refused::kTooLarge:
      out->line({a.source, ": error: the workbook is too large to import: ", what});
      return;
    case Imported::Refused::kNoSheet:
      out->line({a.source, ": error: no sheet '", a.options.sheet, "': its sheets are ", what});
      return;
  }
}

// Reads the export at `source` whole into `bytes`; false once it said why
// it could not.
bool readExport(const std::string& source, std::string* bytes, Report* out) {
  // The first block says once whether a NUL later ends the reading; a
  // workbook's NULs are its own.
  bool wide = false;
  const auto readsOn = [&wide](std::string_view head, std::size_t from) {
    if (from == 0) wide = isWideText(head) || isWorkbook(head);
    return wide || head.find('\0', from) == std::string_view::npos;
  };
  const Failure read = platform::readFile(source, bytes, static_cast<std::size_t>(-1), readsOn);
  if (!read.ok()) out->line({"error: can't open file - ", source, failureReason(read)});
  return read.ok();
}

// Writes the list of `imported` to `path` and says so, `source` naming the
// export; the exit status.
int writeList(const Imported& imported, const std::string& source, const std::string& path, Report* out) {
  const bool replacing = platform::kindOf(path) == platform::FileKind::kRegular;
  const Failure written = writeWholeFile(path, imported.list, true);
  if (!written.ok()) {
    out->line({"error: can't write file - ", path, failureReason(written)});
    return kFailureStatus;
  }
  out->line({source, ": ", counted(imported.entries, "entry", "entries"), " written to ", path,
             replacing ? " (replaced " + path + ")" : std::string()});
  return imported.anyDoubt() ? 1 : 0;
}

// The path of `file` in the folder `folder`.
std::string inFolder(const std::string& folder, const std::string& file) {
  const char last = folder.empty() ? '/' : folder.back();
  return last == '/' || last == '\\' ? folder + file : folder + "/" + file;
}

// The folder form: each visible sheet of the workbook `bytes` to a list of
// its name in the folder a.target.
int importIntoFolder(const Arguments& a, const std::string& bytes, Report* out) {
  if (!isWorkbook(bytes)) {
    out->line({"error: ", a.target, " is a folder: give a list's name, or a workbook to write each of its sheets there"});
    return kFailureStatus;
  }
  const std::vector<Imported> sheets = importEverySheet(bytes, a.options);
  int status = 0;
  std::size_t written = 0;
  std::vector<std::string> taken;  // the files' names, which Windows compares in any case
  for (const Imported& sheet : sheets) {
    if (sheet.refused != Imported::Refused::kNot && sheet.refused != Imported::Refused::kNoRows) {
      writeRefusal(sheet.refused, sheet.what, a, out);
      return kFailureStatus;
    }
    const std::string label = a.source + "(" + sheet.sheet + ")";
    if (sheet.refused == Imported::Refused::kNoRows) {
      out->line({label, ": skipped: the sheet is empty"});
      continue;
    }
    writeNotes(sheet, label, out);
    std::string file = sheetFileName(sheet.sheet);
    const auto isTaken = [&taken](const std::string& name) {
      return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return equalsIgnoringCase(t, name); });
    };
    for (int n = 2; isTaken(file); ++n) file = sheetFileName(sheet.sheet + " (" + std::to_string(n) + ")");
    taken.push_back(file);
    if (file != sheet.sheet + ".txt") out->line({label, ": written as ", file, ", a name both Windows and Linux take"});
    const std::string path = inFolder(a.target, file);
    if (const char* what = notAList(path)) {
      out->line({"error: ", path, " is ", what, ", not a list: left as it was"});
      status = kFailureStatus;
      continue;
    }
    const int sheetStatus = writeList(sheet, label, path, out);
    if (sheetStatus == kFailureStatus) {
      status = kFailureStatus;
      continue;
    }
    ++written;
    if (status == 0) status = sheetStatus;
  }
  if (written == 0 && status == 0) {
    out->line({"error: no rows to import - ", a.source, ": every sheet is empty"});
    return kFailureStatus;
  }
  return status;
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
  std::string bytes;
  if (!readExport(a.source, &bytes, out)) return kFailureStatus;
  if (platform::kindOf(a.target) == platform::FileKind::kDirectory) return importIntoFolder(a, bytes, out);
  const Imported imported = importExport(bytes, a.options);
  bytes = std::string();
  writeNotes(imported, a.source, out);
  writeRefusal(imported.refused, imported.what, a, out);
  if (!imported.ok) return kFailureStatus;
  return writeList(imported, a.source, a.target, out);
}

}  // namespace

int main(int argc, char* argv[]) {
  Frame frame("tarvoc-import");
  if (argc == 2 && frame.answerOption(argv[1], kUsage,
                                      "Reads a spreadsheet's or flashcard app's export and writes a word list\n"
                                      "that tarvoc compiles into the entries the sheet shows.\n"
                                      "Exits with 1 when a row was dropped or is in doubt.\n"
                                      "Reads an .xlsx, .ods or .fods workbook itself; with a folder second, writes\n"
                                      "each of its visible sheets there as <sheet name>.txt.\n"
                                      "  --sheet NAME|N     the workbook's sheet, by name or number from 1\n"
                                      "  --encoding NAME    the code page of an export without a byte order mark\n"
                                      "                     (cp1251, latin1, macintosh, utf-8, ...)\n"
                                      "  --delimiter tab|comma|semicolon|pipe\n"
                                      "  --columns W,T      the word's and the translation's columns, from 1\n"
                                      "  --header           the first row holds column names: skip it\n"
                                      "  --no-header        the first row is an entry, whatever it holds\n"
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
    std::string known = kUtf8Name;
    for (std::size_t i = 0; i < kCodePageCount; ++i) known += std::string(", ") + kCodePageNames[i];
    return frame.fail({"unknown encoding '", arguments.badEncoding, "': one of ", known});
  }
  return frame.run([&] { return import(arguments, frame.out()); },
                   [&] { return frame.outOfMemory(arguments.source.c_str()); });
}
