// The built-in primitive meshes: the shared cache and the builder they are made with.
#include <cmath>
#include <map>

#include "engine/math/Mathf.h"
#include "engine/render/PrimitiveBuilder.h"

namespace engine {
namespace primitives {

int SegmentsOf(PrimitiveDetail detail) {
  // The last value serves Tiny.
  return detail == PrimitiveDetail::Full ? 24 : detail == PrimitiveDetail::Coarse ? 16 : 8;
}
int RingsOf(PrimitiveDetail detail) {
  return detail == PrimitiveDetail::Full ? 18 : detail == PrimitiveDetail::Coarse ? 12 : 6;
}

// Grows the three arrays together so that one index addresses position, normal and texture
// coordinate alike. The returned index is what Tri, Quad and Grid expect.
int Builder::Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
  v.push_back(p);
  n.push_back(normal);
  uv.push_back(tex);
  return static_cast<int>(v.size()) - 1;
}

void Builder::Tri(int a, int b, int c) {
  Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
  // The squared cross product is four times the squared area. This drops triangles whose corners
  // coincide, such as grid cells collapsed to a point at a pole.
  if (face.SqrLength() < 1e-14f) return;
  // A negative dot product means the face points against its vertex normals; swapping two corners
  // reverses it. The normals must therefore be set before the triangle is added.
  if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
  t.insert(t.end(), {a, b, c});
}

void Builder::Quad(int bl, int tl, int tr, int br) {
  Tri(bl, tl, tr);
  Tri(bl, tr, br);
}

void Builder::Grid(int first, int rows, int cols) {
  // Rows are cols + 1 vertices long: with 24 columns, row 1 starts at first + 25.
  auto at = [&](int r, int c) { return first + r * (cols + 1) + c; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) Quad(at(r + 1, c), at(r, c), at(r, c + 1), at(r + 1, c + 1));
}

void Builder::Disc(float y, float up) {
  Vector3 normal{0, up, 0};
  int centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
  int ring = static_cast<int>(v.size());
  // One vertex more than there are segments: the last repeats the first position, so the fan can
  // use ring + i + 1 without wrapping. With 24 segments this adds 26 vertices, centre included,
  // and 24 triangles.
  for (int i = 0; i <= segments; ++i) {
    float ph = 2.0f * Mathf::PI * i / segments;
    float cx = Mathf::Cos(ph), cz = Mathf::Sin(ph);
    Add({cx * 0.5f, y, cz * 0.5f}, normal, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
  }
  for (int i = 0; i < segments; ++i) Tri(centre, ring + i, ring + i + 1);
}

// Moves the arrays out, so a builder makes one mesh. Vertices go first because the mesh checks
// triangles, normals and texture coordinates against them.
std::shared_ptr<Mesh> Builder::Finish(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->set_vertices(std::move(v));
  m->set_triangles(std::move(t));
  m->set_normals(std::move(n));
  m->set_uv(std::move(uv));
  m->RecalculateBounds();
  return m;
}

}  // namespace primitives

// Builds anew on each call, so the result may be edited, unlike the cached meshes from Primitive.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type, PrimitiveDetail detail) {
  using namespace primitives;
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Sphere:
      return Sphere(detail);
    case PrimitiveType::Capsule:
      return Capsule(detail);
    case PrimitiveType::Cylinder:
      return Cylinder(detail);
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return primitives::Quad();
    case PrimitiveType::Cone:
      return Cone(detail);
    case PrimitiveType::Hemisphere:
      return Hemisphere(detail);
    case PrimitiveType::Torus:
      return Torus(detail);
    case PrimitiveType::RoundedCube:
      return RoundedCube(detail);
    case PrimitiveType::Wedge:
      return Wedge();
    case PrimitiveType::Disc:
      return primitives::Disc(detail);
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

// Must list each type that CreatePrimitive passes a detail to; Primitive forces any type absent
// here to Full.
bool Mesh::HasDetailLevels(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder:
    case PrimitiveType::Cone:
    case PrimitiveType::Hemisphere:
    case PrimitiveType::Torus:
    case PrimitiveType::RoundedCube:
    case PrimitiveType::Disc:
      return true;
    default:
      return false;
  }
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type, PrimitiveDetail detail) {
  // Done before the key is made, so a Cube asked for as Tiny or Full is the same cached mesh.
  if (!HasDetailLevels(type)) detail = PrimitiveDetail::Full;  // flat shapes have one
  static std::map<std::pair<PrimitiveType, PrimitiveDetail>, std::shared_ptr<Mesh>> shared;
  auto key = std::make_pair(type, detail);
  auto it = shared.find(key);
  if (it != shared.end()) return it->second;
  auto m = CreatePrimitive(type, detail);
  // The map keeps its own reference, so a mesh outlives the last object using it. The null result
  // for None is not stored.
  if (m) shared[key] = m;
  return m;
}

}  // namespace engine
