// Arbitrary bytes as an export, read with options taken from the first
// byte: the reader must not fail, and a list read as a sheet must hold one
// entry a line, word TAB translation, each a field tarvoc loads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "export_import.h"
#include "list_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  ImportOptions options;
  static const char kDelimiters[] = {'\0', '\t', ',', ';'};
  options.delimiter = kDelimiters[flags & 3];
  options.codePage = (flags & 4) != 0 ? "koi8-r" : nullptr;
  options.keepHash = (flags & 8) != 0;
  options.keepMarkup = (flags & 16) != 0;
  options.keepEscapes = (flags & 32) != 0;
  if ((flags & 64) != 0) {
    options.wordColumn = 2;
    options.translationColumn = 1;
  }
  const Imported imported =
      importExport(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), options);
  if (!imported.ok || imported.notes.empty()) return 0;
  // A list copied as it is holds whatever the export held.
  if (imported.copied) return 0;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < imported.list.size(); ++lines) {
    const std::size_t lf = imported.list.find('\n', start);
    if (lf == std::string::npos) std::abort();  // every line ends
    const std::string_view line(imported.list.data() + start, lf - start);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) std::abort();
    if (!loadsBackAs(line.substr(0, tab), line.substr(tab + 1)) && line.find('\x1a') == std::string_view::npos &&
        line.find('\0') == std::string_view::npos) {
      std::abort();
    }
    start = lf + 1;
  }
  if (lines != imported.entries) std::abort();
  return 0;
}
