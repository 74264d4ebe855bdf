/*
 * Draws the particles of all visible systems as one indexed draw of blended quads. Each frame Draw
 * gathers the sprites, sorts them by depth across systems, writes four vertices for each and
 * uploads them. The index pattern is the same for any set of quads, so its buffer is kept between
 * frames and rebuilt only when it is too small. Init must come first, since it records the vertex
 * layout and the index buffer in the vertex array that Draw binds.
 */
#include "engine/app/gl/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "engine/app/gl/Shaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine::app::gl {
namespace {

// The layout list in Init and the floats appended per vertex in Draw must keep this sum and order.
constexpr int kFloatsPerVertex = 10;  // centre 3, corner 2, colour 4, size 1

}  // namespace

ParticlePass::~ParticlePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool ParticlePass::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  FloatVertexLayout({3, 2, 4, 1});  // centre, corner, colour, size
  // The vertex array remembers this binding, so Draw can refill and use the index buffer without
  // binding it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  return program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
}

void ParticlePass::Draw(World& world, const RenderView& view) {
  lastCount_ = 0;
  if (!program_.valid()) return;
  struct Sprite {
    Vector3 position;
    Color color;
    float size;
    float depth;
  };
  std::vector<Sprite> sprites;
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || !view.Sees(ps->gameObject()->layer)) continue;
    for (const Particle& p : ps->particles()) {
      Vector3 w = ps->WorldPosition(p);
      // Depth along the view axis, not distance: 3 to the side and 4 ahead gives 4, not 5.
      float depth = Vector3::Dot(w - view.position, view.forward);
      // A NaN depth would break the ordering the sort relies on. A bad coordinate shows up here
      // even on an axis where forward is 0, as 0 times infinity or NaN is NaN.
      if (!std::isfinite(depth) || !std::isfinite(p.size) || p.size <= 0.0f) continue;
      sprites.push_back({w, p.color, p.size, depth});
    }
  }
  if (sprites.empty()) return;
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });

  vertices_.clear();
  vertices_.reserve(sprites.size() * 4 * kFloatsPerVertex);
  // The corners run round the quad, which the index pattern 0 1 2, 0 2 3 depends on.
  static const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  for (const Sprite& s : sprites)
    for (const auto& c : corners)
      vertices_.insert(vertices_.end(), {s.position.x, s.position.y, s.position.z, c[0], c[1], s.color.r, s.color.g,
                                         s.color.b, s.color.a, s.size});

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  // Grows at least twofold to make rebuilds rare: from 100 quads, a need for 130 makes room for
  // 200, or 1200 indices. Quad 1 gets 4 5 6, 4 6 7.
  if (indexCapacity_ < sprites.size()) {
    indexCapacity_ = std::max<size_t>(sprites.size(), indexCapacity_ * 2);
    std::vector<GLuint> idx;
    idx.reserve(indexCapacity_ * 6);
    for (GLuint i = 0; i < indexCapacity_; ++i)
      idx.insert(idx.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
  }
  program_.Use();
  program_.Set("uViewProjection", view.viewProjection);
  program_.Set("uCameraRight", view.right);
  program_.Set("uCameraUp", view.up);
  glEnable(GL_BLEND);
  // Alpha builds up as coverage: 0.5 over 0.5 leaves 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sprites.size() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  // Depth writes must come back on, because a masked depth buffer also ignores glClear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  lastCount_ = static_cast<int>(sprites.size());
}

}  // namespace engine::app::gl
