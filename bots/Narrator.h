#pragma once
// Narrator: tells a headless play as it happens, in short lines a newcomer can follow:
//
//   Level 1 · notebook · map 0
//      0.0  home menu
//      0.1  taps "Play"
//      0.2  playing
//      1.6  types "aLiCe" and submits
//      2.3  picks "Poison"
//      3.8  kill 1
//     11.4  win menu · WIN after 11.2 s of play
//     11.5  taps "Next"
//     11.5  interstitial ad on screen
//     14.5  ad closed
//
// The time column is real seconds since the level began (ads stop the game clock, not this
// one). Everything is read from what the game and its services make observable, never from
// the pilots' intentions:
// - the game state, from Game::onStateChange (Home, Playing, Win, Lose are the menus passed);
// - the pointer and keyboard input the bots send, as the game receives it: typed text up to its
//   submit, a tap released on a button (named by its label: the first non-empty text under the
//   button, markup removed, else the button object's name; a hidden label, as on an icon
//   button, "picks" the choice it names), drags (a run of drags is one line);
// - the kill counter of the player (Player::killCount) while a level is played;
// - the simulated ad network's journal: full-screen ads shown, rewarded, failed, closed.
// It adds nothing to the game: no objects, no components. The narrator must outlive no world:
// destroy it before its world (what it left in the world's input stages does nothing then).
#include <functional>
#include <memory>
#include <string>

#include "bots/Autoplay.h"
#include "engine/core/World.h"

namespace bots {

class Narrator {
 public:
  using Sink = std::function<void(const std::string& line)>;
  Narrator(engine::World& world, Sink sink);
  ~Narrator();
  Narrator(const Narrator&) = delete;
  Narrator& operator=(const Narrator&) = delete;

  // Hooks onto `play` (its level-start and per-frame callbacks).
  void Attach(Autoplay& play);
  // The header of a level; its clock starts.
  void LevelStarted(const LevelResult& level);
  // Reads what happened since the last frame and writes its lines.
  void Frame();
  // A level that did not end in a win or a loss gets a line saying where it stopped.
  void LevelEnded(const LevelResult& result);

  struct Observed;  // what the input stage and the state listener collected since the last frame

 private:
  // One line at unscaled time `at` (< 0: now), on the level's clock.
  void Say(const std::string& what, double at = -1);
  void FlushDrags();
  void SubscribeToGame();

  engine::World& world_;
  Sink sink_;
  std::shared_ptr<Observed> seen_;
  double levelStart_ = 0;
  double playStart_ = 0;
  size_t adEntries_ = 0;  // ad journal entries read so far (of its total)
  int kills_ = 0;
  int drags_ = 0;
  double dragsAt_ = 0;
};

}  // namespace bots
