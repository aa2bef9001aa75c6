/*
 * Writes commands as text lines to a C file handle that stays null until open() succeeds, so
 * recording before that does nothing, and stamps each command with the step last set.
 */
#include "app/InputRecorder.h"

#include <sstream>

namespace app {

InputRecorder::~InputRecorder() {
  if (out_) std::fclose(out_);
}

bool InputRecorder::open(const std::string& file, const std::string& header, std::string& error) {
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error = file + ": cannot be written";
    return false;
  }
  // Split so that every line of a longer header gets its own comment mark.
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) std::fprintf(out_, "# %s\n", line.c_str());
  std::fflush(out_);
  return true;
}

void InputRecorder::record(const eng::input::ScriptCommand& command) {
  if (out_) std::fprintf(out_, "@%ld %s\n", step_, eng::input::formatCommand(command).c_str());
}

void InputRecorder::comment(const std::string& text) {
  if (out_) std::fprintf(out_, "# %s\n", text.c_str());
}

void InputRecorder::flush() {
  if (out_) std::fflush(out_);
}

}  // namespace app
