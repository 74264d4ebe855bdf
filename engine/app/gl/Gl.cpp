#include "engine/app/gl/Gl.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine::app::gl {

bool CheckError(const char* where) {
  static std::map<std::string, int> logged;
  bool any = false;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    any = true;
    int& n = logged[where];
    if (n < 3) {
      ++n;
      Log::Error(Str("[Render] GL error 0x", std::hex, e, std::dec, " in ", where));
    }
  }
  return any;
}

}  // namespace engine::app::gl
