// The built-in primitives made of flat faces (hard normals per face), and the rounded cube,
// whose faces are flat in the middle and bend smoothly over its edges.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/PrimitiveBuilder.h"

namespace engine::primitives {
namespace {

// One flat quad face: corners bottom-left, top-left, top-right, bottom-right seen from the
// front, uv (0, 0) to (1, 1).
void Face(Builder& b, const Vector3& normal, const Vector3& bl, const Vector3& tl, const Vector3& tr,
          const Vector3& br) {
  int a = b.Add(bl, normal, {0, 0});
  int c = b.Add(tl, normal, {0, 1});
  int d = b.Add(tr, normal, {1, 1});
  int e = b.Add(br, normal, {1, 0});
  b.Quad(a, c, d, e);
}

struct CubeFace {
  Vector3 normal, up;
};
const CubeFace kCubeFaces[] = {{{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                               {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};

// Seen from outside (looking along -normal), the direction to the viewer's right.
Vector3 RightOf(const CubeFace& f) { return Vector3::Cross(f.up, -f.normal); }

}  // namespace

std::shared_ptr<Mesh> Cube() {
  Builder b;
  for (const CubeFace& f : kCubeFaces) {
    Vector3 c = f.normal * 0.5f, r = RightOf(f) * 0.5f, u = f.up * 0.5f;
    Face(b, f.normal, c - r - u, c - r + u, c + r + u, c + r - u);
  }
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Plane() {
  // 10 x 10 units in x-z, 10 cells a side, facing up. Seen from above, +x is right and +z up.
  Builder b;
  constexpr int cells = 10;
  for (int iz = 0; iz <= cells; ++iz)
    for (int ix = 0; ix <= cells; ++ix)
      b.Add({ix - cells * 0.5f, 0, iz - cells * 0.5f}, {0, 1, 0},
            {static_cast<float>(ix) / cells, static_cast<float>(iz) / cells});
  b.Grid(0, cells, cells);
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
  // 1 x 1 in x-y, facing -z: a camera looking along +z at it sees its front.
  Builder b;
  Face(b, {0, 0, -1}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Wedge() {
  // The unit cube cut along the diagonal from its top back edge (y = 0.5, z = -0.5) to its
  // bottom front edge (y = -0.5, z = 0.5): a ramp whose top slopes down towards +z.
  Builder b;
  const float h = 0.5f;
  Face(b, {0, -1, 0}, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
  Face(b, {0, 0, -1}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // back
  Vector3 slope = Vector3{0, 1, 1}.Normalized();
  Face(b, slope, {-h, -h, h}, {-h, h, -h}, {h, h, -h}, {h, -h, h});  // ramp
  for (float side : {-h, h}) {
    Vector3 normal{side > 0 ? 1.0f : -1.0f, 0, 0};
    int a = b.Add({side, -h, -h}, normal, {0, 0});
    int c = b.Add({side, h, -h}, normal, {0, 1});
    int d = b.Add({side, -h, h}, normal, {1, 0});
    b.Tri(a, c, d);
  }
  return b.Finish("Wedge");
}

std::shared_ptr<Mesh> RoundedCube(PrimitiveDetail detail) {
  // Each face is a grid whose lines are dense over the rounded edges. A grid point p of the
  // unit cube is moved onto the rounded surface: the nearest point of the inner box (the cube
  // shrunk by the radius) plus the radius along the way to p. Lines over an edge are spaced
  // by tan(angle), so the bend is cut into equal angles; neighbouring faces meet with the
  // same positions and normals, so the edges are smooth.
  constexpr float kRadius = 0.12f;
  // Grid steps over each half of an edge's quarter circle: 11.25 degrees each at full detail.
  const int kBend = detail == PrimitiveDetail::Full ? 4 : detail == PrimitiveDetail::Coarse ? 2 : 1;
  const float inner = 0.5f - kRadius;
  std::vector<float> lines;
  for (int i = kBend; i >= 1; --i) lines.push_back(-inner - kRadius * Mathf::Tan(Mathf::PI * 0.25f * i / kBend));
  lines.push_back(-inner);
  lines.push_back(inner);
  for (int i = 1; i <= kBend; ++i) lines.push_back(inner + kRadius * Mathf::Tan(Mathf::PI * 0.25f * i / kBend));
  const int count = static_cast<int>(lines.size());

  Builder b(detail);
  for (const CubeFace& f : kCubeFaces) {
    Vector3 right = RightOf(f);
    int first = static_cast<int>(b.v.size());
    for (int row = 0; row < count; ++row)
      for (int col = 0; col < count; ++col) {
        Vector3 p = f.normal * 0.5f + right * lines[col] + f.up * lines[count - 1 - row];
        Vector3 core{Mathf::Clamp(p.x, -inner, inner), Mathf::Clamp(p.y, -inner, inner),
                     Mathf::Clamp(p.z, -inner, inner)};
        Vector3 normal = (p - core).Normalized();
        b.Add(core + normal * kRadius, normal,
              {Mathf::Clamp01(lines[col] + 0.5f), Mathf::Clamp01(lines[count - 1 - row] + 0.5f)});
      }
    b.Grid(first, count - 1, count - 1);
  }
  return b.Finish("RoundedCube");
}

}  // namespace engine::primitives
