/*
 * Draws a coloured glow round highlighted objects in three screen-space steps: a flat mask at
 * viewport size, a shrunken and repeatedly blurred copy of it, and a blend of that copy onto the
 * target. Draw gathers the meshes first, then derives pixel boxes from them that limit each step
 * through the scissor. The programs and the vertex array come from Init, which must run first with
 * a GL context current; without valid programs Draw returns early.
 */
#include "engine/app/gl/OutlinePass.h"

#include <algorithm>
#include <cmath>

#include "engine/app/gl/Shaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/MeshRenderer.h"

namespace engine::app::gl {
namespace {

// Pixel rectangle [x0, x1) x [y0, y1) inside a viewport of w x h.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // A box that ScreenBox collapsed onto a viewport edge, because its object is off screen, becomes
  // a strip along that edge, where the glow may still show.
  PixelBox Grown(int by, int w, int h) const {
    return {std::max(0, x0 - by), std::max(0, y0 - by), std::min(w, x1 + by), std::min(h, y1 + by)};
  }
  // Integer division rounds down, so the margins keep partly covered texels: with factor 4, x from
  // 10 to 21 becomes 1 to 7, which is texels 2 to 5 plus one on either side.
  PixelBox Scaled(int factor, int w, int h) const {  // to a buffer `factor` times smaller
    return {std::max(0, x0 / factor - 1), std::max(0, y0 / factor - 1), std::min(w, x1 / factor + 2),
            std::min(h, y1 / factor + 2)};
  }
  void Scissor(int offsetX = 0, int offsetY = 0) const { glScissor(x0 + offsetX, y0 + offsetY, x1 - x0, y1 - y0); }
};

// Where a draw lands in the viewport (all of it when part of its box is behind the camera).
PixelBox ScreenBox(const MeshDraw& d, const Matrix4x4& viewProjection, int w, int h) {
  Matrix4x4 mvp = viewProjection * d.model;
  Vector3 lo = d.mesh->bounds.min(), hi = d.mesh->bounds.max();
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int i = 0; i < 8; ++i) {
    Vector4 c = mvp * Vector4{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f};
    // Dividing by a w near or below zero would throw the corner to a wrong place, so the box falls
    // back to the whole viewport. The negated test catches NaN as well.
    if (!(c.w > 1e-5f)) return {0, 0, w, h};
    float x = (c.x / c.w * 0.5f + 0.5f) * w, y = (c.y / c.w * 0.5f + 0.5f) * h;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  if (!std::isfinite(minX + minY + maxX + maxY)) return {0, 0, w, h};
  auto clampi = [](float v, int low, int high) { return std::clamp(static_cast<int>(std::floor(v)), low, high); };
  // The far edges are exclusive, hence the + 1: a maximum of 399.5 gives 400, which keeps pixel
  // 399 inside.
  return {clampi(minX, 0, w), clampi(minY, 0, h), clampi(maxX + 1, 0, w), clampi(maxY + 1, 0, h)};
}

}  // namespace

OutlinePass::~OutlinePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OutlinePass::Init() {
  // Gets no attributes: it is bound for the three-vertex full-screen draws because a core profile
  // refuses to draw without a vertex array.
  glGenVertexArrays(1, &vao_);
  bool ok = solid_.Build("outline mask", shaders::kMeshVertex, shaders::kSolidFragment);
  // Build stands left of && so that the remaining programs are still attempted after one has
  // failed.
  ok = blur_.Build("outline blur", shaders::kFullScreenVertex, shaders::kBlurFragment) && ok;
  ok = composite_.Build("outline composite", shaders::kFullScreenVertex, shaders::kOutlineFragment) && ok;
  return ok;
}

