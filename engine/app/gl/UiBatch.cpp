/*
 * Gathers quads and triangles as one flat float array plus a list of batches, then draws them in
 * the order they were added. Each Add call first opens or extends a batch through Use() and then
 * appends corners through Vertex(), which transforms them at once. Flush() uploads the whole
 * array, walks the batches switching program and texture, and empties everything through Begin().
 * Init() must have built the buffers and the programs before the first Flush().
 */
#include "engine/app/gl/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/gl/Shaders.h"

namespace engine::app::gl {
namespace {
// Must match both the layout given in Init() and the values Vertex() appends: 3 + 2 + 4 + 4 = 13.
// Use() divides by it to turn floats into vertex indices.
constexpr int kFloats = 13;  // position 3, uv 2, colour 4, params 4
}

UiBatch::~UiBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiBatch::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  FloatVertexLayout({3, 2, 4, 4});  // position, uv, colour, params
  glBindVertexArray(0);
  bool ok = true;
  for (int mode = 0; mode < kModes; ++mode) {
    std::string source = shaders::kUiFragment;
    // The define goes in after the first line, because GLSL accepts a #version directive only
    // ahead of other code.
    source.insert(source.find('\n') + 1, "#define UI_MODE " + std::to_string(mode) + "\n");
    // Build() stands before `&& ok` so that the remaining modes are still built after one fails.
    ok = program_[mode].Build("ui", shaders::kUiVertex, source.c_str()) && ok;
  }
  return ok;
}

void UiBatch::Begin() {
  vertices_.clear();
  batches_.clear();
  quads_ = 0;
}

void UiBatch::Use(GLuint texture, int mode) {
  // Index of the next vertex: after one quad the array holds 78 floats, and 78 / 13 = 6.
  GLsizei at = static_cast<GLsizei>(vertices_.size() / kFloats);
  mode = std::clamp(mode, 0, kModes - 1);
  // Only the last batch is compared, since joining an earlier one would change what covers what.
  // Textures A, B, A therefore give three batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().mode != mode)
    batches_.push_back({texture, mode, at, 0});
}

void UiBatch::Vertex(const Matrix4x4& m, Vector2 p, Vector2 uv, const Color& c, float mode, float a, float b, float r) {
  Vector3 w = m.MultiplyPoint3x4(Vector3{p.x, p.y, 0.0f});
  vertices_.insert(vertices_.end(), {w.x, w.y, w.z, uv.x, uv.y, c.r, c.g, c.b, c.a, mode, a, b, r});
  // Counts into the batch opened last, so Use() has to run before the first Vertex() of a shape.
  batches_.back().count += 1;
}

void UiBatch::AddTriangles(GLuint texture, const Matrix4x4& toWorld, const std::vector<Vector2>& positions,
                           const std::vector<Vector2>& uvs, const Color& color) {
  // Returning before Use() avoids an empty batch. `uvs` needs at least as many entries as
  // `positions`, as both are read with the same index.
  if (positions.empty()) return;
  Use(texture, 0);
  for (size_t i = 0; i < positions.size(); ++i) Vertex(toWorld, positions[i], uvs[i], color, 0, 0, 0, 0);
  // Six vertices count as one quad, rounded up: 3 give 1, 6 give 1 and 9 give 2.
  quads_ += static_cast<int>((positions.size() + 5) / 6);
}

