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

OutlinePass::~OutlinePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OutlinePass::Init() {
  glGenVertexArrays(1, &vao_);
  bool ok = solid_.Build("outline mask", shaders::kMeshVertex, shaders::kSolidFragment);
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
      it.color = h->color.WithAlpha(1.0f);
      items.push_back(it);
    }
  }
  if (items.empty()) return;
  lastCount_ = static_cast<int>(items.size());

  const int w = std::max(1, static_cast<int>(view.viewport.width));
  const int h = std::max(1, static_cast<int>(view.viewport.height));
  const int factor = std::clamp(settings->downsampleFactor, 1, 16);
  const int iterations = std::clamp(settings->blurIterations, 0, 16);
  const int sw = std::max(1, w / factor), sh = std::max(1, h / factor);
  if (!mask_.Ensure(w, h, false) || !ping_.Ensure(sw, sh, false) || !pong_.Ensure(sw, sh, false)) return;

  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);

  // 1. The sharp mask: every outlined renderer, flat, whatever is in front of it.
  mask_.Bind();
  glViewport(0, 0, w, h);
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

  // 2. Shrink and blur.
  glBindVertexArray(vao_);
  blur_.Use();
  blur_.Set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  auto pass = [&](const Framebuffer& from, const Framebuffer& to, float spread) {
    to.Bind();
    glViewport(0, 0, sw, sh);
    glBindTexture(GL_TEXTURE_2D, from.texture());
    blur_.Set("uOffset", Vector2{(spread + 0.5f) / sw, (spread + 0.5f) / sh});
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  float spread = std::isfinite(settings->blurMinSpread) ? std::max(0.0f, settings->blurMinSpread) : 0.65f;
  float step = std::isfinite(settings->blurSpread) ? std::max(0.0f, settings->blurSpread) : 0.25f;
  pass(mask_, ping_, 0.0f);
  const Framebuffer* src = &ping_;
  const Framebuffer* dst = &pong_;
  for (int i = 0; i < iterations; ++i) {
    pass(*src, *dst, spread + step * static_cast<float>(i));
    std::swap(src, dst);
  }

  // 3. Lay the glow over the picture, outside the sharp mask.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y), w, h);
  glEnable(GL_BLEND);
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
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::app::gl
