#pragma once
// KillWatch: follows every kill of a level on screen, frame by frame.
//
// A victim is a person of the level (CharacterInteraction) or a criminal before the judge
// (JudgeGame::Criminal). Its kill starts when its action is committed: the person is dying (the
// notebook sets IsDying when the action is written) or, before the judge, when the judge's
// choice is pressed (both criminals are watched from then; the one that dies is the victim).
// It ends one second after the victim is dead (IsDead, or the criminal's DeadBool), when the
// victim's object goes (the level replaced), or when the level's play ends (the game leaves
// Playing): from then the level's menu is the screen, and what covers the level afterwards (the
// menu's backdrop, the interstitial its button brings) is the menu's, not the death's. A victim
// dead by then still counts as a kill, measured over the frames it was watched.
//
// In every frame of that window the victim's screen box (SceneBoxes::ScreenBox) is measured:
// the fraction of it on screen and under none of the covers (the notebook, the menus, a
// full-screen ad, the banner band). A frame is good when that fraction is at least
// kBoxShare; a kill passes when at least kFrameShare of its frames are good.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace bots::looks {

class KillWatch {
 public:
  static constexpr float kBoxShare = 0.8f;
  static constexpr float kFrameShare = 0.8f;

  struct Kill {
    std::string map, victim;
    double start = 0, dead = -1;
    int frames = 0, good = 0;
    float worst = 1;        // the smallest visible fraction seen
    std::string coveredBy;  // what covered it most often in the bad frames
    double Share() const { return frames ? static_cast<double>(good) / frames : 0; }
    bool Passed() const { return frames > 0 && Share() >= kFrameShare; }
  };

  // Called once per frame; `map` names the level being played.
  void Observe(engine::World& world, const std::string& map);
  // The kills whose window is over (a victim that never died is not a kill).
  const std::vector<Kill>& kills() const { return done_; }

 private:
  struct Track {
    engine::Ref<engine::GameObject> person;
    Kill kill;
    std::vector<std::pair<std::string, int>> blame;
  };
  void Close(Track& t);
  std::vector<Track> open_;
  std::vector<Kill> done_;
  std::vector<const void*> seen_;  // people of this level whose kill was started already
  const void* root_ = nullptr;     // the level's map object
};

}  // namespace bots::looks
