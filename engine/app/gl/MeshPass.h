#pragma once
// MeshPass: draws the world's mesh renderers for one camera.
//
// What draws: an enabled MeshRenderer on an active object whose layer the camera sees, with a
// MeshFilter holding a non-empty mesh and a first material. Opaque materials draw first with
// depth writes, those whose box ends nearest the camera first (the cheapest order: what they
// hide is not shaded); what lies wholly outside the camera's view is not drawn; transparent ones
// (Material::transparent) draw after, sorted back to front by the distance of their object to the camera, blended by
// alpha, without depth writes. Faces are culled from behind unless the material is double-sided (a mirrored object, one
// with an odd number of negative scale axes, keeps its outside faces). Built-in round
// primitives drawn small on screen use their coarser versions (see Mesh.h), and cast shadows
// with coarser ones still. An object whose pose is
// not finite draws nothing. Lit materials take the world's sun (with its shadow map when the
// ShadowPass drew one and the renderer has receiveShadows), ambient gradient, up to eight
// point and spot lights, and fog; they shade smoothly with the mesh's normals (turned by the
// object's rotation and scale) and flat with the face normal when the mesh has none. Unlit
// (and Sky materials put on a mesh) are their colour times texture times vertex colour.
//
// Cost: opaque draws that share a program variant (SurfacePrograms), mesh, texture, faces and
// point lights are drawn as one instanced draw, in the place of the nearest of them; each
// takes only the lights that reach it (a light whose range misses an object costs it nothing).
// Blended draws keep their order: only neighbours of a kind share a draw.
#include <vector>

#include "engine/app/gl/InstanceBuffer.h"
#include "engine/app/gl/MeshCache.h"
#include "engine/app/gl/RenderView.h"
#include "engine/app/gl/ShaderProgram.h"
#include "engine/app/gl/SurfacePrograms.h"
#include "engine/app/gl/TextureCache.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace engine::app::gl {

struct MeshDraw {
  const GpuMesh* mesh = nullptr;
  const GpuMesh* shadowMesh = nullptr;            // what draws into shadow maps (the mesh, or a coarser twin)
  PrimitiveType primitive = PrimitiveType::None;  // a shared round built-in (it has coarser versions)
  Matrix4x4 model;
  const Material* material = nullptr;
  bool mirrored = false;
  bool castShadows = true, receiveShadows = true;
  Vector3 inverseScale2{1, 1, 1};  // 1 / scale^2 per axis, for the normals
  float distance = 0.0f;           // from the camera to the object, for sorting
  float radius = 0.0f;             // of the object's mesh box in the world
  Vector3 centre;                  // of the object's mesh box in the world
  bool inView = true;              // the box may be inside the camera's view
};

class ShadowPass;

// The draw of one renderer, or false when it draws nothing (see above; layer not checked).
bool MeshDrawOf(MeshRenderer& renderer, MeshCache& meshes, const Vector3& eye, MeshDraw& out);
// Model matrix of an object's transform (world position, rotation and lossy scale).
Matrix4x4 ModelMatrix(const Transform& t);

class MeshPass {
 public:
  bool Init();
  // Gathers this camera's draws.
  void Collect(World& world, const RenderView& view, MeshCache& meshes);
  void DrawOpaque(const RenderView& view, const Environment& env, TextureCache& textures, const ShadowPass& shadows);
  void DrawTransparent(const RenderView& view, const Environment& env, TextureCache& textures,
                       const ShadowPass& shadows);
  const std::vector<MeshDraw>& opaque() const { return opaque_; }
  // Draws in the camera's view (opaque() also holds those outside it: they may cast shadows).
  int opaqueCount() const { return opaqueInView_; }
  int transparentCount() const { return static_cast<int>(transparent_.size()); }
  // GL draws of the last DrawOpaque and DrawTransparent (each batch is one instanced draw).
  int opaqueBatches() const { return opaqueBatches_; }
  int transparentBatches() const { return transparentBatches_; }

 private:
  // Draws a list in batches; `anyOrder`: draws of one kind may join an earlier batch.
  void DrawList(const std::vector<MeshDraw>& list, const RenderView& view, const Environment& env,
                TextureCache& textures, const ShadowPass& shadows, bool anyOrder);
  static void UseDetailFor(const RenderView& view, MeshCache& meshes, MeshDraw& d);
  SurfacePrograms programs_;
  InstanceBuffer instances_;
  std::vector<MeshDraw> opaque_, transparent_;
  int opaqueInView_ = 0, batches_ = 0, opaqueBatches_ = 0, transparentBatches_ = 0;
};

}  // namespace engine::app::gl
