// console_probe CODEPAGE PROGRAM [ARG ...]: sets the console's output code
// page to CODEPAGE, runs PROGRAM with its arguments, and prints the code
// page before and after the run as "before=B;after=A" (no spaces, which a
// console under wine draws as cursor moves); exits with 0 when they are the
// same. For the Windows tests that a program puts the console's code page
// back, which cmd's chcp under wine cannot show.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
  if (argc < 3) return 2;
  if (!SetConsoleOutputCP(static_cast<UINT>(std::atoi(argv[1])))) {
    std::printf("no console\n");
    return 3;
  }
  const UINT before = GetConsoleOutputCP();
  std::string command;
  for (int i = 2; i < argc; ++i) command += std::string(i > 2 ? " \"" : "\"") + argv[i] + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("cannot start %s\n", command.c_str());
    return 4;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const UINT after = GetConsoleOutputCP();
  std::printf("before=%u;after=%u\n", before, after);
  return before == after ? 0 : 1;
}
