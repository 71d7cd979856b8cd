#include "zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kLocatorBytes = 20;
constexpr std::size_t kZip64EndBytes = 56;
constexpr std::size_t kCentralBytes = 46;
constexpr std::size_t kLocalBytes = 30;

// Little-endian numbers at offsets into the archive, each read only where
// the caller checked that it fits.
std::uint64_t number(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

ZipTrouble damaged(std::string what) { return {ZipTrouble::kDamaged, std::move(what)}; }

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : bytes_(bytes) {
  readDirectory();
  if (!trouble_.ok()) entries_.clear();
}

void ZipArchive::readDirectory() {
  if (bytes_.size() < kEndBytes) {
    trouble_ = damaged("the file is cut short");
    return;
  }
  // The end record is last but for a comment of up to 65,535 bytes, which
  // may hold its signature too: the record is where the comment it gives
  // ends the file, or else the last that fits.
  std::size_t end = std::string_view::npos;
  std::size_t fits = std::string_view::npos;
  const std::size_t lowest = bytes_.size() - std::min<std::size_t>(bytes_.size(), kEndBytes + 0xffff);
  for (std::size_t at = bytes_.size() - kEndBytes + 1; at-- > lowest && end == std::string_view::npos;) {
    if (number(bytes_, at, 4) != kEndSignature) continue;
    const std::size_t after = at + kEndBytes + static_cast<std::size_t>(number(bytes_, at + 20, 2));
    if (after == bytes_.size()) end = at;
    if (after <= bytes_.size() && fits == std::string_view::npos) fits = at;
  }
  if (end == std::string_view::npos) end = fits;
  if (end == std::string_view::npos) {
    trouble_ = damaged("the file is cut short (no end of its ZIP directory)");
    return;
  }
  std::uint64_t count = number(bytes_, end + 10, 2);
  std::uint64_t directorySize = number(bytes_, end + 12, 4);
  std::uint64_t directoryOffset = number(bytes_, end + 16, 4);
  if (end >= kLocatorBytes && number(bytes_, end - kLocatorBytes, 4) == kZip64LocatorSignature) {
    const std::uint64_t at = number(bytes_, end - kLocatorBytes + 8, 8);
    if (bytes_.size() < kZip64EndBytes || at > bytes_.size() - kZip64EndBytes ||
        number(bytes_, at, 4) != kZip64EndSignature) {
      trouble_ = damaged("its ZIP64 directory record is missing");
      return;
    }
    count = number(bytes_, at + 32, 8);
    directorySize = number(bytes_, at + 40, 8);
    directoryOffset = number(bytes_, at + 48, 8);
  }
  if (directoryOffset > bytes_.size() || directorySize > bytes_.size() - directoryOffset) {
    trouble_ = damaged("the file is cut short (its ZIP directory lies past its end)");
    return;
  }
  // Each entry takes at least its fixed bytes, so a count the directory
  // cannot hold is no reason to reserve memory.
  if (count > directorySize / kCentralBytes) {
    trouble_ = damaged("its ZIP directory is cut short");
    return;
  }
  entries_.reserve(static_cast<std::size_t>(count));
  std::size_t at = static_cast<std::size_t>(directoryOffset);
  const std::size_t directoryEnd = at + static_cast<std::size_t>(directorySize);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (directoryEnd - at < kCentralBytes || number(bytes_, at, 4) != kCentralSignature) {
      trouble_ = damaged("its ZIP directory is cut short");
      return;
    }
    const std::size_t nameSize = static_cast<std::size_t>(number(bytes_, at + 28, 2));
    const std::size_t extraSize = static_cast<std::size_t>(number(bytes_, at + 30, 2));
    const std::size_t commentSize = static_cast<std::size_t>(number(bytes_, at + 32, 2));
    if (directoryEnd - at - kCentralBytes < nameSize + extraSize + commentSize) {
      trouble_ = damaged("its ZIP directory is cut short");
      return;
    }
    Entry e;
    e.flags = static_cast<std::uint16_t>(number(bytes_, at + 8, 2));
    e.method = static_cast<std::uint16_t>(number(bytes_, at + 10, 2));
    e.crc = static_cast<std::uint32_t>(number(bytes_, at + 16, 4));
    e.packed = number(bytes_, at + 20, 4);
    e.size = number(bytes_, at + 24, 4);
    e.localOffset = number(bytes_, at + 42, 4);
    e.name = bytes_.substr(at + kCentralBytes, nameSize);
    // The zip64 sizes, for those fields that are all ones, in this order.
    std::size_t extra = at + kCentralBytes + nameSize;
    const std::size_t extraEnd = extra + extraSize;
    while (extraEnd - extra >= 4) {
      const std::uint64_t id = number(bytes_, extra, 2);
      const std::size_t size = static_cast<std::size_t>(number(bytes_, extra + 2, 2));
      if (size > extraEnd - extra - 4) break;
      if (id == 1) {
        std::size_t field = extra + 4;
        for (std::uint64_t* value : {&e.size, &e.packed, &e.localOffset}) {
          if (*value != 0xffffffffu) continue;
          if (field + 8 > extra + 4 + size) break;
          *value = number(bytes_, field, 8);
          field += 8;
        }
      }
      extra += 4 + size;
    }
    entries_.push_back(e);
    at += kCentralBytes + nameSize + extraSize + commentSize;
  }
}