void OutlinePass::Draw(World& world, const RenderView& view, MeshCache& meshes, GLuint target) {
  lastCount_ = 0;
  auto* settings = view.camera->GetComponent<HighlightingRenderer>();
  if (!settings || !settings->isActiveAndEnabled()) return;
  if (!solid_.valid() || !blur_.valid() || !composite_.valid()) return;

  struct Item {
    MeshDraw draw;
    Color color;
  };
  std::vector<Item> items;
  for (Highlighter* h : world.FindObjectsOfType<Highlighter>()) {
    if (!h->isShown()) continue;
    for (MeshRenderer* r : h->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
      if (!view.Sees(r->gameObject()->layer)) continue;
      Item it;
      if (!MeshDrawOf(*r, meshes, view.position, it.draw)) continue;
      // Full alpha lets the mask's alpha tell object from background (cleared to 0), whatever
      // alpha the highlighter's colour has.
      it.color = h->color.WithAlpha(1.0f);
      // A renderer under two shown highlighters is added twice; with blending and depth test off,
      // the later colour overwrites the earlier one in the mask.
      items.push_back(it);
    }
  }
  if (items.empty()) return;
  lastCount_ = static_cast<int>(items.size());

  const int w = std::max(1, static_cast<int>(view.viewport.width));
  const int h = std::max(1, static_cast<int>(view.viewport.height));
  const int factor = std::clamp(settings->downsampleFactor, 1, 16);
  const int iterations = std::clamp(settings->blurIterations, 0, 16);
  // The division can give 0 (10 / 16), and a buffer needs at least one texel.
  const int sw = std::max(1, w / factor), sh = std::max(1, h / factor);
  if (!mask_.Ensure(w, h, false) || !ping_.Ensure(sw, sh, false) || !pong_.Ensure(sw, sh, false)) return;

  float spread = std::isfinite(settings->blurMinSpread) ? std::max(0.0f, settings->blurMinSpread) : 0.65f;
  float step = std::isfinite(settings->blurSpread) ? std::max(0.0f, settings->blurSpread) : 0.25f;

  // Only the part of the view the glow can reach is worked on: the objects' screen box grown
  // by the blur's reach (each pass moves its taps by its offset plus half a texel, diagonally).
  PixelBox objects;
  bool first = true;
  for (const Item& it : items) {
    PixelBox b = ScreenBox(it.draw, view.viewProjection, w, h);
    // The first box replaces the default one; a union with the default would stretch the area to
    // the corner at 0, 0.
    if (first) objects = b;
    objects = {std::min(objects.x0, b.x0), std::min(objects.y0, b.y0), std::max(objects.x1, b.x1),
               std::max(objects.y1, b.y1)};
    first = false;
  }
  // With 2 iterations, spread 0.65 and step 0.25, reach is 1 + 1.65 + 1.9 = 4.55 small texels; at
  // factor 4 that grows the box by ceil(27.3) + 2 = 30 pixels.
  float reach = 1.0f;
  for (int i = 0; i < iterations; ++i) reach += spread + step * static_cast<float>(i) + 1.0f;
  const PixelBox glow = objects.Grown(static_cast<int>(std::ceil(reach * factor * 1.5f)) + 2, w, h);
  if (glow.empty()) return;
  // The mask is cleared only inside this box and may hold old pixels beyond it, so it extends past
  // the glow to cover what the shrinking pass reads at the border.
  const PixelBox maskArea = glow.Grown(2 * factor + 2, w, h);
  const PixelBox smallArea = glow.Scaled(factor, sw, sh);

  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);

  // 1. The sharp mask: every outlined renderer, flat, whatever is in front of it.
  mask_.Bind();
  glViewport(0, 0, w, h);
  maskArea.Scissor();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  solid_.Use();
  solid_.Set("uViewProjection", view.viewProjection);
  for (const Item& it : items) {
    solid_.Set("uModel", it.draw.model);
    solid_.Set("uColor", it.color);
    glBindVertexArray(it.draw.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }

  // 2. Shrink and blur. The small buffers are cleared whole (they are small), so taps that
  // fall outside the worked area read nothing.
  glDisable(GL_SCISSOR_TEST);
  for (Framebuffer* f : {&ping_, &pong_}) {
    f->Bind();
    glViewport(0, 0, sw, sh);
    // Still uses the transparent black clear colour set for the mask.
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glEnable(GL_SCISSOR_TEST);
  smallArea.Scissor();
  glBindVertexArray(vao_);
  blur_.Use();
  blur_.Set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  // Offsets are turned from small texels into texture coordinates: at sw = 200, an offset of 0.9
  // gives 1.4 / 200 = 0.007.
  auto pass = [&](const Framebuffer& from, const Framebuffer& to, float offset) {
    to.Bind();
    glViewport(0, 0, sw, sh);
    glBindTexture(GL_TEXTURE_2D, from.texture());
    blur_.Set("uOffset", Vector2{(offset + 0.5f) / sw, (offset + 0.5f) / sh});
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  pass(mask_, ping_, 0.0f);
  // The two buffers swap roles after each pass, so none reads the texture it writes. After the
  // loop src holds the newest result, which is the plain shrunken mask when there are no
  // iterations.
  const Framebuffer* src = &ping_;
  const Framebuffer* dst = &pong_;
  for (int i = 0; i < iterations; ++i) {
    pass(*src, *dst, spread + step * static_cast<float>(i));
    std::swap(src, dst);
  }

  // 3. Lay the glow over the picture, outside the sharp mask.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // The work buffers start at 0, 0 but the camera's picture may not, so viewport and scissor are
  // both shifted here.
  glViewport(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y), w, h);
  glow.Scissor(static_cast<int>(view.viewport.x), static_cast<int>(view.viewport.y));
  glEnable(GL_BLEND);
  // The last two factors leave the target's alpha as it was; only its colour is blended.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  composite_.Use();
  composite_.Set("uGlow", 0);
  composite_.Set("uMask", 1);
  composite_.Set("uViewport", view.viewport.x, view.viewport.y, static_cast<float>(w), static_cast<float>(h));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mask_.texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, src->texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth test and face culling stay off on return, and `target` stays bound.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::app::gl
