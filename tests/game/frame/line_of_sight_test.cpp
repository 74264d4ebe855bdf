// The view cone: its ray fan, the mesh built from the hits in local space, the arrays kept
// across frames, the material per status, the queries and bad settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/LineOfSight.h"

namespace {

using Brannoc::LineOfSight;
using engine::Vector3;

// Angle of a local point about the up axis, in degrees from +z towards +x.
float Yaw(const Vector3& p) { return static_cast<float>(std::atan2(p.x, p.z) * 180.0 / 3.14159265358979); }
float Flat(const Vector3& p) { return std::sqrt(p.x * p.x + p.z * p.z); }

class LineOfSightTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }

  // A cone object with its filter and renderer, placed and turned; started on the next frame.
  LineOfSight* Cone(const Vector3& position = {}, float yaw = 0, bool withMesh = true) {
    engine::GameObject* g = world.CreateGameObject("Cone");
    g->transform()->set_position(position);
    g->transform()->set_eulerAngles({0, yaw, 0});
    if (withMesh) {
      g->AddComponent<engine::MeshFilter>();
      g->AddComponent<engine::MeshRenderer>();
    }
    auto* los = g->AddComponent<LineOfSight>();
    los->_idle = idle;
    los->_suspicious = suspicious;
    los->_alerted = alerted;
    return los;
  }

  // A static box of `size` centred at `center`, tagged.
  engine::GameObject* Wall(const Vector3& center, const Vector3& size, const std::string& tag = "Wall") {
    engine::GameObject* g = world.CreateGameObject(tag);
    g->tag = tag;
    g->transform()->set_position(center);
    g->AddComponent<engine::BoxCollider>()->set_size(size);
    return g;
  }

  static const engine::Mesh& MeshOf(LineOfSight* los) { return *los->_mesh; }

  engine::World world;
  std::shared_ptr<engine::Material> idle = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> suspicious = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> alerted = std::make_shared<engine::Material>();
};

TEST_F(LineOfSightTest, WithNoObstacleTheConeIsANinetyDegreeFanOfRadiusFifteen) {
  // Placed away from the origin and turned, so that a wrong world-to-local step shows.
  LineOfSight* los = Cone({3, 1, -2}, 90);
  world.StepFrames(2);
  ASSERT_EQ(los->GetHits().size(), 360u);
  const engine::Mesh& mesh = MeshOf(los);
  ASSERT_EQ(mesh.vertexCount(), 361);
  ASSERT_EQ(mesh.triangles().size(), 3u * 359u);
  EXPECT_EQ(mesh.vertices()[0], Vector3());
  for (int k = 1; k <= 360; ++k) {
    const Vector3& v = mesh.vertices()[static_cast<size_t>(k)];
    ASSERT_NEAR(Flat(v), 15.0f, 1e-3f) << "vertex " << k;
    ASSERT_NEAR(v.y, 0.0f, 1e-3f) << "vertex " << k;
    ASSERT_NEAR(Yaw(v), -45.0f + 0.25f * static_cast<float>(k - 1), 1e-2f) << "vertex " << k;
    ASSERT_FLOAT_EQ(mesh.uv()[static_cast<size_t>(k)].x, v.x);
    ASSERT_FLOAT_EQ(mesh.uv()[static_cast<size_t>(k)].y, v.z);
  }
  EXPECT_NEAR(Yaw(mesh.vertices()[360]), 44.75f, 1e-2f) << "the fan ends one step short of +45";
  // The hits are in world space: the object looks along +x.
  const Vector3 middle = los->GetHits()[180].point;
  EXPECT_NEAR(middle.x, 18.0f, 1e-3f);
  EXPECT_NEAR(middle.z, -2.0f, 1e-3f);
  // A fan (0, k, k + 1), normals for every vertex, bounds around the fan.
  for (int k = 1; k < 360; ++k) {
    const size_t at = static_cast<size_t>(3 * (k - 1));
    ASSERT_EQ(mesh.triangles()[at], 0);
    ASSERT_EQ(mesh.triangles()[at + 1], k);
    ASSERT_EQ(mesh.triangles()[at + 2], k + 1);
  }
  ASSERT_EQ(mesh.normals().size(), 361u);
  EXPECT_NEAR(std::fabs(mesh.normals()[1].y), 1.0f, 1e-3f);
  EXPECT_NEAR(mesh.bounds().max().z, 15.0f, 1e-3f);
  EXPECT_NEAR(mesh.bounds().min().z, 0.0f, 1e-3f);
  EXPECT_NEAR(mesh.bounds().max().x, 15.0f * std::sin(44.75 * 3.14159265358979 / 180.0), 1e-2f);
}

