// Reflection registration of the runner mini-game.
#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"
#include "game/minigames/runner/CharacterRun.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/Endline.h"
#include "game/minigames/runner/ObstacleFall.h"
#include "game/minigames/runner/ObstacleMove.h"
#include "game/minigames/runner/ObstacleRotate.h"
#include "game/minigames/runner/ObstacleSwing.h"
#include "game/minigames/runner/PickUp.h"
#include "game/minigames/runner/RunnerGame.h"
#include "game/minigames/runner/RunnerItem.h"
#include "game/minigames/runner/RunnerMap.h"

namespace Brannoc::RunnerGame {

// Binds string names to types and their members in the one shared registry. The names are plain
// strings, so renaming a C++ member leaves its registered name as it was until the string is
// edited too. A string paired with the wrong member can still compile, so keep each pair in step.
void RegisterRunnerTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  using Level = CharacterRun::Level;
  // Level is nested in CharacterRun and gets a dotted name of its own; the alias above only
  // shortens the member pointers.
  reg.Record<Level>("CharacterRun.Level")
      .Field("speed", &Level::speed)
      .Field("scale", &Level::scale)
      .Field("animTrigger", &Level::animTrigger)
      .Field("prop", &Level::prop)
      .Field("fillColor", &Level::fillColor);
  // Registers methods as well as fields; Method takes the name of the function, so an overload
  // added to one of these would make its plain member pointer ambiguous here.
  reg.Component<CharacterRun>("CharacterRun")
      .Field("MAX_SCALE", &CharacterRun::MAX_SCALE)
      .Field("MAX_SPEED", &CharacterRun::MAX_SPEED)
      .Field("_iFillBar", &CharacterRun::_iFillBar)
      .Field("_canvas", &CharacterRun::_canvas)
      .Field("_wings", &CharacterRun::_wings)
      .Field("_levels", &CharacterRun::_levels)
      .Field("_fxUp", &CharacterRun::_fxUp)
      .Field("_fxDown", &CharacterRun::_fxDown)
      .Field("_fxDie", &CharacterRun::_fxDie)
      .Field("_fxLevelUp", &CharacterRun::_fxLevelUp)
      .Field("isDead", &CharacterRun::isDead)
      .Method("SetSpeed", &CharacterRun::SetSpeed)
      .Method("Fill", &CharacterRun::Fill)
      .Method("LevelUp", &CharacterRun::LevelUp)
      .Method("GenericLvlUp", &CharacterRun::GenericLvlUp)
      .Method("LevelDown", &CharacterRun::LevelDown)
      .Method("LevelZero", &CharacterRun::LevelZero)
      .Method("SetModel", &CharacterRun::SetModel)
      .Method("HitObstacle", &CharacterRun::HitObstacle);
  reg.Component<PickUp>("PickUp").Field("points", &PickUp::points).Field("_fxPickup", &PickUp::_fxPickup);
  reg.Component<Door>("Door").Field("points", &Door::points);
  // Has no fields to list, so only the type itself is made known.
  reg.Component<Endline>("Endline");
  reg.Component<ObstacleFall>("ObstacleFall")
      .Field("_upDuration", &ObstacleFall::_upDuration)
      .Field("_shakeDuration", &ObstacleFall::_shakeDuration)
      .Field("_downDuration", &ObstacleFall::_downDuration)
      .Field("_distance", &ObstacleFall::_distance);
  reg.Component<ObstacleMove>("ObstacleMove")
      .Field("_distance", &ObstacleMove::_distance)
      .Field("_duration", &ObstacleMove::_duration)
      .Field("_center", &ObstacleMove::_center)
      .Field("_ease", &ObstacleMove::_ease);
  reg.Component<ObstacleRotate>("ObstacleRotate").Field("_duration", &ObstacleRotate::_duration);
  reg.Component<ObstacleSwing>("ObstacleSwing")
      .Field("_maxAngle", &ObstacleSwing::_maxAngle)
      .Field("_duration", &ObstacleSwing::_duration)
      .Field("_ease", &ObstacleSwing::_ease);
  // An enumerator is known by the name given here, so a value added to RunnerItemName needs its
  // own pair in this list.
  reg.Enum<RunnerItemName>("RunnerItemName", {{"Book", RunnerItemName::Book}});
  reg.Component<RunnerItem>("RunnerItem").Field("_name", &RunnerItem::_name);
  // Base<Map>() ties the type to its parent class; the six fields that follow are the ones
  // RunnerMap itself declares.
  reg.Component<RunnerMap>("RunnerMap")
      .Base<Map>()
      .Field("_skyColor", &RunnerMap::_skyColor)
      .Field("_equatorColor", &RunnerMap::_equatorColor)
      .Field("_groundColor", &RunnerMap::_groundColor)
      .Field("_fogColor", &RunnerMap::_fogColor)
      .Field("_startDistance", &RunnerMap::_startDistance)
      .Field("_endDistance", &RunnerMap::_endDistance);
  // Inside this namespace the unqualified RunnerGame finds the class, not the namespace of the
  // same name around it. The registered name spells out both parts.
  reg.Component<RunnerGame>("RunnerGame.RunnerGame").Field("obstacles", &RunnerGame::obstacles);
}

}  // namespace Brannoc::RunnerGame
