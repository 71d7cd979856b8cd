// The end-to-end suite's entry point: --windows runs every case against the
// Windows build under wine.
#include <cstdio>
#include <string>

#include "end_to_end.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--windows") gWindows = true;
  }
  if (gWindows && std::string(TARVOC_WINDOWS_EXE_PATH).empty()) {
    fprintf(stderr, "this build has no Windows suite\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
