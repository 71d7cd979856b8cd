#include "platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(PlatformTest, NameStart) {
  static const struct {
    const char* path;
    std::size_t windows;  // where the name starts on Windows
    std::size_t posix;
  } cases[] = {
      {"l.txt", 0, 0}, {"lists/fr.txt", 6, 6}, {"a\\b.txt", 2, 0}, {"C:l.txt", 2, 0}, {"/l.txt", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::kLineEnd == "\r\n" ? c.windows : c.posix, platform::nameStart(c.path)) << c.path;
  }
}

#ifdef _WIN32
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring fullPathOf(const std::wstring& path) {
  wchar_t full[1024];
  const DWORD size = GetFullPathNameW(path.c_str(), 1024, full, nullptr);
  return std::wstring(full, size);
}

// A name whose full path passes MAX_PATH opens only in the long form; any
// other keeps its meaning as typed.
TEST(PlatformTest, LongPathForm) {
  const std::wstring here = fullPathOf(L".");
  ASSERT_LT(here.size(), 200u);
  // Each relative name long enough that its full path passes 260.
  for (const std::size_t length : {std::size_t{240}, std::size_t{259}, 262 - here.size()}) {
    const std::string name(length, 'l');
    const std::wstring got = platform::detail::widePath(name);
    EXPECT_EQ(L"\\\\?\\" + fullPathOf(wide(name)), got) << length;
  }
  const std::string share = "\\\\server\\share\\" + std::string(250, 's');
  EXPECT_EQ(L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L's'), platform::detail::widePath(share));
  for (const std::string& kept : std::vector<std::string>{"l.txt", "NUL", "CON", "lists/fr.txt", "\\\\.\\pipe\\" + std::string(250, 'p'),
                                 "\\\\?\\C:\\" + std::string(250, 'x'), std::string(200 - here.size(), 'k')}) {
    EXPECT_EQ(wide(kept), platform::detail::widePath(kept)) << kept;
  }
}
#endif

}  // namespace
