/*
 * Checks how JSON material files become Material objects and how MeshRenderer shares or copies
 * them. The cases write files into a temporary Resources folder, load them by path without the
 * extension, and compare values, pointers and the list of content errors. Pointer equality matters
 * as much as colour here: loading a path again must give the same object, while asking a renderer
 * for material() must give it a private copy.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "RenderTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // The texture has to be on disk before a material that names it is loaded. It is one RGBA pixel,
  // so a row takes 1 * 4 = 4 bytes, the last argument; a return of 0 means the write failed.
  void SetUp() override {
    RegisterRenderTypes();
    const uint8_t px[4] = {10, 20, 30, 255};
    ASSERT_NE(stbi_write_png(content.Resource("Textures/Wood.png").string().c_str(), 1, 1, 4, px, 4), 0);
  }
  // As a member it is built before SetUp, which needs its path, and it clears the content errors,
  // so the error counts start from zero.
  rendertest::TempContent content{"materials"};
};

}  // namespace

TEST_F(MaterialTest, LoadsEveryAuthoredValue) {
  content.Write("Materials/Red.json", R"({"kind": "material", "shader": "Unlit", "color": [1, 0, 0, 0.5],
      "secondaryColor": [0, 0, 1, 1], "texture": "Textures/Wood", "transparent": true, "doubleSided": true})");
  auto m = Resources::Load<Material>("Materials/Red");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, ShaderKind::Unlit);
  EXPECT_EQ(m->color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(m->secondaryColor, Color::Blue());
  ASSERT_TRUE(m->texture);
  EXPECT_EQ(m->texture->width, 1);
  EXPECT_EQ(m->texture, Resources::Load<Texture2D>("Textures/Wood"));
  EXPECT_TRUE(m->transparent);
  EXPECT_TRUE(m->doubleSided);
  EXPECT_FALSE(m->isInstance);
  EXPECT_EQ(Resources::Load<Material>("Materials/Red"), m);

  content.Write("Materials/Plain.json", R"({"kind": "material"})");
  auto plain = Resources::Load<Material>("Materials/Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->shader, ShaderKind::Lit);
  EXPECT_EQ(plain->color, Color::White());
  EXPECT_FALSE(plain->texture);
  EXPECT_EQ(ContentErrors::Count(), 0);
}

TEST_F(MaterialTest, ContentErrorsNameTheFileAndFieldAndLoadNothing) {
  struct Case {
    const char* name;
    const char* json;
    const char* field;
  };
  // A case breaks one field only, so the single expected error can be tied to that field. An
  // unknown key counts as an error, and the number 1 is not accepted as a flag.
  const Case cases[] = {
      {"UnknownKey", R"({"kind": "material", "colour": [1, 0, 0, 1]})", "Material.colour"},
      {"BadShader", R"({"kind": "material", "shader": "Toon"})", "Material.shader"},
      {"MissingTexture", R"({"kind": "material", "texture": "Textures/Nope"})", "Material.texture"},
      {"BadColor", R"({"kind": "material", "color": "red"})", "Material.color"},
      {"BadFlag", R"({"kind": "material", "transparent": 1})", "Material.transparent"},
  };
  for (const Case& c : cases) {
    ContentErrors::Clear();
    // A new file name for each case keeps a material loaded earlier from answering for this one,
    // as loads are shared by path.
    content.Write(std::string("Materials/") + c.name + ".json", c.json);
    EXPECT_EQ(Resources::Load<Material>(std::string("Materials/") + c.name), nullptr) << c.name;
    ASSERT_EQ(ContentErrors::Count(), 1) << c.name;
    auto e = ContentErrors::All()[0];
    EXPECT_EQ(e.file, std::string("Resources/Materials/") + c.name + ".json");
    EXPECT_EQ(e.field, c.field) << c.name;
  }
}

TEST_F(MaterialTest, RenderersTakePathsAndInlineMaterials) {
  content.Write("Materials/Red.json", R"({"kind": "material", "color": [1, 0, 0, 1]})");
  content.Write("Prefabs/Ball.json", R"({"kind": "prefab", "root": {"name": "Ball", "components": [
      {"type": "MeshFilter", "primitive": "Sphere"},
      {"type": "MeshRenderer", "materials": ["Materials/Red", {"shader": "Unlit", "color": [0, 1, 0, 1]}]}]}})");
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Ball");
  ASSERT_TRUE(prefab);
  World world;
  GameObject* ball = Instantiate(*prefab);
  ASSERT_TRUE(ball);
  auto* filter = ball->GetComponent<MeshFilter>();
  auto* renderer = ball->GetComponent<MeshRenderer>();
  ASSERT_TRUE(filter && renderer);
  EXPECT_EQ(filter->sharedMesh, Mesh::Primitive(PrimitiveType::Sphere));
  EXPECT_EQ(filter->primitive(), PrimitiveType::Sphere);
  ASSERT_EQ(renderer->materials.size(), 2u);
  // A path gives the shared asset itself, the same pointer as a direct load; the object written in
  // place becomes a material in the next slot, with no file of its own.
  EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("Materials/Red"));
  EXPECT_EQ(renderer->materials[1]->shader, ShaderKind::Unlit);
  EXPECT_EQ(renderer->materials[1]->color, Color::Green());
  EXPECT_EQ(ContentErrors::Count(), 0);
}

TEST_F(MaterialTest, MaterialIsAnInstanceMadeOnFirstUse) {
  content.Write("Materials/Red.json", R"({"kind": "material", "color": [1, 0, 0, 1]})");
  auto shared = Resources::Load<Material>("Materials/Red");
  ASSERT_TRUE(shared);
  World world;
  GameObject* a = world.CreateGameObject("a");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = world.CreateGameObject("b")->AddComponent<MeshRenderer>();
  EXPECT_EQ(ra->material(), nullptr);  // nothing to copy
  ra->set_sharedMaterial(shared);
  rb->set_sharedMaterial(shared);
  // The first call copies the shared material and puts the copy in this renderer's slot, so later
  // calls return it and the edit below stays out of the asset.
  Material* own = ra->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_TRUE(own->isInstance);
  EXPECT_EQ(own->name(), "Red (Instance)");
  EXPECT_EQ(ra->material(), own);
  own->color = Color::Blue();
  EXPECT_EQ(shared->color, Color::Red());  // the shared one and the other renderer keep red
  EXPECT_EQ(rb->sharedMaterial()->color, Color::Red());

  // Cloning the live object keeps the instance's look (written inline) and shares the rest.
  rb->materials.push_back(shared);
  GameObject* copy = Instantiate(a);
  ASSERT_TRUE(copy);
  auto* rc = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(rc && rc->sharedMaterial());
  EXPECT_EQ(rc->sharedMaterial()->color, Color::Blue());
  // Equal colour but a different object, so recolouring the clone's material leaves the original's
  // alone.
  EXPECT_NE(rc->sharedMaterial().get(), own);
  GameObject* copyB = Instantiate(rb->gameObject());
  ASSERT_TRUE(copyB);
  EXPECT_EQ(copyB->GetComponent<MeshRenderer>()->materials[1], shared);
  EXPECT_EQ(ContentErrors::Count(), 0);

  // No material at all is allowed: nothing is drawn.
  ra->set_sharedMaterial(nullptr);
  // Clearing the slot may free the instance, so own must not be used from here on.
  EXPECT_EQ(ra->sharedMaterial(), nullptr);
  EXPECT_EQ(ra->material(), nullptr);
}
