#pragma once
// Pilot: a bot that plays one mode of the game the way a player would. It looks at what is on
// the screen (positions projected through the main camera, label texts, which interface
// elements are shown and where) and acts only through the input script: taps, drags, typing.
// It never calls game code to make things happen.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace bots {

class Pilot {
 public:
  virtual ~Pilot() = default;
  // Called when a new level of this pilot's mode begins (the game has just entered Playing).
  virtual void Begin(engine::World& world) { (void)world; }
  // Called every frame while the level is played; queue input on `script` (typically only when
  // it is idle).
  virtual void Tick(engine::World& world, engine::InputScript& script) = 0;
};

// Pilots by mode name (the game order's entry names). Each mode's pilot registers itself in
// RegisterPilots.
using PilotFactory = std::function<std::unique_ptr<Pilot>()>;
void RegisterPilot(const std::string& mode, PilotFactory factory);
std::unique_ptr<Pilot> MakePilot(const std::string& mode);
void RegisterAllPilots();

}  // namespace bots
