#pragma once
// ParticlePass: the live particles of every enabled ParticleSystem on an active object the
// camera sees, as camera-facing soft discs (size = the particle's size in world units, its
// colour and alpha), blended after the transparent meshes, depth-tested against the opaque
// scene without writing depth, farthest first.
#include <vector>

#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/ShaderProgram.h"

namespace engine::app::gl {

class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool Init();
  void Draw(World& world, const RenderView& view);
  int lastParticleCount() const { return lastCount_; }

 private:
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t indexCapacity_ = 0;
  std::vector<float> vertices_;
  int lastCount_ = 0;
};

}  // namespace engine::app::gl
