#pragma once
// ShaderProgram: one linked GLSL ES 3.00 program. Vertex attributes use fixed locations
// (layout(location = N) in the sources); uniforms are looked up by name once and cached.
// A program that fails to compile or link logs the shader log and stays invalid: Use()
// then binds nothing and the draws that need it are skipped by their pass.
#include <string>
#include <unordered_map>

#include "engine/app/gl/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine::app::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  // Binds the program; false (and nothing bound) when it is invalid.
  bool Use() const;

  // Location of a uniform (-1 when the program has none of that name: setting it is a no-op).
  GLint Location(const char* name);
  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vector2& v);
  void Set(const char* name, const Vector3& v);
  void Set(const char* name, const Color& c);
  void Set(const char* name, const Matrix4x4& m);
  void Set(const char* name, float x, float y, float z, float w);

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::app::gl
