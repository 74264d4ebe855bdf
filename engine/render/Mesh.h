#pragma once
// Mesh: triangle geometry in the object's local space.
//
// - vertices, triangles (three indices per triangle), and optional per-vertex uv, normals and
//   colors. A triangle's front face is the side from which its vertices run clockwise; its
//   normal is Cross(b - a, c - a) (with the left-handed axes that points towards the front).
// - Setters validate: triangles must come in threes and index existing vertices, uv/normals/
//   colors must be empty or have one entry per vertex, vertices may not shrink below what
//   the triangles reference (Clear() first to rebuild with fewer), and vertices must be
//   finite. A refused call logs an error and leaves the mesh unchanged. Setting vertices of
//   another count drops uv, normals and colors (they no longer match).
// - bounds() is what RecalculateBounds() last computed (setting vertices does not recompute
//   it), as with RecalculateNormals(): callers that edit geometry recompute what they need.
// - version() is bumped by every change, so the renderer re-uploads only changed meshes.
// - Primitive(type) gives the shared built-in meshes, every one with normals and uv in [0, 1]
//   (content names them as MeshFilter "primitive" values, the names below):
//     Cube         1 on a side; hard normals per face.
//     Sphere       diameter 1; smooth.
//     Capsule      diameter 1, height 2 along y; smooth.
//     Cylinder     diameter 1, height 2 along y; smooth side, flat caps.
//     Cone         base diameter 1 at y = -1, apex up at y = 1; smooth side, flat base.
//     Hemisphere   dome of diameter 1, flat side down at y = 0 (top at 0.5), closed bottom.
//     Torus        outer diameter 1 in x-z, tube diameter 0.3, the hole along y; smooth.
//     RoundedCube  1 on a side, edges rounded with radius 0.12; smooth over the edges.
//     Wedge        the unit cube cut diagonally: a ramp whose top slopes down towards +z
//                  (full height at z = -0.5, none at z = 0.5); hard normals.
//     Plane        10 x 10 in x-z facing up (10 cells a side); hard normals.
//     Quad         1 x 1 in x-y facing -z.
//     Disc         a flat circle of diameter 1 in x-z at y = 0, facing up.
//   Round shapes have 24 segments around and 18 rings pole to pole (spheres, capsules): with
//   smooth normals only the outline could show facets, and it stays within a pixel of the
//   circle up to 200 pixels across; their Coarse versions have 16 and 12 and their Tiny
//   ones 8 and 6 (the same shape, names and sizes), for things drawn small on screen and for
//   shadow maps (the renderer picks them; content always names the full shape). They are
//   built once and shared: copy one before editing it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class PrimitiveDetail { Full, Coarse, Tiny };
enum class PrimitiveType {
  None,
  Cube,
  Sphere,
  Capsule,
  Cylinder,
  Plane,
  Quad,
  Cone,
  Hemisphere,
  Torus,
  RoundedCube,
  Wedge,
  Disc
};

class Mesh {
 public:
  std::string name;

  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;

  static std::shared_ptr<Mesh> Primitive(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);
  // Builds a fresh copy of a primitive (nullptr for None).
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);
  // Whether a primitive has coarser versions (the round ones; flat ones are the same at every
  // detail).
  static bool HasDetailLevels(PrimitiveType type);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  bool set_vertices(std::vector<Vector3> v);
  bool set_triangles(std::vector<int> t);
  bool set_uv(std::vector<Vector2> uv);
  bool set_normals(std::vector<Vector3> n);
  bool set_colors(std::vector<Color> c);

  // Removes every vertex, triangle and attribute (bounds become empty).
  void Clear();
  // Smooth normals: each vertex gets the area-weighted average of its triangles' normals
  // (vertices of no triangle get (0, 0, 0)).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  uint64_t version() const { return version_; }

 private:
  bool CheckAttribute(size_t count, const char* what) const;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace engine
