/*
 * Turns a vertex and a fragment source into a linked GL program and sets its uniforms by name.
 * Build has to succeed before Use can bind anything. Each Set finds its uniform through Location,
 * whose cache lasts until the next Build, and writes to whichever program is bound at that moment,
 * so Use comes before Set.
 */
#include "engine/app/gl/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::app::gl {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return "(no log)";
  // One byte more than GL reports, all zero, so the text ends properly even if the driver writes
  // nothing.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error(Str("[Render] shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                   " does not compile: ", InfoLog(s, false)));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  // Uniform locations belong to one linked program, so those of the old program must not outlive
  // it.
  locations_.clear();
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled even when the vertex stage failed, so one run logs the errors of both stages.
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion and frees it with the program, so neither link
  // outcome has shaders left to clean up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error(Str("[Render] shader ", name, " does not link: ", InfoLog(p, true)));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

bool ShaderProgram::Use() const {
  if (!id_) return false;
  glUseProgram(id_);
  return true;
}

GLint ShaderProgram::Location(const char* name) {
  if (!id_) return -1;
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A -1 is cached too, so a uniform the program lacks costs one driver query, not one per Set.
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }
void ShaderProgram::Set(const char* name, float x, float y, float z, float w) {
  glUniform4f(Location(name), x, y, z, w);
}

}  // namespace engine::app::gl