TEST_F(LineOfSightTest, AWallFiveAheadCutsTheMiddleWhileTheSidesReachFifteen) {
  Wall({0, 0, 5.5f}, {2, 4, 1});  // its near face at z = 5, 1 to each side
  LineOfSight* los = Cone();
  world.StepFrames(2);
  const auto& hits = los->GetHits();
  ASSERT_EQ(hits.size(), 360u);
  const engine::Mesh& mesh = MeshOf(los);
  struct Case {
    int ray;
    float distance;
  };
  // Ray 180 looks straight ahead; the wall spans about +-11.3 degrees (45 rays each side).
  const Case cases[] = {{180, 5}, {170, 5.0f / std::cos(2.5f * 3.14159265f / 180)}, {0, 15}, {359, 15}, {100, 15}};
  for (const Case& c : cases) {
    const Vector3& v = mesh.vertices()[static_cast<size_t>(c.ray + 1)];
    EXPECT_NEAR(Vector3::Distance(v, Vector3()), c.distance, 1e-3f) << "ray " << c.ray;
    EXPECT_EQ(static_cast<bool>(hits[static_cast<size_t>(c.ray)].collider), c.distance < 15) << "ray " << c.ray;
  }
  EXPECT_TRUE(los->SeeByTag("Wall"));
  EXPECT_FALSE(los->SeeByTag("Player")) << "rays that hit nothing name no object";
  EXPECT_TRUE(los->SeeByFunction([](const engine::RaycastHit& h) { return h.distance > 0 && h.distance < 5.01f; }));
  EXPECT_FALSE(los->SeeByFunction([](const engine::RaycastHit& h) { return h.gameObject && h.distance > 6; }));
  EXPECT_FALSE(los->SeeByFunction(nullptr));
}

TEST_F(LineOfSightTest, SeeByTagIsFalseWhenEveryRayMissesAndForTagsNotHit) {
  Wall({0, 0, -5}, {2, 2, 2}, "Player");  // behind the cone
  Wall({20, 0, 0}, {2, 2, 2}, "Player");  // beside it, out of the fan
  Wall({0, 0, 20}, {2, 2, 2}, "Player");  // ahead, beyond _maxDistance
  LineOfSight* los = Cone();
  world.StepFrames(2);
  EXPECT_FALSE(los->SeeByTag("Player"));
  EXPECT_FALSE(los->SeeByTag(""));
  Wall({0, 0, 10}, {2, 2, 2}, "Player");
  world.StepFrames(1);
  EXPECT_TRUE(los->SeeByTag("Player"));
}

TEST_F(LineOfSightTest, TheCullingMaskDecidesWhatBlocksTheView) {
  engine::GameObject* wall = Wall({0, 0, 5.5f}, {2, 4, 1});
  wall->layer = 3;
  LineOfSight* los = Cone();
  los->_cullingMask = ~(1 << 3);
  world.StepFrames(2);
  EXPECT_NEAR(Vector3::Distance(MeshOf(los).vertices()[181], Vector3()), 15.0f, 1e-3f);
  EXPECT_FALSE(los->SeeByTag("Wall"));
}

