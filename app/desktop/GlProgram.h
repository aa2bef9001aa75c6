#pragma once
// A linked GLSL program, built from vertex and fragment source (without a version line: the
// platform's prelude is put in front, see Gl.h); owns its GL name.
#include "app/desktop/Gl.h"

#include <string>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  GLuint id() const { return program_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace app
