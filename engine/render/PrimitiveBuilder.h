#pragma once
// PrimitiveBuilder: the helper the built-in primitive meshes are made with (internal to
// engine/render). Vertices carry a position, a normal and a texture coordinate; Tri and Quad
// wind each triangle so that its front (see Mesh.h) faces the way its vertex normals point,
// so the shapes only have to give outward normals. Triangles of (near) zero area are dropped.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::primitives {

// Segments around the y axis of round shapes and rings from pole to pole, per detail (see
// Mesh.h): with smooth normals only the outline could show facets, and at 24 around the
// outline of a sphere 200 pixels across strays from the true circle by under a pixel.
int SegmentsOf(PrimitiveDetail detail);
int RingsOf(PrimitiveDetail detail);

struct Builder {
  explicit Builder(PrimitiveDetail d = PrimitiveDetail::Full) : segments(SegmentsOf(d)), rings(RingsOf(d)) {}
  const int segments, rings;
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
std::shared_ptr<Mesh> RoundedCube(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Sphere(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Capsule(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Hemisphere(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Cylinder(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Cone(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Torus(PrimitiveDetail detail = PrimitiveDetail::Full);
std::shared_ptr<Mesh> Disc(PrimitiveDetail detail = PrimitiveDetail::Full);

}  // namespace engine::primitives
