#pragma once
// PrimitiveBuilder: the helper the built-in primitive meshes are made with (internal to
// engine/render). Vertices carry a position, a normal and a texture coordinate; Tri and Quad
// wind each triangle so that its front (see Mesh.h) faces the way its vertex normals point,
// so the shapes only have to give outward normals. Triangles of (near) zero area are dropped.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::primitives {

// Segments around the y axis of round shapes and rings from pole to pole: enough that no
// facet shows on a tall phone screen, few enough that building them stays cheap.
constexpr int kSegments = 48;
constexpr int kRings = 32;

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& tex);
  void Tri(int a, int b, int c);
  // The two triangles bl-tl-tr and bl-tr-br of a grid cell.
  void Quad(int bl, int tl, int tr, int br);
  // A (rows + 1) x (cols + 1) grid of vertices added row by row from `first`: its cells.
  void Grid(int first, int rows, int cols);
  // A flat disc of radius 0.5 at height y, facing `up` (+1) or down (-1), as a fan.
  void Disc(float y, float up);
  std::shared_ptr<Mesh> Finish(const char* name);
};

std::shared_ptr<Mesh> Cube();
std::shared_ptr<Mesh> Plane();
std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Wedge();
std::shared_ptr<Mesh> RoundedCube();
std::shared_ptr<Mesh> Sphere();
std::shared_ptr<Mesh> Capsule();
std::shared_ptr<Mesh> Hemisphere();
std::shared_ptr<Mesh> Cylinder();
std::shared_ptr<Mesh> Cone();
std::shared_ptr<Mesh> Torus();
std::shared_ptr<Mesh> Disc();

}  // namespace engine::primitives
