#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"

using namespace engine;
using rendertest::ExpectNear;

namespace {

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  Vector3 size;    // bounds size
  Vector3 centre;  // bounds centre
  bool smooth;     // curved surfaces: normals differ from the face normals
  // The outward direction of the surface at a point of it (faces must look that way).
  std::function<Vector3(const Vector3&)> outward;
};

// Outward for a convex solid around `inside`, and for a flat shape facing `side`.
std::function<Vector3(const Vector3&)> From(Vector3 inside) {
  return [inside](const Vector3& p) { return p - inside; };
}
std::function<Vector3(const Vector3&)> Facing(Vector3 side) {
  return [side](const Vector3&) { return side; };
}
// The torus: away from the nearest point of the tube's centre circle (radius 0.35 in x-z).
Vector3 TorusOutward(const Vector3& p) {
  Vector3 flat{p.x, 0, p.z};
  return p - flat.Normalized() * 0.35f;
}

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, "Cube", {1, 1, 1}, {0, 0, 0}, false, From({0, 0, 0})},
    {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, {0, 0, 0}, true, From({0, 0, 0})},
    {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, {0, 0, 0}, true, From({0, 0, 0})},
    {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, {0, 0, 0}, true, From({0, 0, 0})},
    {PrimitiveType::Plane, "Plane", {10, 0, 10}, {0, 0, 0}, false, Facing({0, 1, 0})},
    {PrimitiveType::Quad, "Quad", {1, 1, 0}, {0, 0, 0}, false, Facing({0, 0, -1})},
    {PrimitiveType::Cone, "Cone", {1, 2, 1}, {0, 0, 0}, true, From({0, -0.5f, 0})},
    {PrimitiveType::Hemisphere, "Hemisphere", {1, 0.5f, 1}, {0, 0.25f, 0}, true, From({0, 0.2f, 0})},
    {PrimitiveType::Torus, "Torus", {1, 0.3f, 1}, {0, 0, 0}, true, TorusOutward},
    {PrimitiveType::RoundedCube, "RoundedCube", {1, 1, 1}, {0, 0, 0}, true, From({0, 0, 0})},
    {PrimitiveType::Wedge, "Wedge", {1, 1, 1}, {0, 0, 0}, false, From({0, -0.2f, -0.2f})},
    {PrimitiveType::Disc, "Disc", {1, 0, 1}, {0, 0, 0}, false, Facing({0, 1, 0})},
};

Vector3 FaceNormal(const Mesh& m, int t) {
  const auto& v = m.vertices();
  const auto& tr = m.triangles();
  return Vector3::Cross(v[tr[t * 3 + 1]] - v[tr[t * 3]], v[tr[t * 3 + 2]] - v[tr[t * 3]]);
}

Vector3 Centroid(const Mesh& m, int t) {
  const auto& v = m.vertices();
  const auto& tr = m.triangles();
  return (v[tr[t * 3]] + v[tr[t * 3 + 1]] + v[tr[t * 3 + 2]]) / 3.0f;
}

}  // namespace

TEST(Mesh, PrimitivesHaveTheirUnitSizesAndConsistentArrays) {
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto m = Mesh::Primitive(c.type);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, c.name);
    EXPECT_GE(m->vertexCount(), 4);
    EXPECT_EQ(m->triangles().size() % 3, 0u);
    EXPECT_GE(m->triangleCount(), 2);
    EXPECT_EQ(m->normals().size(), m->vertices().size());
    EXPECT_EQ(m->uv().size(), m->vertices().size());
    ExpectNear(m->bounds().size(), c.size, 1e-4f);
    ExpectNear(m->bounds().center, c.centre, 1e-4f);
    for (const Vector2& uv : m->uv()) {
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.x, 1.0f);
      EXPECT_GE(uv.y, 0.0f);
      EXPECT_LE(uv.y, 1.0f);
    }
    for (const Vector3& n : m->normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
    std::vector<bool> used(m->vertexCount(), false);
    for (int i : m->triangles()) used[i] = true;
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "vertices no triangle uses";
  }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->vertexCount(), 24);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->triangleCount(), 12);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->vertexCount(), 4);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->triangleCount(), 200);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));  // shared
}

TEST(Mesh, PrimitiveFacesAreWoundClockwiseFromOutside) {
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto m = Mesh::Primitive(c.type);
    for (int t = 0; t < m->triangleCount(); ++t) {
      Vector3 n = FaceNormal(*m, t);
      ASSERT_GT(n.Length(), 0.0f) << "degenerate triangle " << t;
      ASSERT_GT(Vector3::Dot(n, c.outward(Centroid(*m, t))), 0.0f) << "triangle " << t << " faces inwards";
    }
  }
}

