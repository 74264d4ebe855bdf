/*
 * Holds triangle geometry and keeps its arrays consistent by checking each new array against the
 * ones already stored. Vertices therefore go in first, then triangles and attributes, which are
 * measured against the current vertex count. A refused call returns false before touching any
 * member. Normals and bounds are derived on request from the stored arrays, and the version
 * counter tells users of the mesh that it changed.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool Mesh::CheckAttribute(size_t count, const char* what) const {
  // An empty array is accepted at any vertex count, which is how an attribute is removed.
  if (count == 0 || count == vertices_.size()) return true;
  Log::Error(Str("Mesh '", name, "': ", count, " ", what, " for ", vertices_.size(), " vertices; ignored"));
  return false;
}

bool Mesh::set_vertices(std::vector<Vector3> v) {
  // Stays -1 without triangles, so any vertex count passes, even zero. With triangles {0, 1, 2} it
  // is 2: three vertices pass, two are refused.
  int highest = -1;
  for (int i : triangles_) highest = std::max(highest, i);
  if (highest >= static_cast<int>(v.size())) {
    Log::Error(Str("Mesh '", name, "': ", v.size(), " vertices, but the triangles use vertex ", highest,
                   "; ignored (clear the mesh before giving it fewer vertices)"));
    return false;
  }
  for (const Vector3& p : v)
    if (!p.IsFinite()) {
      Log::Error(Str("Mesh '", name, "': a vertex is not finite; ignored"));
      return false;
    }
  // Attributes sized for the old vertex count no longer match; they are dropped.
  if (v.size() != vertices_.size()) {
    uv_.clear();
    normals_.clear();
    colors_.clear();
  }
  vertices_ = std::move(v);
  ++version_;
  return true;
}

bool Mesh::set_triangles(std::vector<int> t) {
  if (t.size() % 3 != 0) {
    Log::Error(Str("Mesh '", name, "': ", t.size(), " triangle indices is not a multiple of 3; ignored"));
    return false;
  }
  for (int i : t)
    if (i < 0 || i >= static_cast<int>(vertices_.size())) {
      Log::Error(
          Str("Mesh '", name, "': triangle index ", i, " is outside the ", vertices_.size(), " vertices; ignored"));
      return false;
    }
  triangles_ = std::move(t);
  ++version_;
  return true;
}

bool Mesh::set_uv(std::vector<Vector2> uv) {
  if (!CheckAttribute(uv.size(), "texture coordinates")) return false;
  uv_ = std::move(uv);
  ++version_;
  return true;
}

bool Mesh::set_normals(std::vector<Vector3> n) {
  if (!CheckAttribute(n.size(), "normals")) return false;
  normals_ = std::move(n);
  ++version_;
  return true;
}

bool Mesh::set_colors(std::vector<Color> c) {
  if (!CheckAttribute(c.size(), "colors")) return false;
  colors_ = std::move(c);
  ++version_;
  return true;
}

// Dropping the triangles lifts the lower limit on the vertex count. The version still goes up and
// is not reset, so a rebuilt mesh cannot be mistaken for an earlier state.
void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  normals_.clear();
  colors_.clear();
  bounds_ = Bounds();
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  // Indices need no check here, since the setters keep them within the vertices. Writing t + 2 on
  // the left avoids unsigned wrap-around when there are no triangles.
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the area: larger triangles weigh more.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // Not Vector3::Normalized: its length cut-off would zero the normals of small meshes.
  for (Vector3& v : n) {
    float l = v.Length();
    // A zero sum, or a length that overflowed, gives a zero normal instead of NaN.
    v = l > 0.0f && std::isfinite(l) ? v / l : Vector3{};
  }
  normals_ = std::move(n);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, not the origin: x values from 2 to 5 must give 2 to 5, not 0 to 5.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& p : vertices_)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  bounds_.SetMinMax(lo, hi);
  ++version_;
}

}  // namespace engine
