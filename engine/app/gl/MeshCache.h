#pragma once
// MeshCache: the GPU copies of the meshes the renderer draws.
//
// A mesh is uploaded on first use and again whenever its version() changes. Entries are keyed
// by the mesh object and hold a weak reference to it, so a mesh freed by the game (and a new
// one that happens to reuse its address) never draws stale buffers; Sweep() frees the buffers
// of meshes that no longer exist. Each upload also measures the vertices' box (passes that
// need extents use it, so a mesh whose bounds were not recalculated still works). Vertex
// layout (interleaved floats): position (location 0), uv (location 1), colour (location 2;
// white when the mesh has no colours), normal (location 3; (0, 0, 0) when the mesh has no
// normals, which the surface shader takes as "shade this face flat"); `normals` says which
// vertices have one (the surface program is chosen by it).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/app/gl/Gl.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine::app::gl {

// Which vertices of a mesh have a normal (a zero normal counts as none).
enum class MeshNormals { None, Some, All };

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  MeshNormals normals = MeshNormals::None;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  uint64_t upload = 0;  // unique to each upload of any mesh: equal means the same vertices
  Bounds bounds;        // of the uploaded vertices, in the mesh's space (whatever its own bounds say)
  std::weak_ptr<Mesh> source;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The uploaded mesh, or nullptr for a null or empty mesh (nothing to draw).
  const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the buffers of meshes that are gone.
  void Sweep();
  size_t size() const { return entries_.size(); }

 private:
  static void Upload(GpuMesh& gpu, const Mesh& mesh);
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> entries_;
};

}  // namespace engine::app::gl
