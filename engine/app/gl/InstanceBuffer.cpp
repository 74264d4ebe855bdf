/*
 * Gathers per-instance floats in a vector, copies them to one GL buffer and points vertex
 * attributes into it. The order is Clear, Add, Upload, then Bind and Unbind around each draw, with
 * the index from Add serving as `first`.
 */
#include "engine/app/gl/InstanceBuffer.h"

#include <cstdint>

namespace engine::app::gl {

InstanceBuffer::~InstanceBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

int InstanceBuffer::Add(const Matrix4x4& model, const Vector3& inverseScale2, const Color& tint) {
  int index = size();
  data_.insert(data_.end(), model.m, model.m + 16);
  // The 0 pads the scale to four floats, so each instance fills six vec4 attributes: 16 + 8 = 24
  // floats.
  data_.insert(data_.end(), {inverseScale2.x, inverseScale2.y, inverseScale2.z, 0.0f, tint.r, tint.g, tint.b, tint.a});
  return index;
}

void InstanceBuffer::Upload() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::Bind(int first) const {
  const GLsizei stride = kFloats * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint i = 0; i < kLocations; ++i) {
    GLuint location = kFirstLocation + i;
    // For first = 2 and i = 4 this is (48 + 16) * 4 = 256 bytes.
    uintptr_t offset = (static_cast<uintptr_t>(first) * kFloats + i * 4) * sizeof(float);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // Divisor 1 advances the attribute once per instance rather than per vertex.
    glVertexAttribDivisor(location, 1);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::Unbind() {
  for (GLuint i = 0; i < kLocations; ++i) {
    glDisableVertexAttribArray(kFirstLocation + i);
    glVertexAttribDivisor(kFirstLocation + i, 0);
  }
}

}  // namespace engine::app::gl