TEST(Mesh, PrimitiveNormalsPointOutAndRoundShapesAreSmooth) {
  // Every vertex normal points out of the surface. On a round shape the normals of a
  // triangle's corners differ (smooth shading), and any two corners of a triangle differ by
  // under 26 degrees (a cell of 15 x 18 degrees, its diagonal included): no facet shows.
  // Flat shapes keep one normal per face.
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto m = Mesh::Primitive(c.type);
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto& tr = m->triangles();
    int curved = 0;
    float widest = 0.0f;  // largest angle between the normals of two corners of a triangle
    for (int t = 0; t < m->triangleCount(); ++t) {
      Vector3 face = FaceNormal(*m, t).Normalized();
      for (int k = 0; k < 3; ++k) {
        int i = tr[t * 3 + k];
        ASSERT_GT(Vector3::Dot(n[i], c.outward(v[i])), 0.0f) << "vertex " << i << " normal points in";
        int j = tr[t * 3 + (k + 1) % 3];
        widest = std::max(widest, Vector3::Angle(n[i], n[j]));
        if (Vector3::Dot(n[i], face) < 0.9999f) ++curved;
      }
    }
    if (c.smooth) {
      EXPECT_GT(curved * 4, m->triangleCount() * 3) << "round shape shaded flat";  // a quarter of the corners
      EXPECT_LT(widest, 26.0f) << "facets this coarse show on screen";
    } else {
      EXPECT_EQ(curved, 0) << "flat shape with bent normals";
    }
  }
}

TEST(Mesh, CoarserPrimitivesKeepTheShapeWithFewerTriangles) {
  // Round shapes: each level is the same shape (name, box) with fewer triangles, and shared;
  // flat shapes are the same mesh at every level.
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto full = Mesh::Primitive(c.type);
    auto coarse = Mesh::Primitive(c.type, PrimitiveDetail::Coarse);
    auto tiny = Mesh::Primitive(c.type, PrimitiveDetail::Tiny);
    EXPECT_EQ(coarse, Mesh::Primitive(c.type, PrimitiveDetail::Coarse));
    bool levels = c.smooth || c.type == PrimitiveType::Disc;  // the disc is flat but round
    EXPECT_EQ(Mesh::HasDetailLevels(c.type), levels);
    if (!levels) {
      EXPECT_EQ(coarse, full);
      EXPECT_EQ(tiny, full);
      continue;
    }
    EXPECT_LT(coarse->triangleCount(), full->triangleCount());
    EXPECT_LT(tiny->triangleCount(), coarse->triangleCount());
    for (const auto& m : {coarse, tiny}) {
      EXPECT_EQ(m->name, c.name);
      ExpectNear(m->bounds().size(), c.size, 1e-4f);
      ExpectNear(m->bounds().center, c.centre, 1e-4f);
      for (int t = 0; t < m->triangleCount(); ++t)
        ASSERT_GT(Vector3::Dot(FaceNormal(*m, t), c.outward(Centroid(*m, t))), 0.0f) << "triangle " << t;
    }
  }
}

TEST(Mesh, RecalculatedNormalsMatchTheShapes) {
  // Flat-faced meshes get their face normals back; the sphere gets (nearly) radial normals.
  for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
    auto copy = Mesh::CreatePrimitive(type);
    std::vector<Vector3> authored = copy->normals();
    copy->set_normals({});
    copy->RecalculateNormals();
    ASSERT_EQ(copy->normals().size(), authored.size());
    for (size_t i = 0; i < authored.size(); ++i) ExpectNear(copy->normals()[i], authored[i], 1e-5f);
  }
  auto sphere = Mesh::CreatePrimitive(PrimitiveType::Sphere);
  sphere->RecalculateNormals();
  for (int i = 0; i < sphere->vertexCount(); ++i)
    EXPECT_GT(Vector3::Dot(sphere->normals()[i], sphere->vertices()[i].Normalized()), 0.95f) << i;
}

