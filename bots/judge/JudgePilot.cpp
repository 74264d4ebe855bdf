// The judge pilot: taps one of the two name buttons, like a player choosing a criminal.
#include "bots/Pilot.h"
#include "bots/View.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/judge/JudgeCharacter.h"

namespace bots {
namespace {

class JudgePilot : public Pilot {
 public:
  void Begin(engine::World&) override { tapped_ = false; }
  void Tick(engine::World&, engine::InputScript& script) override {
    if (tapped_ || !script.IsIdle()) return;
    auto* game = Brannoc::BNBehaviour::GAME.get();
    if (!game || !game->map) return;
    auto* judge = game->map->gameObject()->GetComponentInChildren<Brannoc::JudgeGame::Character>();
    if (!judge) return;
    // the buttons a player sees on screen, left then right
    std::vector<engine::Vector2> choices;
    for (auto* obj : {judge->_leftButton.get(), judge->_rightButton.get()}) {
      if (!obj) continue;
      if (auto p = View::TapPoint(obj->GetComponentInChildren<engine::Button>())) choices.push_back(*p);
    }
    if (choices.empty()) return;
    script.Tap(choices[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(choices.size())))]);
    tapped_ = true;
  }

 private:
  bool tapped_ = false;
};

}  // namespace

void RegisterJudgePilot() {
  RegisterPilot("judge", [] { return std::make_unique<JudgePilot>(); });
}

}  // namespace bots
