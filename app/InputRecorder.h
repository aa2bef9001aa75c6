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

  // Starts `file` with `header` as comment lines; false with `error` when it cannot be written.
  bool open(const std::string& file, const std::string& header, std::string& error);
  bool isOpen() const { return out_ != nullptr; }

  // The step the next commands are read in.
  void setStep(long step) { step_ = step; }
  void record(const eng::input::ScriptCommand& command);
  void comment(const std::string& text);
  // The end of a step: what it read is on the disk.
  void flush();

 private:
  std::FILE* out_ = nullptr;
  long step_ = 0;
};

}  // namespace app
