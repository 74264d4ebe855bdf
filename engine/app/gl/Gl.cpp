/*
 * Drains the GL error flags into the log and sets up tightly packed float attributes at
 * consecutive locations from 0.
 */
#include "engine/app/gl/Gl.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine::app::gl {

bool CheckError(const char* where) {
  static std::map<std::string, int> logged;
  bool any = false;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    any = true;
    // The count is kept per `where` text for the life of the process, not per frame.
    int& n = logged[where];
    if (n < 3) {
      ++n;
      Log::Error(Str("[Render] GL error 0x", std::hex, e, std::dec, " in ", where));
    }
  }
  return any;
}

int FloatVertexLayout(std::initializer_list<int> sizes) {
  int total = 0;
  for (int n : sizes) total += n;
  // For {3, 2, 4, 3} the total is 12, the stride 48 bytes and the offsets 0, 12, 20 and 36.
  const GLsizei stride = static_cast<GLsizei>(total * sizeof(float));
  GLuint index = 0;
  int offset = 0;
  for (int n : sizes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
    ++index;
    offset += n;
  }
  return total;
}

}  // namespace engine::app::gl
