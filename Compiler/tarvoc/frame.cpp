#include "frame.h"

#include <cstdio>

#include "platform.h"

Frame::Frame(const char* program) : program_(program), out_(stdout) { platform::startRun(); }

Frame::~Frame() { platform::endRun(); }

bool Frame::answerOption(const std::string& arg, const char* usage, const char* about) {
  if (arg == "--version") {
    out_.line({program_, " ", TARVOC_VERSION});
    return true;
  }
  if (arg != "--help") return false;
  out_.line({"Usage: ", usage});
  out_.lines(about);
  out_.line({platform::manualHint(program_)});
  return true;
}

int Frame::finish(int status) {
  if (out_.flush()) return status;
  std::fprintf(stderr, "%s: can't write standard output\n", program_);
  return kFailureStatus;
}

int Frame::outOfMemory(const char* source) {
  out_.line({"error: not enough memory - ", source});
  return finish(kFailureStatus);
}
