// hold_open PATH MILLISECONDS [alone]: holds PATH open, sharing reads and
// writes but not deletion, as an editor or a virus scanner does, or with
// `alone` sharing nothing, as a spreadsheet holds the file it has open, for
// that long; writes PATH.held once it holds it. For the Windows tests of
// busy files.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
  if (argc != 3 && argc != 4) return 2;
  const DWORD share = argc == 4 ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  const HANDLE held =
      CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  std::FILE* marker = std::fopen((std::string(argv[1]) + ".held").c_str(), "w");
  if (marker == nullptr) return 1;
  std::fclose(marker);
  Sleep(static_cast<DWORD>(std::atoi(argv[2])));
  CloseHandle(held);
  return 0;
}
