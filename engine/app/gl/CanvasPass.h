#pragma once
// CanvasPass: draws the user interface (engine/ui canvases).
//
// Per frame, BeginFrame(world) takes the shown root canvases in draw order (UiLayout) from the
// current layout (the world lays its canvases out in its input and late-update phases).
// - World-space canvases are drawn by every camera that sees their layer, after its 3D
//   scene: farthest canvas first (distance from the camera to the canvas's position), each
//   tested against the scene's depth without writing it, both sides visible.
// - Overlay canvases are drawn over everything, in screen pixels.
// Inside a canvas, graphics draw in hierarchy order (later on top):
// - Image: its sprite's part of the texture (or a plain rectangle when it has none), tinted by
//   its colour and the alpha of the CanvasGroups above it; preserveAspect fits the sprite's
//   aspect inside the rectangle, centred; Filled images draw their fill (see ImageGeometry).
//   A sprite without usable pixels draws as a plain rectangle (logged once per sprite).
// - RawImage: `uvRect` of its texture (white without one), tinted.
// - Text: laid out by TextLayout, drawn from the glyph atlas (signed distance, sharp at any
//   size). The text of a focused InputField is followed by the caret (a bar in caretColor).
// - A graphic with an enabled Outline is drawn four more times just before it, offset by the
//   outline's distance and in its colour (see Outline.h).
#include <set>
#include <string>
#include <vector>

#include "engine/app/gl/FontLibrary.h"
#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/TextLayout.h"
#include "engine/app/gl/TextureCache.h"
#include "engine/app/gl/UiBatch.h"

namespace engine {
class Canvas;
class InputField;
class Sprite;
}  // namespace engine

namespace engine::app::gl {

class CanvasPass {
 public:
  explicit CanvasPass(FontLibrary& fonts) : fonts_(fonts) {}
  ~CanvasPass();
  CanvasPass(const CanvasPass&) = delete;
  CanvasPass& operator=(const CanvasPass&) = delete;

  bool Init();
  void BeginFrame(World& world);
  void DrawWorld(const RenderView& view, TextureCache& textures);
  void DrawOverlay(const Matrix4x4& screenProjection, TextureCache& textures);

  // Text through the same batch (used by the device-service overlays too).
  TextLayoutResult AddText(const Matrix4x4& toWorld, const std::string& text, const Rect& rect, const TextStyle& style);
  UiBatch& batch() { return batch_; }
  // Uploads glyphs added since the last flush, then draws the batch (see UiBatch::Flush).
  int Flush(const Matrix4x4& viewProjection);

  int canvasesDrawn() const { return canvases_; }
  int quadsDrawn() const { return quads_; }

 private:
  void AddCanvas(Canvas* canvas, TextureCache& textures);
  GLuint SpriteTexture(const Sprite& sprite, TextureCache& textures, Rect& uv);
  GLuint AtlasName();  // the atlas texture (made, and filled once, on first use)
  void SyncAtlas();

  FontLibrary& fonts_;
  UiBatch batch_;
  GLuint atlas_ = 0;
  std::vector<Canvas*> world_, overlay_;
  std::vector<std::pair<const void*, const InputField*>> focused_;  // text component -> field
  std::set<const Sprite*> badSprites_;
  int canvases_ = 0, quads_ = 0;
};

}  // namespace engine::app::gl
