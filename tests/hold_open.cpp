// hold_open PATH MILLISECONDS [alone|pipe]: holds PATH open, sharing reads
// and writes but not deletion, as an editor or a virus scanner does, or with
// `alone` sharing nothing, as a spreadsheet holds the file it has open, for
// that long; writes PATH.held once it holds it. With `pipe`, makes PATH a
// named pipe for that long instead. For the Windows tests of busy files and
// devices.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
  if (argc != 3 && argc != 4) return 2;
  if (argc == 4 && std::string(argv[3]) == "pipe") {
    // A named pipe's server, waiting for a client: PATH is \\.\pipe\NAME,
    // the marker pipe.held.
    const HANDLE pipe = CreateNamedPipeA(argv[1], PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return 1;
    std::FILE* marker = std::fopen("pipe.held", "w");
    if (marker == nullptr) return 1;
    std::fclose(marker);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    CloseHandle(pipe);
    return 0;
  }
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