const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string_view> ZipArchive::names() const {
  std::vector<std::string_view> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

ZipTrouble ZipArchive::read(std::string_view name, std::string* out) const {
  out->clear();
  const Entry* e = find(name);
  const std::string part(name);
  if (e == nullptr) return damaged(part + " is missing");
  if (e->flags & 1) return damaged(part + " is encrypted");
  if (e->method != 0 && e->method != 8) return damaged(part + " is packed by a method other than deflate");
  if (e->size > kMaxPartBytes || (e->size > kRatioFrom && e->size / kMaxRatio > e->packed)) {
    return {ZipTrouble::kTooLarge, part + " would inflate to " + std::to_string(e->size) + " bytes"};
  }
  const std::uint64_t at = e->localOffset;
  if (at > bytes_.size() || bytes_.size() - at < kLocalBytes || number(bytes_, at, 4) != kLocalSignature) {
    return damaged(part + " is cut short");
  }
  const std::uint64_t start = at + kLocalBytes + number(bytes_, at + 26, 2) + number(bytes_, at + 28, 2);
  if (start > bytes_.size() || e->packed > bytes_.size() - start) return damaged(part + " is cut short");
  const std::string_view packed = bytes_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(e->packed));
  if (e->method == 0) {
    if (e->packed != e->size) return damaged(part + " has two sizes");
    out->assign(packed);
  } else {
    // The directory's size bounds the output: inflating stops there, so a
    // part that lies about its size is damaged, not a bomb.
    out->resize(static_cast<std::size_t>(e->size) + 1);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return damaged(part + " cannot be inflated");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.next_out = reinterpret_cast<Bytef*>(&(*out)[0]);
    std::size_t inLeft = packed.size();
    std::size_t outLeft = out->size();
    int status = Z_OK;
    while (status == Z_OK) {
      // zlib counts in 32 bits.
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(inLeft, UINT_MAX));
      z.avail_out = static_cast<uInt>(std::min<std::size_t>(outLeft, UINT_MAX));
      const std::size_t inBefore = z.avail_in;
      const std::size_t outBefore = z.avail_out;
      status = inflate(&z, Z_NO_FLUSH);
      inLeft -= inBefore - z.avail_in;
      outLeft -= outBefore - z.avail_out;
      if (status == Z_OK && outBefore == z.avail_out && inBefore == z.avail_in) status = Z_BUF_ERROR;
    }
    inflateEnd(&z);
    const std::size_t written = out->size() - outLeft;
    if (status != Z_STREAM_END || written != e->size) {
      out->clear();
      return damaged(part + " does not inflate to its size");
    }
    out->resize(written);
  }
  uLong crc = crc32(0, Z_NULL, 0);
  for (std::size_t done = 0; done < out->size();) {
    const std::size_t n = std::min<std::size_t>(out->size() - done, UINT_MAX);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out->data() + done), static_cast<uInt>(n));
    done += n;
  }
  if (crc != e->crc) {
    out->clear();
    return damaged(part + " fails its CRC check");
  }
  return {};
}
