// The parts of a ZIP archive held whole in memory, as workbooks are saved:
//
//   archive  := (local-part)* central-entry* [zip64-end zip64-locator] end
//   end      := "PK\5\6" disk:2 cd-disk:2 count-here:2 count:2
//               cd-size:4 cd-offset:4 comment-size:2 comment
//   zip64-locator := "PK\6\7" disk:4 zip64-end-offset:8 disks:4
//   zip64-end     := "PK\6\6" size:8 made-by:2 needed:2 disk:4 cd-disk:4
//                    count-here:8 count:8 cd-size:8 cd-offset:8 ...
//   central-entry := "PK\1\2" made-by:2 needed:2 flags:2 method:2 time:2
//                    date:2 crc:4 packed:4 size:4 name-size:2 extra-size:2
//                    comment-size:2 disk:2 attributes:6 local-offset:4
//                    name extra comment
//   local-part    := "PK\3\4" needed:2 flags:2 method:2 time:2 date:2 crc:4
//                    packed:4 size:4 name-size:2 extra-size:2 name extra
//                    data [descriptor]
//   extra         := (id:2 size:2 bytes)*   id 1: the zip64 sizes and offset,
//                                           each only where its field is all ones
//
// Numbers are little-endian. The central directory is the truth about each
// part's sizes and CRC (a local header with a data descriptor holds zeros);
// the local header only says where the data starts. Methods 0 (stored) and
// 8 (deflated) are read; flag bit 0 is encryption.
#ifndef TARVOC_ZIP_ARCHIVE_H_
#define TARVOC_ZIP_ARCHIVE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Why a part could not be read.
struct ZipTrouble {
  enum Kind {
    kNone,
    kDamaged,   // `what` says how
    kTooLarge,  // a part would inflate past the bounds below
  } kind = kNone;
  std::string what;
  bool ok() const { return kind == kNone; }
};

class ZipArchive {
 public:
  // A part inflates to at most this, and to at most kMaxRatio times its
  // packed size once past kRatioFrom: a workbook's parts are far smaller,
  // a ZIP bomb's far larger.
  static constexpr std::uint64_t kMaxPartBytes = 64u << 20;
  static constexpr std::uint64_t kMaxRatio = 200;
  static constexpr std::uint64_t kRatioFrom = 1u << 20;

  // Reads the directory of `bytes`, which must outlive the archive. On
  // failure, trouble() says why and the archive has no parts.
  explicit ZipArchive(std::string_view bytes);

  const ZipTrouble& trouble() const { return trouble_; }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The names of the parts, in the directory's order.
  std::vector<std::string_view> names() const;

  // Sets `out` to the part named `name`, inflated and its CRC checked.
  // Fails as kDamaged for a missing, encrypted or broken part, and as
  // kTooLarge, before inflating it all, past the bounds.
  ZipTrouble read(std::string_view name, std::string* out) const;

 private:
  struct Entry {
    std::string_view name;
    std::uint64_t packed;
    std::uint64_t size;
    std::uint64_t localOffset;
    std::uint32_t crc;
    std::uint16_t method;
    std::uint16_t flags;
  };
  const Entry* find(std::string_view name) const;
  void readDirectory();

  std::string_view bytes_;
  std::vector<Entry> entries_;
  ZipTrouble trouble_;
};

#endif  // TARVOC_ZIP_ARCHIVE_H_