TEST(Mesh, NormalsOfATinyFanAreStillUnitLength) {
  // The view-cone case: a fan rebuilt in place, at a small scale.
  Mesh m;
  std::vector<Vector3> v{{0, 0, 0}};
  for (int i = 0; i <= 8; ++i) {
    float a = (i - 4) * 10.0f * Mathf::Deg2Rad;
    v.push_back(Vector3{std::sin(a), 0, std::cos(a)} * 0.001f);
  }
  std::vector<int> t;
  for (int i = 1; i < 9; ++i) t.insert(t.end(), {0, i, i + 1});
  ASSERT_TRUE(m.set_vertices(v));
  ASSERT_TRUE(m.set_triangles(t));
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) ExpectNear(n, {0, 1, 0}, 1e-4f);  // clockwise seen from above
}

TEST(Mesh, BoundsFollowEditedVerticesOnlyWhenRecalculated) {
  auto m = Mesh::CreatePrimitive(PrimitiveType::Quad);
  std::vector<Vector3> v = m->vertices();
  v[2] = {3, 4, 5};
  ASSERT_TRUE(m->set_vertices(v));
  ExpectNear(m->bounds().max(), {0.5f, 0.5f, 0});  // not yet
  m->RecalculateBounds();
  ExpectNear(m->bounds().max(), {3, 4, 5});
  ExpectNear(m->bounds().min(), {-0.5f, -0.5f, 0});
  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_TRUE(m->triangles().empty());
  ExpectNear(m->bounds().size(), {0, 0, 0});
}

TEST(Mesh, InvalidEditsAreRefusedAndLogged) {
  auto m = Mesh::CreatePrimitive(PrimitiveType::Quad);
  uint64_t v0 = m->version();
  Log::Clear();
  struct Case {
    const char* what;
    std::function<bool(Mesh&)> edit;
  };
  const Case cases[] = {
      {"triangles not in threes",
       [](Mesh& x) {
         return x.set_triangles({0, 1});
       }},
      {"index past the vertices",
       [](Mesh& x) {
         return x.set_triangles({0, 1, 4});
       }},
      {"negative index",
       [](Mesh& x) {
         return x.set_triangles({0, -1, 2});
       }},
      {"fewer vertices than used",
       [](Mesh& x) {
         return x.set_vertices({{0, 0, 0}, {1, 0, 0}});
       }},
      {"non-finite vertex",
       [](Mesh& x) {
         return x.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {std::nanf(""), 0, 0}});
       }},
      {"uv count",
       [](Mesh& x) {
         return x.set_uv({{0, 0}});
       }},
      {"normal count",
       [](Mesh& x) {
         return x.set_normals({{0, 0, 1}});
       }},
      {"color count",
       [](Mesh& x) {
         return x.set_colors({Color::Red(), Color::Red()});
       }},
  };
  for (const Case& c : cases) {
    Mesh before = *m;
    EXPECT_FALSE(c.edit(*m)) << c.what;
    EXPECT_EQ(m->vertices(), before.vertices()) << c.what;
    EXPECT_EQ(m->triangles(), before.triangles()) << c.what;
  }
  EXPECT_EQ(m->version(), v0);
  EXPECT_EQ(Log::Count(LogLevel::Error, "Mesh 'Quad'"), 8);
  // Colours of the right count are accepted and bump the version.
  EXPECT_TRUE(m->set_colors(std::vector<Color>(4, Color::Red())));
  EXPECT_GT(m->version(), v0);
}

TEST(MeshFilter, MeshCopiesTheSharedMeshOnFirstUse) {
  World world;
  GameObject* a = world.CreateGameObject("a");
  auto* fa = a->AddComponent<MeshFilter>();
  fa->set_primitive(PrimitiveType::Cube);
  EXPECT_EQ(fa->sharedMesh, Mesh::Primitive(PrimitiveType::Cube));
  Mesh* own = fa->mesh();
  EXPECT_NE(own, Mesh::Primitive(PrimitiveType::Cube).get());
  EXPECT_EQ(fa->mesh(), own);  // same copy from then on
  EXPECT_EQ(fa->sharedMesh.get(), own);
  own->Clear();
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->vertexCount(), 24);  // the built-in is untouched

  auto* fb = world.CreateGameObject("b")->AddComponent<MeshFilter>();
  Mesh* empty = fb->mesh();  // no mesh yet: an empty one of its own
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->vertexCount(), 0);
  auto given = std::make_shared<Mesh>();
  fb->set_mesh(given);
  EXPECT_EQ(fb->mesh(), given.get());  // a given mesh is used as is
  fb->set_primitive(PrimitiveType::None);
  EXPECT_EQ(fb->sharedMesh, nullptr);
}
