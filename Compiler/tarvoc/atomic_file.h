// Replaces a file's whole contents so that readers never see a partial file.
#ifndef TARVOC_ATOMIC_FILE_H_
#define TARVOC_ATOMIC_FILE_H_

#include <string>

// Writes `contents` to a new temporary file beside `path`, then renames it
// over `path`. In text mode each LF is written as the platform's line end.
// Returns false when any step fails; the temporary file is then removed and
// `path` is left exactly as it was (missing, or with its earlier contents).
bool writeFileAtomically(const std::string& path, const std::string& contents,
                         bool textMode);

#endif  // TARVOC_ATOMIC_FILE_H_
