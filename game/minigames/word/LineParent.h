#pragma once
// LineParent: the controller of the word wheel. For the person in front (stage `nameIndex`) the
// player drags across the letter buttons; every button the finger enters adds its letter to
// `currentWord` and ends one straight segment of the path, which starts again there. On release
// the word is compared with the stage's name (exactly, case-sensitive).
//
// - At start: nameIndex := 0; every pointer-event source of uiTvKiller.triggers calls
//   CheckLine(its object's node, its button's letter at the time of the event); the label of
//   persons[0] shows correctNames[0]; SetLettersInButtons(); CreateLine() anchored at
//   bStartLine; AnimateCenterButton().
// - Every frame: nothing until the game has been Playing once (_gameStarted); from then on
//   lettesParent and linesParent are shown exactly while Playing.
// - GesturePan (each moving update of a drag, from the PanController while Playing):
//   _isHoldingPan := true, the drag look, "LineParent Executing Pan"; the open segment ends at
//   the handle, which moves to the finger (focus x, focus y, 0).
// - CheckLine(pt, letter): "Passed by !"; only during a drag with an open segment: the letter is
//   added (twice for a button passed twice), the button's ring turns green, the open segment
//   ends at pt and a new one starts there.
// - GesturePanUp (release): _isHoldingPan := false; with an open segment: the idle look, "Up !",
//   every ring white, the open segment collapses onto its start and is let go, then CheckWord()
//   and ClearPath().
// - CheckWord(): the right name logs "YEEEEEEEY !! ", kills persons[nameIndex] with one of the
//   three kills drawn at random, advances nameIndex and puts the next letters on the buttons at
//   once; 1.6 s later either the next person's label shows its name and the platform moves 30
//   units along -x over 1 s, or (no person left) "win !! " and the game state becomes Win. With
//   no name left to compare (after the last one), nothing is compared.
// - ClearPath(): the word is emptied, every segment under uiTvKiller.lineParent destroyed and a
//   new one anchored at bStartLine.
//
// Content that cannot be played is logged once when its stage comes up (StageProblem) and is
// never read out of range: a stage without letters leaves the buttons as they were; a name its
// letters cannot spell never matches, so the level waits there; a name longer than the wheel is
// only logged (a button passed twice counts twice); a stage beyond correctNames has no name to
// compare; a right name whose person is missing advances without a kill (logged). A missing
// line template, interface or centre button makes the steps that need it do nothing (logged
// where a segment cannot be made).
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frame/Movable.h"
#include "game/minigames/word/ButtonLetter.h"
#include "game/minigames/word/LettersLine.h"
#include "game/minigames/word/Person.h"
#include "game/minigames/word/UITVKiller.h"

namespace engine {
class Image;
}

namespace Brannoc::TvKiller {

class LineParent : public Movable {
 public:
  static constexpr float NEXT_STAGE_DELAY = 1.6f;
  static constexpr float PLATFORM_STEP = 30;
  static constexpr float PLATFORM_MOVE_TIME = 1;
  static constexpr float CENTER_SCALE = 1.3f;
  static constexpr float CENTER_PULSE_TIME = 1;

  // Map-template settings.
  std::vector<std::string> words;
  std::vector<std::string> correctNames;
  std::vector<engine::Ref<Person>> persons;
  engine::PrefabRef line;
  engine::Ref<engine::GameObject> platform;
  engine::Ref<UITVKiller> uiTvKiller;
  engine::Ref<engine::GameObject> lettesParent;
  engine::Ref<engine::GameObject> linesParent;

  // Play state.
  int nameIndex = 0;
  std::string currentWord;
  engine::Ref<LettersLine> lr;
  bool _isHoldingPan = false;
  bool _gameStarted = false;

  void GesturePan(engine::PanGesture& pan) override;
  void GesturePanUp(engine::PanGesture& pan) override;
  using Movable::GesturePan;
  using Movable::GesturePanUp;

  void CheckLine(engine::Transform* pt, const std::string& letter);
  void CheckLineStart(engine::Transform* pt);
  void CheckWord();
  void ClearPath();
  void CreateLine();
  void SetLettersInButtons();
  void AnimateCenterButton();
  void DesActivateCenterBtAnimation();
  void HighLightBt(engine::Image* img);
  void UnHighlightBts();
  // Logs "Testing ".
  void Testing();

  // The letter buttons, one per pointer-event source of uiTvKiller.triggers, in order (nullptr
  // where a source is empty or has no button).
  std::vector<ButtonLetter*> Buttons() const;
  // Why stage `stage` cannot be played, or "" when it can.
  std::string StageProblem(int stage) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowName(int stage);
  void ReportStage();
  void NextStage();
  int reportedStage_ = -1;
};

}  // namespace Brannoc::TvKiller
