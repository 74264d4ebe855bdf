// Which voice a figure's sounds use: the person's own flag, then a figure that owns its voice.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterInteractionSounds.h"
#include "game/people/IVoiceOwner.h"

namespace {

// A mode's figure that decides the voice (as the god game's walker does).
class VoicedFigure : public engine::Component, public Brannoc::IVoiceOwner {
 public:
  explicit VoicedFigure(bool man) : man_(man) {}
  bool IsMan() const override { return man_; }

 private:
  bool man_;
};

struct VoiceCase {
  bool personIsMan;
  int figure;  // -1 none, 0 a woman's voice, 1 a man's
  bool expected;
};

class Voice : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(Voice, TheFigureOwningItsVoiceWinsOverThePerson) {
  const VoiceCase& c = GetParam();
  Brannoc::RegisterGameTypes();
  engine::World world;
  world.MakeCurrent();
  auto go = std::make_unique<engine::GameObject>("Figure");
  go->AddComponent<Brannoc::CharacterInteraction>()->isMan = c.personIsMan;
  if (c.figure >= 0) go->AddComponent<VoicedFigure>(c.figure == 1);
  auto* sounds = go->AddComponent<Brannoc::GodGame::CharacterInteractionSounds>();
  sounds->_isMan = !c.expected;  // so that only the start step can make it right
  std::vector<std::unique_ptr<engine::GameObject>> roots;
  roots.push_back(std::move(go));
  world.AttachRoots(std::move(roots));
  world.StepFrames(1);
  EXPECT_EQ(sounds->_isMan, c.expected);
}

INSTANTIATE_TEST_SUITE_P(PersonAndFigure, Voice,
                         ::testing::Values(VoiceCase{true, -1, true}, VoiceCase{false, -1, false},
                                           VoiceCase{true, 0, false}, VoiceCase{false, 1, true}));

}  // namespace
