#pragma once
// RunnerMap: the root of a runner map template. After the map's own creation step it sets the
// scene's ambient sky, equator and ground colours and the fog colour and distances; whether fog
// is on, and its mode, stay as the scene has them.
#include "engine/math/Color.h"
#include "game/frame/Map.h"

namespace Brannoc {

class RunnerMap : public Map {
 public:
  engine::Color _skyColor = engine::Color::White();
  engine::Color _equatorColor = engine::Color::White();
  engine::Color _groundColor = engine::Color::White();
  engine::Color _fogColor = engine::Color::White();
  float _startDistance = 50;
  float _endDistance = 100;

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc
