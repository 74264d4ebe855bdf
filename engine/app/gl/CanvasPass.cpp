/*
 * Draws the game's canvases as batched triangles and keeps a GL texture in step with the glyph
 * atlas held on the CPU. BeginFrame splits the canvases into a world-space and an overlay list;
 * DrawWorld and DrawOverlay queue their geometry through AddCanvas, and Flush uploads new glyphs
 * before it draws. The lists hold raw pointers, so BeginFrame has to run again before drawing once
 * canvases, texts or input fields may have been destroyed.
 */
#include "engine/app/gl/CanvasPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/gl/ImageGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine::app::gl {

// Needs the GL context current if the atlas texture was ever created.
CanvasPass::~CanvasPass() {
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool CanvasPass::Init() { return batch_.Init(); }

GLuint CanvasPass::AtlasName() {
  if (!atlas_) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are tightly packed single bytes; GL's default alignment of 4 would misread any
    // row width not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontLibrary::kAtlasSize, FontLibrary::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts_.atlas().data());
    // The texture has no mipmaps, and GL's default minifying filter expects them: without this it
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int y0 = 0, y1 = 0;
    fonts_.TakeDirtyRows(y0, y1);  // all of it was just uploaded
  }
  return atlas_;
}

void CanvasPass::SyncAtlas() {
  // Comes before the dirty check: if the texture is created here, the whole atlas goes up and the
  // pending rows are taken with it.
  GLuint name = AtlasName();
  int y0 = 0, y1 = 0;
  if (!fonts_.TakeDirtyRows(y0, y1)) return;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // y1 is exclusive. With y0 = 128 and y1 = 160, 32 full-width rows are sent, starting 128 *
  // kAtlasSize bytes into the atlas.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, FontLibrary::kAtlasSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                  fonts_.atlas().data() + static_cast<size_t>(y0) * FontLibrary::kAtlasSize);
}

// The upload must precede the draw, as queued glyph quads may point at bitmaps that so far exist
// only on the CPU.
int CanvasPass::Flush(const Matrix4x4& viewProjection) {
  SyncAtlas();
  return batch_.Flush(viewProjection);
}

void CanvasPass::BeginFrame(World& world) {
  // This may start a full atlas afresh, which would leave glyph quads still waiting in the batch
  // with stale coordinates, so call it only when no text is queued.
  fonts_.BeginFrame();
  world_.clear();
  overlay_.clear();
  focused_.clear();
  canvases_ = quads_ = 0;
  for (Canvas* c : UiLayout::CanvasesInDrawOrder(world))
    (c->renderMode == RenderMode::WorldSpace ? world_ : overlay_).push_back(c);
  // Remembers which Text shows each focused field, so AddCanvas can add the caret when it reaches
  // that Text.
  for (InputField* f : world.FindObjectsOfType<InputField>())
    if (f->isFocused() && f->textComponent) focused_.push_back({f->textComponent.get(), f});
}

// Queues one quad per glyph, with atlas texels scaled to 0..1. The layout is returned because
// AddCanvas places the caret from it.
TextLayoutResult CanvasPass::AddText(const Matrix4x4& toWorld, const std::string& text, const Rect& rect,
                                     const TextStyle& style) {
  TextLayoutResult layout = LayoutText(fonts_, text, rect, style);
  GLuint atlas = AtlasName();  // new glyphs are uploaded at the flush
  const float inv = 1.0f / static_cast<float>(FontLibrary::kAtlasSize);
  for (const GlyphQuad& q : layout.quads)
    batch_.AddGlyph(atlas, toWorld, Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0), q.ax * inv, q.ay * inv,
                    (q.ax + q.aw) * inv, (q.ay + q.ah) * inv, q.color);
  return layout;
}

// Writes the sprite's part of the texture to `uv` as fractions: a rect of (64, 0, 64, 128) in a
// 256 x 256 texture gives (0.25, 0, 0.25, 0.5). A rect without a positive size means the whole
// texture.
GLuint CanvasPass::SpriteTexture(const Sprite& sprite, TextureCache& textures, Rect& uv) {
  GLuint tex = textures.Get(sprite.texture);
  if (!tex) {
    // insert reports true only the first time, so a bad sprite is logged once and not on every
    // frame.
    if (badSprites_.insert(&sprite).second)
      Log::Warning("[Render] sprite '" + sprite.path + "' has no usable texture: drawn as a plain rectangle");
    uv = Rect(0, 0, 1, 1);
    return textures.White();
  }
  const Texture2D& t = *sprite.texture;
  Rect r = sprite.rect;
  if (r.width <= 0 || r.height <= 0) r = Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height));
  uv = Rect(r.x / t.width, r.y / t.height, r.width / t.width, r.height / t.height);
  return tex;
}

