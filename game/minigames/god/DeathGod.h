#pragma once
// DeathGod: the god game's controller, a Movable that receives the screen-wide pan.
//
// - Start: score 1, the hunted name shown, the bar filled to 1 / `_winScore` (0.1 with the
//   defaults); every walker's label coloured (`_rightSelectionColor` for targets, else
//   `_badSelectionColor`); from then on the win threshold is `_abWinScore`; the first Book among
//   the god's descendants writes with its hand animator at speed 2.
// - A touch while Playing casts a ray from the main camera through the finger (up to
//   MAX_INTERACTION_DISTANCE, all layers). On a live walker, while the notebook is not writing,
//   the walker's name is written (0.5 s) and 0.5 s later: the first kill readies every walker;
//   a death drawn uniformly from `_deaths` kills the walker; the score moves by +1 (target) or
//   -1 and UpdateScore runs; a score pop-up ("+1" / "-1" in the matching colour) rises 2 units
//   above the walker under the map, facing the god, fades in over 0.25 s and, 1 s later, out
//   over 0.5 s.
// - UpdateScore: bar := score / threshold; below 0 loses, at or above the threshold wins.
// - Every frame while Playing after the first kill: the god drifts forward at SPEED and the
//   clock runs; `_duration` seconds after the first kill the level is lost.
//
// Bad content is a logged no-op, never a crash: without `_deaths` the touch writes the name and
// kills nobody (logged once); without a Book (logged at start) a touch kills at once after the
// delay without writing; without a bar, name text or pop-up template those parts are skipped; a
// `_winScore` or `_abWinScore` below 1 is logged and taken as 1 for the bar.
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/frame/Movable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Brannoc {
class Book;
}

namespace Brannoc::GodGame {

class Guy;

class DeathGod : public Movable {
 public:
  static constexpr float MAX_INTERACTION_DISTANCE = 100;
  static constexpr float SPEED = 1;
  // Seconds from a touch to the kill; also how long the notebook writes the name.
  static constexpr float WRITE_DURATION = 0.5f;

  struct Death {
    std::string name;
    std::string deathTrigger;
    float ragdollDelay = 0;
  };

  int _winScore = 10;
  int _abWinScore = 3;
  float _duration = 15;
  std::string _targetName = "John";
  engine::Ref<engine::Image> _fillBar;
  engine::Ref<engine::Text> _nameText;
  std::vector<Death> _deaths;
  engine::Color _rightSelectionColor = engine::Color::Green();
  engine::Color _badSelectionColor = engine::Color::Red();
  engine::PrefabRef _scoreTemplate;
  std::vector<engine::Ref<Guy>> _guys;
  engine::Ref<Book> _book;
  bool hasKill = false;
  int _score = 0;
  float _gameTime = 0;

  using Movable::GesturePanDown;
  void GesturePanDown(engine::PanGesture& gesture) override;
  void UpdateScore();
  // The win threshold in use: `_winScore` until the level starts, `_abWinScore` after.
  int WinThreshold() const { return _threshold; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void KillGuy(engine::Ref<Guy> guy);
  void ShowScore(const Guy& guy, bool right);
  int _threshold = 10;
  bool _loggedNoDeaths = false;
};

}  // namespace Brannoc::GodGame