TEST_F(LineOfSightTest, ChangingTheQualityRebuildsTheArraysOnTheNextFrameOnly) {
  LineOfSight* los = Cone();
  world.StepFrames(2);
  ASSERT_EQ(MeshOf(los).vertexCount(), 361);
  const Vector3* vertices = los->_vertices.data();
  const int* triangles = los->_triangles.data();
  const int* meshTriangles = MeshOf(los).triangles().data();
  world.StepFrames(3);
  EXPECT_EQ(los->_vertices.data(), vertices) << "same ray count: no new vertex array";
  EXPECT_EQ(los->_triangles.data(), triangles) << "same ray count: no new triangle array";
  EXPECT_EQ(MeshOf(los).triangles().data(), meshTriangles) << "same ray count: the mesh keeps its triangles";

  los->_quality = 2;
  world.StepFrames(1);
  EXPECT_EQ(los->GetHits().size(), 180u);
  EXPECT_EQ(los->_vertices.size(), 181u);
  EXPECT_EQ(los->_triangles.size(), 3u * 179u);
  EXPECT_EQ(MeshOf(los).vertexCount(), 181);
  EXPECT_EQ(MeshOf(los).triangleCount(), 179);
  EXPECT_NEAR(Yaw(MeshOf(los).vertices()[180]), 44.5f, 1e-2f);

  los->_quality = 4;  // back up: more vertices than before the shrink
  world.StepFrames(1);
  EXPECT_EQ(MeshOf(los).vertexCount(), 361);
  EXPECT_EQ(MeshOf(los).triangleCount(), 359);
}

TEST_F(LineOfSightTest, TheMeshFollowsATurnMadeLaterInTheSameFrame) {
  // The hits are cast in the updates, the mesh is built after them: a turn of the object in
  // between must not bend the cone in local space (it stays symmetric about local +z).
  Wall({0, 0, 5.5f}, {2, 4, 1});
  LineOfSight* los = Cone();
  world.StepFrames(2);
  const Vector3 before = MeshOf(los).vertices()[181];
  los->CastRays();
  los->transform()->set_eulerAngles({0, 30, 0});
  los->RebuildMesh();
  const Vector3 after = MeshOf(los).vertices()[181];
  EXPECT_NEAR(Yaw(after), -30.0f, 1e-2f) << "the old hits seen from the turned object";
  EXPECT_NEAR(Vector3::Distance(after, Vector3()), Vector3::Distance(before, Vector3()), 1e-3f);
}

TEST_F(LineOfSightTest, TheRendererShowsTheMaterialOfTheStatus) {
  LineOfSight* los = Cone();
  world.StepFrames(1);
  auto* renderer = los->gameObject()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial(), idle) << "the default status at start";
  struct Case {
    LineOfSight::Status status;
    std::shared_ptr<engine::Material> material;
  };
  const Case cases[] = {{LineOfSight::Status::Alerted, alerted},
                        {LineOfSight::Status::Suspicious, suspicious},
                        {LineOfSight::Status::Idle, idle},
                        {static_cast<LineOfSight::Status>(7), nullptr}};
  for (const Case& c : cases) {
    los->SetStatus(c.status);
    EXPECT_EQ(los->GetStatus(), c.status);
    EXPECT_EQ(los->GetMaterialForStatus(c.status), c.material);
    world.StepFrames(1);
    EXPECT_EQ(renderer->sharedMaterial(), c.material) << static_cast<int>(c.status);
  }
}

TEST_F(LineOfSightTest, AFanWithoutRaysCastsNothingKeepsTheLastMeshAndLogsOnce) {
  struct Case {
    int quality;
    int maxAngle;
  };
  const Case cases[] = {{0, 90}, {-3, 90}, {4, 0}, {4, -90}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.quality) + " x " + std::to_string(c.maxAngle));
    engine::Log::Clear();
    LineOfSight* los = Cone();
    world.StepFrames(2);
    ASSERT_EQ(MeshOf(los).vertexCount(), 361);
    los->_quality = c.quality;
    los->_maxAngle = c.maxAngle;
    world.StepFrames(3);
    EXPECT_TRUE(los->GetHits().empty());
    EXPECT_EQ(MeshOf(los).vertexCount(), 361) << "the last cone stays";
    EXPECT_FALSE(los->SeeByTag("Wall"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "must all be positive"), 1);
    world.Destroy(los->gameObject());
  }
}

TEST_F(LineOfSightTest, WithoutAMeshTheRaysAreStillCastAndNothingIsDrawn) {
  Wall({0, 0, 5.5f}, {2, 4, 1});
  LineOfSight* los = Cone({}, 0, false);
  world.StepFrames(3);
  EXPECT_EQ(los->GetHits().size(), 360u);
  EXPECT_TRUE(los->SeeByTag("Wall"));
  EXPECT_FALSE(los->_mesh);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "no MeshFilter or MeshRenderer"), 1);
}

}  // namespace
