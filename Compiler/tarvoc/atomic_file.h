// Replaces a file's whole contents so that readers never see a partial file.
#ifndef TARVOC_ATOMIC_FILE_H_
#define TARVOC_ATOMIC_FILE_H_

#include <cstdio>
#include <string>

#include "failure.h"

// A new temporary file beside the target, renamed over it once complete.
// When the target's name is a symbolic link, the file at the end of the
// chain is replaced and the links stay. Replacing keeps the permission bits
// of the file replaced; an interruption removes the temporary file. A target
// that is a device or a FIFO is never replaced: it is written into, as cp
// does, so "complete or untouched" cannot hold for it.
class AtomicFile {
 public:
  AtomicFile() = default;
  // Closes and removes a temporary file that was not committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file for `path`, for writing in text mode (each LF
  // written as the platform's line end) or in binary mode, or opens the
  // device or FIFO that `path` reaches. Fails, touching nothing, when it
  // cannot be created or opened, or `path` is a loop of links or reaches a
  // socket, a directory or a file this process may not write; the failure's
  // path is the target, not a link to it, since a missing directory is
  // missing from there.
  Failure create(const std::string& path, bool textMode);

  // Where the contents go; valid between create() and commit().
  std::FILE* stream() const { return file_; }

  // Closes the temporary file and renames it over the target. Fails when
  // any write, the close or the rename failed; the temporary file is then
  // removed and the target left exactly as it was (missing, or with its
  // earlier contents).
  Failure commit();

  // Takes the reason of a failed write to stream() now, while errno holds it.
  void noteWriteError();

 private:
  void discard();

  std::FILE* file_ = nullptr;
  bool inPlace_ = false;  // file_ is the target itself: a device or FIFO
  Failure failure_;
  std::string target_;
  std::string tempPath_;
};

#endif  // TARVOC_ATOMIC_FILE_H_
