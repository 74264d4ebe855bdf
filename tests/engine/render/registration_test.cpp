/*
 * Checks that the render component types can be found by name, built from prefab JSON and copied,
 * and that highlighters and primitive meshes behave as content expects. Registration comes first,
 * because the loader needs the type names. Prefab tests then write JSON to a temporary content
 * folder, load it through Resources, create a World and instantiate into it. ExpectRig holds the
 * expected values for both the loaded object and its live copy. ContentErrors is read at the end
 * of those tests to catch problems that the values alone would not show.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

// Names must match the registered strings exactly, since the test looks them up in TypeRegistry. A
// component missing from this list is not covered by the registration test.
const char* const kComponents[] = {"Camera",
                                   "Light",
                                   "MeshFilter",
                                   "MeshRenderer",
                                   "ParticleSystem",
                                   "Highlighter",
                                   "HighlightingRenderer",
                                   "VirtualCamera",
                                   "SceneRenderSettings"};

// One object carrying a non-default value for every component type of the module.
const char* kRig = R"({"kind": "prefab", "root": {"name": "Rig", "tag": "MainCamera", "components": [
    {"type": "Camera", "fieldOfView": 50, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1],
     "rect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}, "cullingMask": 5},
    {"type": "HighlightingRenderer", "blurIterations": 5},
    {"type": "Light", "lightType": "Spot", "spotAngle": 45, "shadows": true},
    {"type": "MeshFilter", "primitive": "Capsule"},
    {"type": "MeshRenderer", "materials": [{"shader": "Unlit", "color": [1, 0, 1, 1]}], "castShadows": false},
    {"type": "ParticleSystem", "main": {"startColor": [0, 1, 0, 1], "loop": false, "playOnAwake": false},
     "emission": {"rateOverTime": 3, "bursts": [{"time": 0.5, "count": 4}]}, "shape": {"angle": 5}},
    {"type": "Highlighter", "on": true, "color": [1, 0, 0, 1]},
    {"type": "VirtualCamera", "priority": 3, "fieldOfView": 35}]}})";

// The expectations mirror the values in kRig, so the two must change together. A failed ASSERT
// leaves this helper but not the calling test, which goes on to its next statement.
void ExpectRig(GameObject* g) {
  ASSERT_TRUE(g);
  auto* cam = g->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->rect, Rect(0, 0.5f, 1, 0.5f));
  EXPECT_EQ(cam->cullingMask, 5);
  EXPECT_EQ(g->GetComponent<HighlightingRenderer>()->blurIterations, 5);
  auto* light = g->GetComponent<Light>();
  EXPECT_EQ(light->type, LightType::Spot);
  EXPECT_FLOAT_EQ(light->spotAngle, 45);
  EXPECT_TRUE(light->shadows);
  EXPECT_EQ(g->GetComponent<MeshFilter>()->primitive(), PrimitiveType::Capsule);
  auto* renderer = g->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer->sharedMaterial());
  EXPECT_EQ(renderer->sharedMaterial()->color, Color(1, 0, 1, 1));
  EXPECT_FALSE(renderer->castShadows);
  auto* ps = g->GetComponent<ParticleSystem>();
  EXPECT_EQ(ps->main.startColor, Color::Green());
  EXPECT_FALSE(ps->main.loop);
  EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 3);
  // The size is asserted before indexing, so an empty burst list fails the test instead of reading
  // out of bounds.
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].count, 4);
  EXPECT_FLOAT_EQ(ps->shape.angle, 5);
  auto* h = g->GetComponent<Highlighter>();
  EXPECT_TRUE(h->isOn());
  EXPECT_EQ(h->color, Color::Red());
  auto* vc = g->GetComponent<VirtualCamera>();
  EXPECT_EQ(vc->priority, 3);
  EXPECT_FLOAT_EQ(vc->fieldOfView, 35);
}

}  // namespace

TEST(RenderTypes, EveryComponentIsRegisteredOnceAndCreatable) {
  RegisterRenderTypes();
  // The registry is one shared instance that other tests may have filled already. Counting after
  // the first call makes the comparison independent of test order.
  size_t count = TypeRegistry::Instance().TypeNames().size();
  RegisterRenderTypes();  // idempotent
  EXPECT_EQ(TypeRegistry::Instance().TypeNames().size(), count);
  for (const char* name : kComponents) {
    const TypeInfo* info = TypeRegistry::Instance().Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->isComponent) << name;
    EXPECT_NE(TypeRegistry::Instance().CreateComponent(name), nullptr) << name;
  }
  // Looks the method up by its string name on a live instance, so renaming On in the registration
  // would fail here even if the C++ method still existed.
  EXPECT_TRUE(TypeRegistry::Instance().HasMethod(std::make_unique<Highlighter>().get(), "On"));
}

TEST(RenderTypes, AuthoredValuesLoadAndSurviveALiveCopy) {
  RegisterRenderTypes();
  rendertest::TempContent content("registration");
  content.Write("Prefabs/Rig.json", kRig);
  // The load path leaves out the .json extension that the file was written with.
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Rig");
  ASSERT_TRUE(prefab);
  // Instantiate is given no world, so one must exist and be current before the call.
  World world;
  GameObject* rig = Instantiate(*prefab);
  ExpectRig(rig);
  // The second pass copies the live object instead of reading the JSON again, so a field that
  // loads but is not carried over by copying fails here.
  ExpectRig(Instantiate(rig));
  EXPECT_EQ(ContentErrors::Count(), 0);
}

// Being on and being shown are different: isOn reflects the switch, while isShown also needs the
// component enabled and its object active. The conditions are broken one at a time and restored in
// between, so each failure has a single cause.
TEST(RenderTypes, HighlighterIsShownOnlyWhenOnEnabledAndActive) {
  World world;
  GameObject* person = world.CreateGameObject("person");
  auto* h = person->AddComponent<Highlighter>();
  EXPECT_FALSE(h->isOn());  // starts off
  EXPECT_TRUE(Highlighter::allShown().empty());
  h->On();
  EXPECT_EQ(Highlighter::allShown(), std::vector<Highlighter*>{h});
  h->set_enabled(false);
  EXPECT_FALSE(h->isShown());
  h->set_enabled(true);
  person->SetActive(false);
  EXPECT_FALSE(h->isShown());
  person->SetActive(true);
  // The component is enabled and its object active again, so an empty list can only be the result
  // of Off.
  h->Off();
  EXPECT_TRUE(Highlighter::allShown().empty());
  // Pins the default, which also confirms that the 5 used in kRig is a non-default value.
  EXPECT_EQ(HighlightingRenderer().blurIterations, 3);
}

TEST(RenderTypes, EveryPrimitiveNameLoadsItsSharedMesh) {
  RegisterRenderTypes();
  // Child i of the prefab is compared with entry i of this table, so the children must be
  // generated, loaded and instantiated in the same order.
  const std::pair<const char*, PrimitiveType> names[] = {
      {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
      {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad},
      {"Cone", PrimitiveType::Cone},       {"Hemisphere", PrimitiveType::Hemisphere},
      {"Torus", PrimitiveType::Torus},     {"RoundedCube", PrimitiveType::RoundedCube},
      {"Wedge", PrimitiveType::Wedge},     {"Disc", PrimitiveType::Disc}};
  std::string children;
  // Builds one JSON child per name, with a comma before all but the first. The first entry becomes
  // a child named Cube whose MeshFilter has the primitive Cube.
  for (const auto& [name, type] : names)
    children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name +
                R"(", "components": [{"type": "MeshFilter", "primitive": ")" + name + R"("}]})";
  rendertest::TempContent content("primitives");
  content.Write("Prefabs/Shapes.json",
                R"({"kind": "prefab", "root": {"name": "Shapes", "children": [)" + children + "]}}");
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Shapes");
  ASSERT_TRUE(prefab);
  World world;
  GameObject* root = Instantiate(*prefab);
  ASSERT_TRUE(root);
  // An equal count keeps the index into names within range in the loop below.
  ASSERT_EQ(root->transform()->childCount(), static_cast<int>(std::size(names)));
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    auto* filter = root->transform()->GetChild(i)->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter) << names[i].first;
    EXPECT_EQ(filter->primitive(), names[i].second) << names[i].first;
    // Two null meshes would also compare equal, so the assertion on the next line is needed to
    // prove that a mesh was really loaded.
    EXPECT_EQ(filter->sharedMesh, Mesh::Primitive(names[i].second)) << names[i].first;
    ASSERT_TRUE(filter->sharedMesh) << names[i].first;
    EXPECT_EQ(filter->sharedMesh->name, names[i].first);
  }
  EXPECT_EQ(ContentErrors::Count(), 0);
}
