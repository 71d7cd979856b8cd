// Arbitrary bytes as a ZIP: reading the directory and every part must not
// fail, and no part read may pass the bounds that keep a bomb out.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ZipArchive zip(bytes);
  if (!zip.trouble().ok() && !zip.names().empty()) std::abort();
  std::string part;
  for (const std::string_view name : zip.names()) {
    const ZipTrouble read = zip.read(name, &part);
    if (read.ok() && part.size() > ZipArchive::kMaxPartBytes) std::abort();
    if (!read.ok() && !part.empty()) std::abort();
  }
  return 0;
}
