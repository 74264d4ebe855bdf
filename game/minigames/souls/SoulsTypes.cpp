// Reflection registration of the souls mini-game.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/minigames/souls/Activable.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/FillBar.h"
#include "game/minigames/souls/FlyingDemon.h"
#include "game/minigames/souls/LookAtCam.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/MenuSoulGame.h"
#include "game/minigames/souls/MovingPlatform.h"
#include "game/minigames/souls/PressButton.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "game/minigames/souls/SoulTrigger.h"

namespace Brannoc::SoulsGame {

// Describes the level's components to the shared registry under string names. Each base registered
// here comes before the types that name it: Activable before Demon and MovingPlatform, Demon
// before FlyingDemon, SoulTrigger before PressButton. The strings are independent of the C++
// identifiers, so renaming a member does not change its registered name. Member pointers are
// formed outside the classes, so the members listed must be accessible from here.
void RegisterSoulsTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  // isAbsorbed is given as a getter and setter pair, so a write through the registry runs
  // set_isAbsorbed rather than storing into a member directly.
  reg.Component<Soul>("Soul")
      .Property("isAbsorbed", &Soul::isAbsorbed, &Soul::set_isAbsorbed)
      .Method("Suck", &Soul::Suck);
  reg.Component<SoulLauncher>("SoulLauncher")
      .Field("soul", &SoulLauncher::soul)
      .Field("tLaunch", &SoulLauncher::tLaunch)
      .Field("launchForce", &SoulLauncher::launchForce)
      .Field("fireRate", &SoulLauncher::fireRate)
      .Field("_fireCooldown", &SoulLauncher::_fireCooldown)
      .Method("FireSoul", &SoulLauncher::FireSoul);
  reg.Component<MenuSoulGame>("MenuSoulGame")
      .Field("rightTargetIndicator", &MenuSoulGame::rightTargetIndicator)
      .Field("leftTargetIndicator", &MenuSoulGame::leftTargetIndicator)
      .Field("_mapSoulGame", &MenuSoulGame::_mapSoulGame)
      .Method("CheckTargets", &MenuSoulGame::CheckTargets);
  // Map is the one base named in this function that is not registered in it.
  reg.Component<MapSoulGame>("MapSoulGame")
      .Base<Map>()
      .Field("menuSoulGame", &MapSoulGame::menuSoulGame)
      .Field("_soulLauncher", &MapSoulGame::_soulLauncher)
      .Method("AreDemonsFed", &MapSoulGame::AreDemonsFed);

  reg.Component<Activable>("Activable")
      .Field("isActivatedByDefault", &Activable::isActivatedByDefault)
      .Field("isActivated", &Activable::isActivated)
      .Method("Activate", &Activable::Activate)
      .Method("Deactivate", &Activable::Deactivate);
  reg.Component<FillBar>("FillBar")
      .Field("iFill", &FillBar::iFill)
      .Field("iFillBG", &FillBar::iFillBG)
      .Field("iOverlay", &FillBar::iOverlay)
      .Field("iComplete", &FillBar::iComplete)
      .Method("Fill", &FillBar::Fill)
      .Method("Complete", &FillBar::Complete);
  // Lists just what Demon adds; the activation flags and the Activate and Deactivate methods are
  // registered on Activable and tied in through Base.
  reg.Component<Demon>("Demon")
      .Base<Activable>()
      .Field("tSuck", &Demon::tSuck)
      .Field("fxSuck", &Demon::fxSuck)
      .Field("fillBar", &Demon::fillBar)
      .Field("rangeLoose", &Demon::rangeLoose)
      .Field("nbSoulsRequired", &Demon::nbSoulsRequired)
      .Field("patience", &Demon::patience)
      .Field("speed", &Demon::speed)
      .Field("_animator", &Demon::_animator)
      .Field("_currentNbSouls", &Demon::_currentNbSouls)
      .Field("_patienceTimer", &Demon::_patienceTimer)
      .Field("_soulLauncher", &Demon::_soulLauncher)
      .Method("OnAppleReceived", &Demon::OnAppleReceived)
      .Method("OnComplete", &Demon::OnComplete);
  // Adds no entries of its own and relies on the registration of Demon, which in turn names
  // Activable.
  reg.Component<FlyingDemon>("FlyingDemon").Base<Demon>();
  reg.Component<LookAtCam>("LookAtCam");

  // SoulTrigger::Activate is virtual, so the pointer registered here reaches the override when it
  // is invoked on an object of a derived class. The private _warned flag, which limits the log to
  // one message, is left out.
  reg.Component<SoulTrigger>("SoulTrigger")
      .Field("activables", &SoulTrigger::activables)
      .Field("_isActivated", &SoulTrigger::_isActivated)
      .Method("Activate", &SoulTrigger::Activate);
  // Repeats neither activables nor Activate, since both are registered on SoulTrigger.
  reg.Component<PressButton>("PressButton")
      .Base<SoulTrigger>()
      .Field("deactivatedMaterial", &PressButton::deactivatedMaterial)
      .Field("activatedMaterial", &PressButton::activatedMaterial)
      .Field("topButton", &PressButton::topButton);
  // Being an Activable, a platform can be an element of a SoulTrigger's activables list.
  reg.Component<MovingPlatform>("MovingPlatform")
      .Base<Activable>()
      .Field("travelTime", &MovingPlatform::travelTime)
      .Field("endPosition", &MovingPlatform::endPosition)
      .Method("MoveToEnd", &MovingPlatform::MoveToEnd)
      .Method("MoveToStart", &MovingPlatform::MoveToStart);
}

}  // namespace Brannoc::SoulsGame
