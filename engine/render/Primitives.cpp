// The built-in primitive meshes. Every face is wound clockwise as seen from outside (see
// Mesh.h), with outward normals and texture coordinates in [0, 1].
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole (sphere; capsule uses half per cap)

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) { t.insert(t.end(), {a, b, c}); }
  // Corners clockwise as seen from the front: bottom-left, top-left, top-right, bottom-right.
  void Quad(int bl, int tl, int tr, int br) {
    Tri(bl, tl, tr);
    Tri(bl, tr, br);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->set_vertices(std::move(v));
    m->set_triangles(std::move(t));
    m->set_normals(std::move(n));
    m->set_uv(std::move(uv));
    m->RecalculateBounds();
    return m;
  }
};

std::shared_ptr<Mesh> Cube() {
  Builder b;
  struct Face {
    Vector3 normal, up;
  };
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                        {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // Seen from outside (looking along -normal), `right` points to the viewer's right.
    Vector3 right = Vector3::Cross(f.up, -f.normal);
    Vector3 c = f.normal * 0.5f;
    Vector3 r = right * 0.5f, u = f.up * 0.5f;
    int bl = b.Add(c - r - u, f.normal, {0, 0});
    int tl = b.Add(c - r + u, f.normal, {0, 1});
    int tr = b.Add(c + r + u, f.normal, {1, 1});
    int br = b.Add(c + r - u, f.normal, {1, 0});
    b.Quad(bl, tl, tr, br);
  }
  return b.Finish("Cube");
}

// A latitude-longitude surface: rings from the top down, each ring a circle of radius 0.5 *
// sin(theta) around a centre that may move (the capsule's caps). Increasing segment index
// turns right as seen from outside, increasing ring index goes down, so a grid cell is
// (ring + 1, i) bottom-left, (ring, i) top-left, (ring, i + 1) top-right, (ring + 1, i + 1)
// bottom-right. A pole ring has one vertex per cell (its u at the cell's middle), and a cell
// touching a pole is the single triangle that is not of zero area.
void LatLong(Builder& b, const std::vector<float>& thetas, const std::vector<float>& centreY) {
  int rings = static_cast<int>(thetas.size());
  std::vector<int> start(rings);
  std::vector<bool> pole(rings);
  for (int j = 0; j < rings; ++j) {
    float th = thetas[j];
    pole[j] = std::sin(th) < 1e-6f;
    start[j] = static_cast<int>(b.v.size());
    int count = pole[j] ? kSegments : kSegments + 1;
    for (int i = 0; i < count; ++i) {
      float u = (pole[j] ? i + 0.5f : static_cast<float>(i)) / kSegments;
      float ph = 2.0f * Mathf::PI * u;
      Vector3 dir{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
      if (pole[j]) dir = {0, std::cos(th) > 0 ? 1.0f : -1.0f, 0};
      b.Add(dir * 0.5f + Vector3{0, centreY[j], 0}, dir, {u, 1.0f - static_cast<float>(j) / (rings - 1)});
    }
  }
  auto at = [&](int j, int i) { return start[j] + i; };
  for (int j = 0; j + 1 < rings; ++j)
    for (int i = 0; i < kSegments; ++i) {
      if (pole[j])
        b.Tri(at(j + 1, i), at(j, i), at(j + 1, i + 1));
      else if (pole[j + 1])
        b.Tri(at(j + 1, i), at(j, i), at(j, i + 1));
      else
        b.Quad(at(j + 1, i), at(j, i), at(j, i + 1), at(j + 1, i + 1));
    }
}

std::shared_ptr<Mesh> Sphere() {
  Builder b;
  std::vector<float> th, cy;
  for (int j = 0; j <= kRings; ++j) {
    th.push_back(Mathf::PI * j / kRings);
    cy.push_back(0.0f);
  }
  LatLong(b, th, cy);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule() {
  // Two hemispheres of radius 0.5 centred at y = +-0.5; the band between the two equator
  // rings is the cylindrical side. Total height 2.
  Builder b;
  std::vector<float> th, cy;
  int half = kRings / 2;
  for (int j = 0; j <= half; ++j) {
    th.push_back(Mathf::PI * 0.5f * j / half);
    cy.push_back(0.5f);
  }
  for (int j = 0; j <= half; ++j) {
    th.push_back(Mathf::PI * 0.5f + Mathf::PI * 0.5f * j / half);
    cy.push_back(-0.5f);
  }
  LatLong(b, th, cy);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  // Side: two rings, normals outward.
  int side = static_cast<int>(b.v.size());
  for (int row = 0; row < 2; ++row) {
    float y = row == 0 ? 1.0f : -1.0f;
    for (int i = 0; i <= kSegments; ++i) {
      float ph = 2.0f * Mathf::PI * i / kSegments;
      Vector3 dir{std::cos(ph), 0, std::sin(ph)};
      b.Add(dir * 0.5f + Vector3{0, y, 0}, dir, {static_cast<float>(i) / kSegments, row == 0 ? 1.0f : 0.0f});
    }
  }
  for (int i = 0; i < kSegments; ++i) {
    int tl = side + i, tr = side + i + 1;
    int bl = side + kSegments + 1 + i, br = bl + 1;
    b.Quad(bl, tl, tr, br);
  }
  // Caps: a fan around a centre vertex. Seen from above, increasing angle runs anticlockwise,
  // so the top cap takes the ring backwards; seen from below it runs clockwise.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? 1.0f : -1.0f;
    Vector3 normal{0, y, 0};
    int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    int ring = static_cast<int>(b.v.size());
    for (int i = 0; i <= kSegments; ++i) {
      float ph = 2.0f * Mathf::PI * i / kSegments;
      float cx = std::cos(ph), cz = std::sin(ph);
      b.Add({cx * 0.5f, y, cz * 0.5f}, normal, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
    }
    for (int i = 0; i < kSegments; ++i) {
      if (cap == 0)
        b.Tri(centre, ring + i + 1, ring + i);
      else
        b.Tri(centre, ring + i, ring + i + 1);
    }
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane() {
  // 10 x 10 units in x-z, 10 cells a side, facing up. Seen from above, +x is right and +z up.
  Builder b;
  constexpr int cells = 10;
  for (int iz = 0; iz <= cells; ++iz)
    for (int ix = 0; ix <= cells; ++ix)
      b.Add({ix - cells * 0.5f, 0, iz - cells * 0.5f}, {0, 1, 0},
            {static_cast<float>(ix) / cells, static_cast<float>(iz) / cells});
  auto at = [&](int ix, int iz) { return iz * (cells + 1) + ix; };
  for (int iz = 0; iz < cells; ++iz)
    for (int ix = 0; ix < cells; ++ix) b.Quad(at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1), at(ix + 1, iz));
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
  // 1 x 1 in x-y, facing -z: a camera looking along +z at it sees its front.
  Builder b;
  Vector3 n{0, 0, -1};
  int bl = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  int tl = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  int tr = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  int br = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Quad(bl, tl, tr, br);
  return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> shared;
  auto it = shared.find(type);
  if (it != shared.end()) return it->second;
  auto m = CreatePrimitive(type);
  if (m) shared[type] = m;
  return m;
}

}  // namespace engine