// Only queues geometry: the caller begins the batch before and flushes it after. A graphic that is
// no Image, RawImage or Text adds nothing.
void CanvasPass::AddCanvas(Canvas* canvas, TextureCache& textures) {
  ++canvases_;
  std::vector<Vector2> pos, uvs;
  for (const UiElement& e : UiLayout::ElementsInDrawOrder(canvas)) {
    Graphic* g = e.graphic;
    Color tint = g->color.WithAlpha(e.alpha);
    // An Outline draws the graphic four more times first, offset and in its colour.
    const Outline* outline = Outline::Of(*g);
    std::array<Vector2, 4> offsets{};
    Color outlineColor;
    if (outline) {
      offsets = outline->Offsets();
      outlineColor = outline->CopyColor(g->color.a, CanvasGroup::AlphaAt(g->gameObject()));
    }
    if (auto* img = dynamic_cast<Image*>(g)) {
      Rect uv(0, 0, 1, 1);
      GLuint tex = img->sprite ? SpriteTexture(*img->sprite, textures, uv) : textures.White();
      Rect r = e.rect;
      // Scales the sprite by the smaller ratio and centres it: 100 x 50 in a 200 x 200 rect gives
      // k = min(2, 4) = 2, so 200 x 100 with 50 free above and below. The size check avoids
      // dividing by zero.
      if (img->preserveAspect && img->sprite && img->sprite->texture) {
        Vector2 s = img->sprite->rect.width > 0 ? img->sprite->rect.size()
                                                : Vector2{static_cast<float>(img->sprite->texture->width),
                                                          static_cast<float>(img->sprite->texture->height)};
        if (s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0) {
          float k = std::min(r.width / s.x, r.height / s.y);
          Vector2 c = r.center();
          r = Rect(c.x - s.x * k * 0.5f, c.y - s.y * k * 0.5f, s.x * k, s.y * k);
        }
      }
      pos.clear();
      uvs.clear();
      ImageFill fill{img->type, img->fillMethod, img->fillOrigin, img->fillClockwise, img->fillAmount()};
      ImageTriangles(r, uv, fill, pos, uvs);
      if (outline) {
        // The copies need their own positions, since `pos` is used again unshifted for the image
        // itself; the texture coordinates are shared.
        std::vector<Vector2> shifted(pos.size());
        for (const Vector2& o : offsets) {
          for (size_t i = 0; i < pos.size(); ++i) shifted[i] = pos[i] + o;
          batch_.AddTriangles(tex, e.localToWorld, shifted, uvs, outlineColor);
        }
      }
      batch_.AddTriangles(tex, e.localToWorld, pos, uvs, tint);
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      GLuint tex = textures.Get(raw->texture);
      // uvRect applies only to the image's own texture; the white one used in its place takes the
      // full range.
      Rect uv = tex ? raw->uvRect : Rect(0, 0, 1, 1);
      if (!tex) tex = textures.White();
      if (outline)
        for (const Vector2& o : offsets)
          batch_.AddQuad(tex, e.localToWorld, Rect(e.rect.x + o.x, e.rect.y + o.y, e.rect.width, e.rect.height), uv,
                         outlineColor);
      batch_.AddQuad(tex, e.localToWorld, e.rect, uv, tint);
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      TextStyle style;
      style.fontSize = static_cast<float>(text->fontSize);
      style.alignment = text->alignment;
      style.bold = text->bold;
      style.richText = text->richText;
      // The fitted size replaces the nominal one for the outline copies, the text and the caret
      // alike.
      style.fontSize = FitFontSize(fonts_, text->text, e.rect, style, static_cast<float>(text->bestFitMinSize));
      if (outline) {
        style.color = outlineColor;
        for (const Vector2& o : offsets)
          AddText(e.localToWorld, text->text, Rect(e.rect.x + o.x, e.rect.y + o.y, e.rect.width, e.rect.height), style);
      }
      style.color = tint;
      TextLayoutResult layout = AddText(e.localToWorld, text->text, e.rect, style);
      for (const auto& [component, field] : focused_) {
        if (component != text) continue;
        Color caret = field->caretColor.WithAlpha(field->caretColor.a * e.alpha);
        // 6% of the font size but at least 2 units: size 50 gives 3, while size 20 would give 1.2
        // and gets 2.
        float w = std::max(2.0f, style.fontSize * 0.06f);
        Rect bar(layout.caretBottom.x, layout.caretBottom.y, w, layout.caretHeight);
        // When the layout gives no caret height, the bar stands at the rect's left edge over its
        // full height.
        if (layout.caretHeight <= 0) bar = Rect(e.rect.x, e.rect.y, w, e.rect.height);
        batch_.AddQuad(textures.White(), e.localToWorld, bar, Rect(0, 0, 1, 1), caret);
      }
    }
  }
}

void CanvasPass::DrawWorld(const RenderView& view, TextureCache& textures) {
  struct Item {
    Canvas* canvas;
    float distance;
  };
  std::vector<Item> items;
  for (Canvas* c : world_) {
    if (!c->IsShown() || !view.Sees(c->gameObject()->layer)) continue;
    float d = Vector3::Distance(c->transform()->position(), view.position);
    // A NaN distance would break the strict ordering the sort relies on. As 0 it counts as nearest
    // and is drawn last.
    items.push_back({c, std::isfinite(d) ? d : 0.0f});
  }
  if (items.empty()) return;
  // Farthest first, so nearer canvases blend over those behind; the stable sort keeps the draw
  // order between equal distances.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // With the test on and writes off, scene geometry can hide a canvas, but overlapping elements in
  // one plane do not hide each other.
  glDepthMask(GL_FALSE);
  batch_.Begin();
  for (const Item& it : items) AddCanvas(it.canvas, textures);
  // Adds up over the cameras of a frame; BeginFrame resets the count.
  quads_ += Flush(view.viewProjection);
  glDepthMask(GL_TRUE);
}

// Distance plays no part here: canvases keep the order BeginFrame stored. The depth test is left
// disabled on return.
void CanvasPass::DrawOverlay(const Matrix4x4& screenProjection, TextureCache& textures) {
  if (overlay_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  batch_.Begin();
  for (Canvas* c : overlay_) AddCanvas(c, textures);
  quads_ += Flush(screenProjection);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::app::gl
