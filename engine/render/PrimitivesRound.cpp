// The built-in primitives with round surfaces: smooth normals per vertex over the curved
// parts, hard normals on the flat caps. Texture u runs around the y axis, v from bottom (0)
// to top (1).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/PrimitiveBuilder.h"

namespace engine::primitives {
namespace {

// A latitude-longitude surface: rings at polar angles `thetas` (0 straight up, pi straight
// down), each a circle of radius 0.5 * sin(theta) around a centre at height centreY[j] (the
// capsule moves its caps apart). A ring at a pole has one vertex per cell, its u at the
// cell's middle, so the cells touching it are single triangles.
void LatLong(Builder& b, const std::vector<float>& thetas, const std::vector<float>& centreY) {
  int rings = static_cast<int>(thetas.size());
  float top = centreY.front() + 0.5f * Mathf::Cos(thetas.front());
  float bottom = centreY.back() + 0.5f * Mathf::Cos(thetas.back());
  std::vector<int> start(rings);
  std::vector<bool> pole(rings);
  for (int j = 0; j < rings; ++j) {
    float th = thetas[j];
    pole[j] = Mathf::Sin(th) < 1e-6f;
    start[j] = static_cast<int>(b.v.size());
    int count = pole[j] ? b.segments : b.segments + 1;
    for (int i = 0; i < count; ++i) {
      float u = (pole[j] ? i + 0.5f : static_cast<float>(i)) / b.segments;
      float ph = 2.0f * Mathf::PI * u;
      Vector3 dir{Mathf::Sin(th) * Mathf::Cos(ph), Mathf::Cos(th), Mathf::Sin(th) * Mathf::Sin(ph)};
      if (pole[j]) dir = {0, Mathf::Cos(th) > 0 ? 1.0f : -1.0f, 0};
      Vector3 p = dir * 0.5f + Vector3{0, centreY[j], 0};
      float v = top > bottom ? (p.y - bottom) / (top - bottom) : 0.0f;
      b.Add(p, dir, {u, v});
    }
  }
  auto at = [&](int j, int i) { return start[j] + i; };
  for (int j = 0; j + 1 < rings; ++j)
    for (int i = 0; i < b.segments; ++i) {
      if (pole[j])
        b.Tri(at(j + 1, i), at(j, i), at(j + 1, i + 1));
      else if (pole[j + 1])
        b.Tri(at(j + 1, i), at(j, i), at(j, i + 1));
      else
        b.Quad(at(j + 1, i), at(j, i), at(j, i + 1), at(j + 1, i + 1));
    }
}

// Polar angles from `from` to `to` in `steps` equal steps.
void AddAngles(std::vector<float>& th, std::vector<float>& cy, float from, float to, int steps, float centre) {
  for (int j = 0; j <= steps; ++j) {
    th.push_back(from + (to - from) * j / steps);
    cy.push_back(centre);
  }
}

}  // namespace

std::shared_ptr<Mesh> Sphere(PrimitiveDetail detail) {
  Builder b(detail);
  std::vector<float> th, cy;
  AddAngles(th, cy, 0.0f, Mathf::PI, b.rings, 0.0f);
  LatLong(b, th, cy);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(PrimitiveDetail detail) {
  // Two hemispheres of radius 0.5 centred at y = +-0.5; the band between the two equator
  // rings is the cylindrical side. Total height 2.
  Builder b(detail);
  std::vector<float> th, cy;
  AddAngles(th, cy, 0.0f, Mathf::PI * 0.5f, b.rings / 2, 0.5f);
  AddAngles(th, cy, Mathf::PI * 0.5f, Mathf::PI, b.rings / 2, -0.5f);
  LatLong(b, th, cy);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Hemisphere(PrimitiveDetail detail) {
  // The upper half of the unit sphere, closed by a flat disc at y = 0 facing down.
  Builder b(detail);
  std::vector<float> th, cy;
  AddAngles(th, cy, 0.0f, Mathf::PI * 0.5f, b.rings / 2, 0.0f);
  LatLong(b, th, cy);
  b.Disc(0.0f, -1.0f);
  return b.Finish("Hemisphere");
}

std::shared_ptr<Mesh> Cylinder(PrimitiveDetail detail) {
  // Side: two rings with outward normals; caps: flat discs.
  Builder b(detail);
  int side = static_cast<int>(b.v.size());
  for (int row = 0; row < 2; ++row) {
    float y = row == 0 ? 1.0f : -1.0f;
    for (int i = 0; i <= b.segments; ++i) {
      float ph = 2.0f * Mathf::PI * i / b.segments;
      Vector3 dir{Mathf::Cos(ph), 0, Mathf::Sin(ph)};
      b.Add(dir * 0.5f + Vector3{0, y, 0}, dir, {static_cast<float>(i) / b.segments, row == 0 ? 1.0f : 0.0f});
    }
  }
  b.Grid(side, 1, b.segments);
  b.Disc(1.0f, 1.0f);
  b.Disc(-1.0f, -1.0f);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cone(PrimitiveDetail detail) {
  // Radius 0.5 at y = -1 narrowing to the apex at y = 1. The side's normal leans up by the
  // slope; the apex has one vertex per segment so each keeps its own direction.
  Builder b(detail);
  const float height = 2.0f, radius = 0.5f;
  float len = std::sqrt(height * height + radius * radius);
  auto normalAt = [&](float ph) {
    return Vector3{Mathf::Cos(ph) * height / len, radius / len, Mathf::Sin(ph) * height / len};
  };
  int ring = static_cast<int>(b.v.size());
  for (int i = 0; i <= b.segments; ++i) {
    float u = static_cast<float>(i) / b.segments;
    float ph = 2.0f * Mathf::PI * u;
    b.Add({Mathf::Cos(ph) * radius, -1.0f, Mathf::Sin(ph) * radius}, normalAt(ph), {u, 0.0f});
  }
  int apex = static_cast<int>(b.v.size());
  for (int i = 0; i < b.segments; ++i) {
    float u = (i + 0.5f) / b.segments;
    b.Add({0, 1.0f, 0}, normalAt(2.0f * Mathf::PI * u), {u, 1.0f});
  }
  for (int i = 0; i < b.segments; ++i) b.Tri(ring + i, apex + i, ring + i + 1);
  b.Disc(-1.0f, -1.0f);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> Torus(PrimitiveDetail detail) {
  // A ring in x-z around the y axis: outer diameter 1, tube diameter 0.3 (the tube's centre
  // line has radius 0.35). u runs around the y axis, v around the tube.
  constexpr float kTube = 0.15f, kCentre = 0.35f;
  Builder b(detail);
  const int around = b.segments, tube = 4 * ((b.rings + 3) / 4);  // a multiple of 4: the tube reaches its top
  for (int i = 0; i <= around; ++i) {
    float u = static_cast<float>(i) / around;
    float ph = 2.0f * Mathf::PI * u;
    Vector3 out{Mathf::Cos(ph), 0, Mathf::Sin(ph)};
    for (int k = 0; k <= tube; ++k) {
      float v = static_cast<float>(k) / tube;
      float th = 2.0f * Mathf::PI * v;
      Vector3 normal = out * Mathf::Cos(th) + Vector3{0, Mathf::Sin(th), 0};
      b.Add(out * kCentre + normal * kTube, normal, {u, v});
    }
  }
  b.Grid(0, around, tube);
  return b.Finish("Torus");
}

std::shared_ptr<Mesh> Disc(PrimitiveDetail detail) {
  // A flat circle of diameter 1 in x-z at y = 0, facing up.
  Builder b(detail);
  b.Disc(0.0f, 1.0f);
  return b.Finish("Disc");
}

}  // namespace engine::primitives
