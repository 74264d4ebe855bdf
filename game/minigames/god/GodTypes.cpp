// Reflection registration of the god game.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/god/DeathGod.h"
#include "game/minigames/god/GodGame.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"

namespace Brannoc::GodGame {

// Registers the god game's types and members under string names for the engine's reflection. The
// strings are independent of the C++ identifiers: renaming a member here does not change its
// registered name, whereas editing a string does, and whatever refers to the old name no longer
// matches.
void RegisterGodTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  // Death is a plain struct held by value in _deaths, not a component, hence Record.
  reg.Record<DeathGod::Death>("DeathGod.Death")
      .Field("name", &DeathGod::Death::name)
      .Field("deathTrigger", &DeathGod::Death::deathTrigger)
      .Field("ragdollDelay", &DeathGod::Death::ragdollDelay);
  // Run-time state is exposed beside the settings. OnStart overwrites _score, _guys and _book, but
  // not hasKill or _gameTime, so values given to those two carry into play. The threshold in use
  // is not registered, as OnStart derives it from the two win scores.
  reg.Component<DeathGod>("DeathGod")
      .Field("_winScore", &DeathGod::_winScore)
      .Field("_abWinScore", &DeathGod::_abWinScore)
      .Field("_duration", &DeathGod::_duration)
      .Field("_targetName", &DeathGod::_targetName)
      .Field("_fillBar", &DeathGod::_fillBar)
      .Field("_nameText", &DeathGod::_nameText)
      .Field("_deaths", &DeathGod::_deaths)
      .Field("_rightSelectionColor", &DeathGod::_rightSelectionColor)
      .Field("_badSelectionColor", &DeathGod::_badSelectionColor)
      .Field("_scoreTemplate", &DeathGod::_scoreTemplate)
      .Field("_guys", &DeathGod::_guys)
      .Field("_book", &DeathGod::_book)
      .Field("hasKill", &DeathGod::hasKill)
      .Field("_score", &DeathGod::_score)
      .Field("_gameTime", &DeathGod::_gameTime)
      .Method("UpdateScore", &DeathGod::UpdateScore);
  // IsReady is registered as a property, so reads and writes go through its accessors, the same
  // setter KillGuy uses.
  reg.Component<Guy>("Guy")
      .Field("_name", &Guy::_name)
      .Field("_speed", &Guy::_speed)
      .Field("_startAnim", &Guy::_startAnim)
      .Field("_isTarget", &Guy::_isTarget)
      .Field("_isStartGuy", &Guy::_isStartGuy)
      .Field("isMan", &Guy::isMan)
      .Field("_canvas", &Guy::_canvas)
      .Field("_anim", &Guy::_anim)
      .Field("_isDead", &Guy::_isDead)
      .Field("_startPlay", &Guy::_startPlay)
      .Property("IsReady", &Guy::IsReady, &Guy::set_IsReady);
  reg.Component<GodGame>("GodGame.GodGame");
}

}  // namespace Brannoc::GodGame
