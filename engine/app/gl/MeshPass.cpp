#include "engine/app/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/app/gl/Shaders.h"
#include "engine/app/gl/ShadowPass.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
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
  out.shadowMesh = gpu;
  PrimitiveType type = filter->primitive();
  bool builtIn =
      type != PrimitiveType::None && Mesh::HasDetailLevels(type) && filter->sharedMesh == Mesh::Primitive(type);
  out.primitive = builtIn ? type : PrimitiveType::None;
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
  out.centre = centre;
  out.distance = Vector3::Distance(centre, eye);
  Vector3 e = gpu->bounds.extents;
  out.radius = Vector3(e.x * std::fabs(s.x), e.y * std::fabs(s.y), e.z * std::fabs(s.z)).Length();
  // A pose that is not finite (NaN or infinite position, rotation or scale) draws nothing.
  return std::isfinite(out.distance);
}

namespace {

// Radius in pixels of a sphere seen by the view (the whole view height for a sphere around the
// eye).
float PixelRadius(const RenderView& view, const Vector3& centre, float radius) {
  float halfHeight = view.viewport.height * 0.5f;
  if (view.orthographic) {
    float size = view.camera && view.camera->orthographicSize > 0.0f ? view.camera->orthographicSize : 1.0f;
    return radius / size * halfHeight;
  }
  float depth = Vector3::Dot(centre - view.position, view.forward);
  if (depth <= radius) return view.viewport.height;
  return radius / (depth * std::max(view.tanHalfY, 1e-4f)) * halfHeight;
}

}  // namespace

// A built-in round primitive drawn small uses a coarser version of itself: below 48 pixels of
// radius 16 segments keep its outline within a pixel of the circle, below 14 pixels 8 do. Shadow maps take one level
// coarser still (their texels are larger than the screen's).
void MeshPass::UseDetailFor(const RenderView& view, MeshCache& meshes, MeshDraw& d) {
  float px = PixelRadius(view, d.centre, d.radius);
  PrimitiveDetail detail = px > 48.0f   ? PrimitiveDetail::Full
                           : px > 14.0f ? PrimitiveDetail::Coarse
                                        : PrimitiveDetail::Tiny;
  PrimitiveDetail shadow = detail == PrimitiveDetail::Full ? PrimitiveDetail::Coarse : PrimitiveDetail::Tiny;
  if (detail != PrimitiveDetail::Full)
    if (const GpuMesh* m = meshes.Get(Mesh::Primitive(d.primitive, detail))) d.mesh = m;
  if (const GpuMesh* m = meshes.Get(Mesh::Primitive(d.primitive, shadow))) d.shadowMesh = m;
}

bool MeshPass::Init() {
  // The two variants nearly every frame uses are built now, so a broken shader shows at once.
  SurfaceVariant lit, unlit;
  lit.lit = true;
  bool ok = programs_.Get(lit) != nullptr;
  return programs_.Get(unlit) != nullptr && ok;
}

void MeshPass::Collect(World& world, const RenderView& view, MeshCache& meshes) {
  opaque_.clear();
  transparent_.clear();
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!view.Sees(r->gameObject()->layer)) continue;
    MeshDraw d;
    if (!MeshDrawOf(*r, meshes, view.position, d)) continue;
    d.inView = view.MaySee(d.centre, d.radius);
    if (d.primitive != PrimitiveType::None) UseDetailFor(view, meshes, d);
    if (d.material->transparent) {
      if (d.inView) transparent_.push_back(d);
    } else {
      opaque_.push_back(d);
    }
  }
  opaqueInView_ =
      static_cast<int>(std::count_if(opaque_.begin(), opaque_.end(), [](const MeshDraw& d) { return d.inView; }));
  // Opaque draws nearest far side first (small near things before the ground and the walls
  // around them), so hidden surfaces fail the depth test before they are shaded.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance + a.radius < b.distance + b.radius; });
  // Transparent draws farthest first; equal distances keep scene order.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

void MeshPass::DrawOpaque(const RenderView& view, const Environment& env, TextureCache& textures,
                          const ShadowPass& shadows) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  DrawList(opaque_, view, env, textures, shadows, true);
  opaqueBatches_ = batches_;
}

void MeshPass::DrawTransparent(const RenderView& view, const Environment& env, TextureCache& textures,
                               const ShadowPass& shadows) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  DrawList(transparent_, view, env, textures, shadows, false);
  transparentBatches_ = batches_;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

