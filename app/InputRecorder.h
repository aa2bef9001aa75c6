#pragma once
// Writes every input that reaches the game to a script stamped by step (@N, see README,
// "Scripted input"), so a game played on the desktop can be played again, headless or not,
// to the same end. Lines are written as they come and flushed at the end of each step, so a
// game that ends badly still leaves its input behind.
#include <cstdio>
#include <string>

#include "engine/input/InputScript.h"

namespace app {

class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts `file` with `header` as comment lines; false with `error` when it cannot be made.
  bool open(const std::string& file, const std::string& header, std::string& error);
  bool isOpen() const { return out_ != nullptr; }

  // The step the next commands are read in.
  void setStep(long step) { step_ = step; }
  void record(const eng::input::ScriptCommand& command);
  void comment(const std::string& text);
  // The end of a step: what it read is on the disk.
  void flush();
  // Ends the recording; false with `error` set when any of it could not be written (a full
  // disk, /dev/full): the recording is then incomplete and must not pass for a good one.
  bool close(std::string& error);
  // The first write that failed, or empty.
  const std::string& failure() const { return failure_; }

 private:
  std::FILE* out_ = nullptr;
  std::string file_;
  std::string failure_;
  long step_ = 0;
};

}  // namespace app
