#include "engine/app/gl/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "engine/app/gl/Shaders.h"
#include "engine/app/gl/ShadowPass.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine::app::gl {

Matrix4x4 ModelMatrix(const Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()); }

bool MeshDrawOf(MeshRenderer& r, MeshCache& meshes, const Vector3& eye, MeshDraw& out) {
  if (!r.isActiveAndEnabled()) return false;
  const Material* mat = r.sharedMaterial().get();
  if (!mat) return false;
  auto* filter = r.GetComponent<MeshFilter>();
  if (!filter) return false;
  const GpuMesh* gpu = meshes.Get(filter->sharedMesh);
  if (!gpu) return false;
  const Transform& t = *r.transform();
  out.mesh = gpu;
  out.model = ModelMatrix(t);
  out.material = mat;
  Vector3 s = t.lossyScale();
  int negative = (s.x < 0 ? 1 : 0) + (s.y < 0 ? 1 : 0) + (s.z < 0 ? 1 : 0);
  out.mirrored = negative % 2 == 1;
  out.castShadows = r.castShadows;
  out.receiveShadows = r.receiveShadows;
  // A flat axis (scale 0) keeps its normals pointing along it.
  auto inv2 = [](float k) { return std::fabs(k) > 1e-6f ? 1.0f / (k * k) : 1e12f; };
  out.inverseScale2 = {inv2(s.x), inv2(s.y), inv2(s.z)};
  Vector3 centre = out.model.MultiplyPoint3x4(gpu->bounds.center);
  out.distance = Vector3::Distance(centre, eye);
  // A pose that is not finite (NaN or infinite position, rotation or scale) draws nothing.
  return std::isfinite(out.distance);
}

bool MeshPass::Init() { return surface_.Build("surface", shaders::kMeshVertex, shaders::kSurfaceFragment); }

void MeshPass::Collect(World& world, const RenderView& view, MeshCache& meshes) {
  opaque_.clear();
  transparent_.clear();
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!view.Sees(r->gameObject()->layer)) continue;
    MeshDraw d;
    if (!MeshDrawOf(*r, meshes, view.position, d)) continue;
    (d.material->transparent ? transparent_ : opaque_).push_back(d);
  }
  // Farthest first; equal distances keep scene order.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

void MeshPass::DrawOpaque(const RenderView& view, const Environment& env, TextureCache& textures,
                          const ShadowPass& shadows) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  DrawList(opaque_, view, env, textures, shadows);
}

void MeshPass::DrawTransparent(const RenderView& view, const Environment& env, TextureCache& textures,
                               const ShadowPass& shadows) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  DrawList(transparent_, view, env, textures, shadows);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void MeshPass::DrawList(const std::vector<MeshDraw>& list, const RenderView& view, const Environment& env,
                        TextureCache& textures, const ShadowPass& shadows) {
  if (list.empty() || !surface_.Use()) return;
  surface_.Set("uViewProjection", view.viewProjection);
  surface_.Set("uTexture", 0);
  env.Apply(surface_, view);
  shadows.Bind(surface_);
  glActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& d : list) {
    const Material& m = *d.material;
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // Front faces are clockwise as seen by the viewer; a mirror turns them around.
      glFrontFace(d.mirrored ? GL_CCW : GL_CW);
    }
    GLuint tex = textures.Get(m.texture);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.White());
    surface_.Set("uModel", d.model);
    surface_.Set("uInverseScale2", d.inverseScale2);
    surface_.Set("uShadows", shadows.active() && d.receiveShadows ? 1 : 0);
    surface_.Set("uColor", m.color);
    surface_.Set("uLit", m.shader == ShaderKind::Lit ? 1 : 0);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

}  // namespace engine::app::gl
