/*
 * Writes script commands to a text file, one per line with the step it belongs to, and header and
 * comment lines marked by "#". Write errors are not reported as they happen: flush() and close()
 * keep the first in failure_, and close() hands it over.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace app {

InputRecorder::~InputRecorder() {
  // An error here goes unreported, so a caller who needs the outcome must call close() first.
  if (out_) std::fclose(out_);
}

bool InputRecorder::open(const std::string& file, const std::string& header, std::string& error) {
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error = file + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  file_ = file;
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) std::fprintf(out_, "# %s\n", line.c_str());
  flush();  // a failure here shows at close(), as one later would
  return true;
}

bool InputRecorder::close(std::string& error) {
  if (out_) {
    flush();
    if (std::fclose(out_) != 0 && failure_.empty())
      failure_ = "the recording " + file_ + " could not be written (" + std::strerror(errno) + ")";
    // Cleared so that the destructor does not close the file again and later records are ignored;
    // a second close() repeats the same result.
    out_ = nullptr;
  }
  error = failure_;
  return failure_.empty();
}

void InputRecorder::record(const eng::input::ScriptCommand& command) {
  if (out_) std::fprintf(out_, "@%ld %s\n", step_, eng::input::formatCommand(command).c_str());
}

void InputRecorder::comment(const std::string& text) {
  if (out_) std::fprintf(out_, "# %s\n", text.c_str());
}

void InputRecorder::flush() {
  if (!out_) return;
  // ferror also catches a failed earlier fprintf, whose own result is not checked.
  if ((std::fflush(out_) != 0 || std::ferror(out_)) && failure_.empty())
    failure_ = "the recording " + file_ + " could not be written (" + std::strerror(errno) + ")";
}

}  // namespace app