void UiBatch::AddQuad(GLuint texture, const Matrix4x4& toWorld, const Rect& r, const Rect& uv, const Color& color,
                      float mode) {
  // Written as a negated comparison so that a NaN size is rejected along with zero and negative
  // ones.
  if (!(r.width > 0) || !(r.height > 0)) return;
  Use(texture, static_cast<int>(std::lround(mode)));
  Vector2 bl{r.x, r.y}, tl{r.x, r.yMax()}, tr{r.xMax(), r.yMax()}, br{r.xMax(), r.y};
  Vector2 ubl{uv.x, uv.y}, utl{uv.x, uv.yMax()}, utr{uv.xMax(), uv.yMax()}, ubr{uv.xMax(), uv.y};
  // Two triangles share the diagonal from bottom left to top right: bl, tl, tr and bl, tr, br.
  Vertex(toWorld, bl, ubl, color, mode, 0, 0, 0);
  Vertex(toWorld, tl, utl, color, mode, 0, 0, 0);
  Vertex(toWorld, tr, utr, color, mode, 0, 0, 0);
  Vertex(toWorld, bl, ubl, color, mode, 0, 0, 0);
  Vertex(toWorld, tr, utr, color, mode, 0, 0, 0);
  Vertex(toWorld, br, ubr, color, mode, 0, 0, 0);
  ++quads_;
}

void UiBatch::AddGlyph(GLuint atlas, const Matrix4x4& toWorld, const Rect& r, float u0, float v0, float u1, float v1,
                       const Color& color) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  Use(atlas, 1);
  Vector2 bl{r.x, r.y}, tl{r.x, r.yMax()}, tr{r.xMax(), r.yMax()}, br{r.xMax(), r.y};
  Vertex(toWorld, bl, {u0, v1}, color, 1, 0, 0, 0);
  Vertex(toWorld, tl, {u0, v0}, color, 1, 0, 0, 0);
  Vertex(toWorld, tr, {u1, v0}, color, 1, 0, 0, 0);
  Vertex(toWorld, bl, {u0, v1}, color, 1, 0, 0, 0);
  Vertex(toWorld, tr, {u1, v0}, color, 1, 0, 0, 0);
  Vertex(toWorld, br, {u1, v1}, color, 1, 0, 0, 0);
  ++quads_;
}

void UiBatch::AddRoundedRect(GLuint white, const Matrix4x4& toWorld, const Rect& r, float radius, const Color& color) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  Use(white, 2);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // uv carries the offset from the centre in the rect's units.
  Vector2 bl{r.x, r.y}, tl{r.x, r.yMax()}, tr{r.xMax(), r.yMax()}, br{r.xMax(), r.y};
  // A 100 x 40 rect gets corner offsets of (-50, -20) to (50, 20), which interpolate to each
  // pixel's own offset. The half size and radius are the same at all six vertices, so they arrive
  // unchanged.
  Vector2 obl{-hx, -hy}, otl{-hx, hy}, otr{hx, hy}, obr{hx, -hy};
  Vertex(toWorld, bl, obl, color, 2, hx, hy, radius);
  Vertex(toWorld, tl, otl, color, 2, hx, hy, radius);
  Vertex(toWorld, tr, otr, color, 2, hx, hy, radius);
  Vertex(toWorld, bl, obl, color, 2, hx, hy, radius);
  Vertex(toWorld, tr, otr, color, 2, hx, hy, radius);
  Vertex(toWorld, br, obr, color, 2, hx, hy, radius);
  ++quads_;
}

int UiBatch::Flush(const Matrix4x4& viewProjection) {
  // Saved now because Begin() resets the counter before the return.
  int quads = quads_;
  if (vertices_.empty()) {
    Begin();
    return 0;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // Alpha uses its own source factor of one so that coverage adds up properly: 0.5 over an opaque
  // 1.0 stays 0.5 + 1.0 x 0.5 = 1.0, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  // Uniforms stay with their program, so each program needs them once per flush, however often the
  // modes alternate. They are set anew in the next flush, which may bring another matrix.
  bool ready[kModes] = {false, false, false};
  int current = -1;
  for (const Batch& b : batches_) {
    if (b.count == 0) continue;
    ShaderProgram& p = program_[b.mode];
    if (b.mode != current) {
      if (!p.Use()) continue;
      current = b.mode;
      if (!ready[b.mode]) {
        ready[b.mode] = true;
        p.Set("uViewProjection", viewProjection);
        p.Set("uTexture", 0);
      }
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  Begin();
  return quads;
}

}  // namespace engine::app::gl
