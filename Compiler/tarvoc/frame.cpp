#include "frame.h"

#include <cstdio>

#include "platform.h"

Frame::Frame(const char* program) : program_(program), out_(stdout), err_(stderr) { platform::startRun(); }

void Frame::printUsage(const char* usage, bool toStandardError) {
  Report* to = toStandardError ? &err_ : &out_;
  to->line({"Usage:"});
  to->line({"  ", usage});
  to->flush();
}

int Frame::fail(std::initializer_list<std::string_view> pieces) {
  std::string_view line[8] = {program_, ": "};
  std::size_t count = 2;
  for (const std::string_view piece : pieces) {
    if (count < sizeof line / sizeof line[0]) line[count++] = piece;
  }
  err_.line(line, count);
  err_.flush();
  return kFailureStatus;
}

Frame::~Frame() { platform::endRun(); }

bool Frame::answerOption(const std::string& arg, const char* usage, const char* about) {
  if (arg == "--version") {
    out_.line({program_, " ", TARVOC_VERSION});
    return true;
  }
  if (arg != "--help" && !asksForUsage(arg)) return false;
  out_.line({"Usage: ", usage});
  out_.lines(about);
  printManualHint();
  return true;
}

bool Frame::asksForUsage(const std::string& arg) { return !platform::kUsageSwitch.empty() && arg == platform::kUsageSwitch; }

void Frame::printManualHint() { out_.line({platform::manualHint(program_)}); }

int Frame::finish(int status) {
  if (out_.flush()) return status;
  return fail({"can't write standard output"});
}

int Frame::outOfMemory(const char* source) {
  // Passed in pieces, since joining them into a std::string could allocate again.
  out_.line({"error: not enough memory - ", source});
  return finish(kFailureStatus);
}