namespace {

// What one instanced draw shares: its program, mesh, texture, faces and lights.
struct BatchKey {
  ShaderProgram* program;
  const GpuMesh* mesh;
  GLuint texture;
  int faces;  // 0 both sides, 1 front faces clockwise, 2 a mirror's (counter-clockwise)
  unsigned lightMask;
  bool operator<(const BatchKey& o) const {
    if (program != o.program) return std::less<ShaderProgram*>()(program, o.program);
    if (mesh != o.mesh) return std::less<const GpuMesh*>()(mesh, o.mesh);
    if (texture != o.texture) return texture < o.texture;
    if (faces != o.faces) return faces < o.faces;
    return lightMask < o.lightMask;
  }
  bool operator==(const BatchKey& o) const { return !(*this < o) && !(o < *this); }
};

int NormalsVariant(MeshNormals n) { return n == MeshNormals::None ? 0 : n == MeshNormals::Some ? 1 : 2; }

}  // namespace

void MeshPass::DrawList(const std::vector<MeshDraw>& list, const RenderView& view, const Environment& env,
                        TextureCache& textures, const ShadowPass& shadows, bool anyOrder) {
  batches_ = 0;
  if (list.empty()) return;
  std::vector<LocalLight> lights = env.LightsFor(view);
  struct Batch {
    BatchKey key;
    std::vector<const MeshDraw*> draws;
  };
  std::vector<Batch> batches;
  std::map<BatchKey, size_t> found;
  for (const MeshDraw& d : list) {
    if (!d.inView) continue;
    const Material& m = *d.material;
    bool lit = m.shader == ShaderKind::Lit;
    // Only the lights whose range reaches the object's box light it: the others cost nothing.
    unsigned mask = 0;
    bool spots = false;
    int count = 0;
    if (lit)
      for (size_t i = 0; i < lights.size(); ++i)
        if (Vector3::Distance(lights[i].position, d.centre) < lights[i].range + d.radius) {
          mask |= 1u << i;
          spots = spots || lights[i].coneOuter > -1.5f;
          ++count;
        }
    GLuint tex = textures.Get(m.texture);
    SurfaceVariant v;
    v.lit = lit;
    v.textured = tex != 0;
    v.lights = count;
    v.spots = spots;
    v.shadows = shadows.active() && d.receiveShadows;
    v.fogMode = env.fogMode;
    v.normals = NormalsVariant(d.mesh->normals);
    ShaderProgram* program = programs_.Get(v);
    if (!program) continue;
    BatchKey key{program, d.mesh, tex ? tex : textures.White(), m.doubleSided ? 0 : d.mirrored ? 2 : 1, mask};
    if (anyOrder) {
      // Opaque surfaces: every draw of a kind joins the first batch of that kind, which keeps
      // its place in the nearest-first order.
      auto [it, added] = found.emplace(key, batches.size());
      if (added) batches.push_back({key, {}});
      batches[it->second].draws.push_back(&d);
    } else {
      // Blended surfaces keep their order: only neighbours of a kind share a draw.
      if (batches.empty() || !(batches.back().key == key)) batches.push_back({key, {}});
      batches.back().draws.push_back(&d);
    }
  }
  if (batches.empty()) return;
  instances_.Clear();
  std::vector<int> first(batches.size());
  for (size_t b = 0; b < batches.size(); ++b) {
    first[b] = instances_.size();
    for (const MeshDraw* d : batches[b].draws) instances_.Add(d->model, d->inverseScale2, d->material->color);
  }
  instances_.Upload();

  glActiveTexture(GL_TEXTURE0);
  std::set<ShaderProgram*> ready;
  ShaderProgram* current = nullptr;
  std::vector<LocalLight> reaching;
  for (size_t b = 0; b < batches.size(); ++b) {
    const BatchKey& k = batches[b].key;
    if (k.program != current) {
      k.program->Use();
      current = k.program;
      if (ready.insert(current).second) {
        // The frame's uniforms, once per program.
        current->Set("uViewProjection", view.viewProjection);
        current->Set("uTexture", 0);
        env.Apply(*current, view);
        shadows.Bind(*current);
      }
    }
    if (k.lightMask) {
      reaching.clear();
      for (size_t i = 0; i < lights.size(); ++i)
        if (k.lightMask & (1u << i)) reaching.push_back(lights[i]);
      Environment::SetLights(*current, reaching);
    }
    if (k.faces == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // Front faces are clockwise as seen by the viewer; a mirror turns them around.
      glFrontFace(k.faces == 2 ? GL_CCW : GL_CW);
    }
    glBindTexture(GL_TEXTURE_2D, k.texture);
    glBindVertexArray(k.mesh->vao);
    instances_.Bind(first[b]);
    glDrawElementsInstanced(GL_TRIANGLES, k.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batches[b].draws.size()));
    InstanceBuffer::Unbind();
    ++batches_;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

}  // namespace engine::app::gl
