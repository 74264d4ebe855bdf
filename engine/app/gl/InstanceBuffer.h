#pragma once
// InstanceBuffer: what changes from one copy of a mesh to the next in an instanced draw, filled
// on the CPU for a frame and uploaded once.
//
// Each instance is kFloats floats: the model matrix (column-major; vertex attribute locations 4
// to 7), 1 / scale^2 per axis for the normals (location 8; w unused) and a tint (location 9: the
// material's colour). OpenGL ES 3.0 has no base instance, so Bind(first) points the instance
// attributes of the bound vertex array at instance `first`; Unbind() turns them off again, so the
// vertex array's other users (passes drawing one copy with uniforms) see only the mesh.
#include <vector>

#include "engine/app/gl/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine::app::gl {

class InstanceBuffer {
 public:
  static constexpr int kFloats = 24;
  static constexpr GLuint kFirstLocation = 4, kLocations = 6;

  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void Clear() { data_.clear(); }
  // Appends an instance; returns its index.
  int Add(const Matrix4x4& model, const Vector3& inverseScale2, const Color& tint);
  int size() const { return static_cast<int>(data_.size() / kFloats); }
  // Sends the instances added since Clear() to the GPU.
  void Upload();
  // Points the bound vertex array's instance attributes at instance `first` and on.
  void Bind(int first) const;
  static void Unbind();

 private:
  GLuint buffer_ = 0;
  std::vector<float> data_;
};

}  // namespace engine::app::gl
