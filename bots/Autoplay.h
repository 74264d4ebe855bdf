#pragma once
// Autoplay: plays consecutive levels of the real game scene headless, the menu pilot tapping
// the menus and each mode's pilot playing its levels, all through the input script.
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace bots {

struct LevelResult {
  int level = 0;        // overall level number
  std::string mode;     // game order entry name
  int map = -1;         // template index within the mode
  std::string result;   // WIN, LOSE, STUCK (or RUNNING, see PlayLevel)
  double gameTime = 0;  // seconds of game time from Playing to the end
  std::string reason;   // why a level is STUCK: the cause, or the state it stayed in
  // level=<n> mode=<name> map=<i> result=<R> game_time=<s.s>, and for STUCK " reason=<why>"
  std::string Line() const;
};

class Autoplay {
 public:
  // maxSeconds: game time after which a level that has not ended is STUCK.
  Autoplay(engine::World& world, double maxSeconds);
  // From wherever the game is, reaches Home and plays one level. With stopAfter >= 0 it stops
  // once that much game time of play has passed (result RUNNING), the level still on.
  // A level that cannot be played is STUCK at once, with its reason: no map was loaded at Home
  // (no level loader, an empty game order, a mode without templates, a template that did not
  // load or has no Map) or no pilot plays the mode. One that does not end within maxSeconds is
  // STUCK with the mode, map, state and time it stayed in.
  LevelResult PlayLevel(double stopAfter = -1);
  // Called every frame while a level is played (benchmarks, transcripts).
  std::function<void()> onFrame;
  // Called once Home is reached, with the level, mode and map about to be played.
  std::function<void(const LevelResult&)> onLevelStart;

 private:
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);
  engine::World& world_;
  double maxSeconds_;
};

}  // namespace bots
