// Test-only: ZIP archives made in memory, as the zip_archive.h grammar has
// them, for the unit and end-to-end tests of workbooks: parts stored or
// deflated with zlib, and sizes in the directory that may lie.
#ifndef TARVOC_TEST_ZIP_H_
#define TARVOC_TEST_ZIP_H_

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TestPart {
  TestPart(std::string n, std::string b, bool d = true, std::uint64_t claimed = 0, std::string p = {})
      : name(std::move(n)), bytes(std::move(b)), deflate(d), claimedSize(claimed), packed(std::move(p)) {}
  std::string name;
  std::string bytes;  // what the part inflates to
  bool deflate = true;
  // Where set, the directory says this size instead of the true one.
  std::uint64_t claimedSize = 0;
  // Where set, the part's data as it is, already deflated (a bomb's).
  std::string packed;
};

inline void putNumber(std::string* out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out->push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// `bytes` deflated raw, as a ZIP holds them.
inline std::string deflated(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// `zeros` zero bytes deflated, made a block at a time: a bomb's part.
inline std::string deflatedZeros(std::uint64_t zeros) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  const std::string block(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  for (std::uint64_t left = zeros;;) {
    const std::uint64_t n = left < block.size() ? left : block.size();
    left -= n;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    z.avail_in = static_cast<uInt>(n);
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
    if (left == 0) break;
  }
  deflateEnd(&z);
  return out;
}

// A whole archive of `parts`, in order.
inline std::string zipOf(const std::vector<TestPart>& parts) {
  std::string archive;
  std::string directory;
  for (const TestPart& part : parts) {
    const std::string data = !part.packed.empty() ? part.packed : part.deflate ? deflated(part.bytes) : part.bytes;
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(part.bytes.data()), static_cast<uInt>(part.bytes.size())));
    const std::uint64_t size = part.claimedSize != 0 ? part.claimedSize : part.bytes.size();
    const std::uint64_t offset = archive.size();
    for (std::string* header : {&archive, &directory}) {
      const bool central = header == &directory;
      putNumber(header, central ? 0x02014b50 : 0x04034b50, 4);
      if (central) putNumber(header, 20, 2);
      putNumber(header, 20, 2);                      // needed
      putNumber(header, 0, 2);                       // flags
      putNumber(header, part.deflate ? 8 : 0, 2);    // method
      putNumber(header, 0, 4);                       // time, date
      putNumber(header, crc, 4);
      putNumber(header, data.size(), 4);
      putNumber(header, size, 4);
      putNumber(header, part.name.size(), 2);
      putNumber(header, 0, 2);                       // extra
      if (central) {
        putNumber(header, 0, 2);                     // comment
        putNumber(header, 0, 2);                     // disk
        putNumber(header, 0, 2);                     // attributes
        putNumber(header, 0, 4);
        putNumber(header, offset, 4);
      }
      header->append(part.name);
    }
    archive.append(data);
  }
  const std::uint64_t directoryOffset = archive.size();
  archive.append(directory);
  putNumber(&archive, 0x06054b50, 4);
  putNumber(&archive, 0, 4);
  putNumber(&archive, parts.size(), 2);
  putNumber(&archive, parts.size(), 2);
  putNumber(&archive, directory.size(), 4);
  putNumber(&archive, directoryOffset, 4);
  putNumber(&archive, 0, 2);
  return archive;
}

#endif  // TARVOC_TEST_ZIP_H_
