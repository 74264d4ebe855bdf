// The player's body names the layers its pointer ray hits; a live copy keeps that mask.
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/people/Character.h"

namespace {

struct MaskCase {
  const char* label;
  std::vector<std::string> authored;  // empty: the mask is left at its default
};

class PlayerMask : public ::testing::TestWithParam<MaskCase> {};

// Copies a live object and compares the masks both as bits and as layer names.
TEST_P(PlayerMask, ALiveCopyHitsTheSameLayers) {
  Brannoc::RegisterGameTypes();
  // The position in the list is the layer's number, so UI is 5 and Notebook is 8; an empty string
  // leaves a layer without a name.
  engine::Layers::SetNames({"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Notebook"});
  engine::World world;
  world.MakeCurrent();
  auto* go = world.CreateGameObject("Body");
  auto* body = go->AddComponent<Brannoc::Character>();
  if (!GetParam().authored.empty()) body->set_PlayerMaskLayers(GetParam().authored);
  // The bits are compared on the named layers alone, since a list of layer names cannot express a
  // layer that has no name.
  const int named = engine::Layers::GetMask(
      std::vector<std::string>{"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Notebook"});
  const int expected = body->playerMask & named;
  // With an expected mask of 0, a copy that lost its whole mask would still pass.
  ASSERT_NE(expected, 0);

  engine::GameObject* copy = engine::Instantiate(go);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Brannoc::Character>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->playerMask & named, expected) << GetParam().label;
  EXPECT_EQ(copied->PlayerMaskLayers(), body->PlayerMaskLayers()) << GetParam().label;
}

// The label also becomes the test's name, so it has to be unique and made of letters and digits.
// EveryLayer passes an empty list and so covers the default mask.
INSTANTIATE_TEST_SUITE_P(Masks, PlayerMask,
                         ::testing::Values(MaskCase{"EveryLayer", {}}, MaskCase{"Notebook", {"Notebook"}},
                                           MaskCase{"TwoLayers", {"UI", "Notebook"}}),
                         [](const ::testing::TestParamInfo<MaskCase>& c) { return std::string(c.param.label); });

TEST(PlayerMaskNames, ReadBackAsTheNamedLayersOfTheMask) {
  engine::Layers::SetNames({"Default", "", "", "", "", "UI", "", "", "Notebook"});
  Brannoc::Character body;
  // The bits are 32 + 256 + 8 = 296. Bit 3 must drop out of the names, and the others are expected
  // in order of layer number, UI before Notebook.
  body.playerMask = (1 << 5) | (1 << 8) | (1 << 3);  // layer 3 has no name
  EXPECT_EQ(body.PlayerMaskLayers(), (std::vector<std::string>{"UI", "Notebook"}));
}

}  // namespace
