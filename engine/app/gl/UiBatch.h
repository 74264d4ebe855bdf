#pragma once
// UiBatch: collects user-interface triangles in draw order and draws them with as few calls
// as the order allows (a new call only where the texture or the mode changes: each mode has a
// program of its own, so a pixel runs only its mode's shading).
//
// Vertices are given in an element's local space with its local-to-world matrix and are
// transformed on the CPU, so one view-projection (a camera's for world-space canvases, the
// screen's for overlays) draws everything. Modes (see the UI shader): textured colour, signed-
// distance text (the glyph atlas), and rounded rectangles (the device-service overlays).
#include <vector>

#include "engine/app/gl/ShaderProgram.h"
#include "engine/math/Rect.h"

namespace engine::app::gl {

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  bool Init();
  void Begin();
  // Triangles (three entries each) of a textured colour.
  void AddTriangles(GLuint texture, const Matrix4x4& toWorld, const std::vector<Vector2>& positions,
                    const std::vector<Vector2>& uvs, const Color& color);
  // A quad of `rect` with texture part `uv` (u0, v0 at the bottom-left corner: uv.x, uv.y).
  void AddQuad(GLuint texture, const Matrix4x4& toWorld, const Rect& rect, const Rect& uv, const Color& color,
               float mode = 0.0f);
  // A glyph: v runs from the top edge (v0) to the bottom edge (v1).
  void AddGlyph(GLuint atlas, const Matrix4x4& toWorld, const Rect& rect, float u0, float v0, float u1, float v1,
                const Color& color);
  // A rectangle with rounded corners (radius in the rect's units), antialiased.
  void AddRoundedRect(GLuint white, const Matrix4x4& toWorld, const Rect& rect, float radius, const Color& color);

  // Draws what was added with `viewProjection` (blending on; depth as the caller set it),
  // empties the batch and returns the number of quads drawn.
  int Flush(const Matrix4x4& viewProjection);
  bool empty() const { return vertices_.empty(); }

 private:
  void Vertex(const Matrix4x4& m, Vector2 p, Vector2 uv, const Color& c, float mode, float a, float b, float r);
  void Use(GLuint texture, int mode);
  struct Batch {
    GLuint texture;
    int mode;
    GLsizei first, count;
  };
  static constexpr int kModes = 3;
  ShaderProgram program_[kModes];
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;
  std::vector<Batch> batches_;
  int quads_ = 0;
};

}  // namespace engine::app::gl
