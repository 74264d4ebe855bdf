/*
 * Maps live meshes to vertex arrays and buffers, uploading lazily from Get. Upload both fills a
 * new entry and refreshes an old one, and Free is shared by the destructor, Sweep and the
 * replacement of stale entries.
 */
#include "engine/app/gl/MeshCache.h"

#include <vector>

namespace engine::app::gl {

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : entries_) Free(gpu);
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->triangleCount() == 0) return nullptr;
  auto it = entries_.find(mesh.get());
  // An expired reference locks to null, which cannot equal the non-null mesh, so an old entry at a
  // reused address is caught here.
  if (it != entries_.end() && it->second.source.lock() != mesh) {
    Free(it->second);  // a new mesh at the address of a freed one
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    GpuMesh gpu;
    gpu.source = mesh;
    Upload(gpu, *mesh);
    // GpuMesh is a plain holder without a destructor, so copying it into the map does not delete
    // the GL names.
    it = entries_.emplace(mesh.get(), gpu).first;
  } else if (it->second.version != mesh->version()) {
    Upload(it->second, *mesh);
  }
  // Map elements stay put when others are added, so the pointer holds until this entry is erased.
  return &it->second;
}

void MeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& uv = mesh.uv();
  const auto& col = mesh.colors();
  const auto& nor = mesh.normals();
  std::vector<float> data;
  data.reserve(v.size() * 12);
  // Starts from the first vertex so the box does not take in the origin by accident.
  gpu.bounds = v.empty() ? Bounds() : Bounds(v[0], Vector3::Zero());
  size_t withNormal = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    gpu.bounds.Encapsulate(v[i]);
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z});
    // An attribute array whose length differs from the vertex count is ignored as a whole, which
    // also keeps the indexing in range.
    if (uv.size() == v.size())
      data.insert(data.end(), {uv[i].x, uv[i].y});
    else
      data.insert(data.end(), {0.0f, 0.0f});
    if (col.size() == v.size())
      data.insert(data.end(), {col[i].r, col[i].g, col[i].b, col[i].a});
    else
      data.insert(data.end(), {1.0f, 1.0f, 1.0f, 1.0f});
    if (nor.size() == v.size()) {
      data.insert(data.end(), {nor[i].x, nor[i].y, nor[i].z});
      if (nor[i].SqrLength() > 1e-8f) ++withNormal;
    } else
      data.insert(data.end(), {0.0f, 0.0f, 0.0f});
  }
  std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());

  // A repeat upload keeps the same names and replaces only the contents.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // The vertex array records the index buffer binding and the attribute pointers, so it must be
  // bound before them and released only afterwards.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  FloatVertexLayout({3, 2, 4, 3});  // position, uv, colour, normal
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.normals = withNormal == 0 ? MeshNormals::None : withNormal == v.size() ? MeshNormals::All : MeshNormals::Some;
  gpu.version = mesh.version();
  static uint64_t uploads = 0;
  gpu.upload = ++uploads;
  CheckError("mesh upload");
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Zeroed names make a second Free harmless.
  gpu = GpuMesh{};
}

}  // namespace engine::app::gl
