/*
 * Drives the word wheel from two input streams: pan callbacks move the open end of the path, and
 * pointer-enter events, subscribed in OnStart, append letters through CheckLine. nameIndex ties
 * together the parallel lists words, correctNames and persons, and `lr` is the one segment still
 * open. Letters count only once a pan update has marked the drag as running. A right word advances
 * nameIndex at release, while NextStage shows the consequence after a delay.
 */
#include "game/minigames/word/LineParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"

namespace Brannoc::TvKiller {

namespace {

void Say(const std::string& text) { engine::Log::Info(text); }

// Whether `name` can be spelled from `letters`, each button used any number of times.
bool Spellable(const std::string& name, const std::string& letters) {
  // With letters "AN", the name "ANNA" passes and "ANNE" fails at the E. An empty name passes too,
  // so StageProblem tests for that before calling this.
  for (char c : name)
    if (letters.find(c) == std::string::npos) return false;
  return true;
}

}  // namespace

// Empty sources stay in the result as nullptr, so index i keeps matching the i-th trigger and the
// i-th letter of a stage; callers must check each entry. The list is rebuilt on each call.
std::vector<ButtonLetter*> LineParent::Buttons() const {
  std::vector<ButtonLetter*> out;
  if (!uiTvKiller) return out;
  out.reserve(uiTvKiller->triggers.size());
  for (const auto& src : uiTvKiller->triggers)
    out.push_back(src ? src->GetComponentInParent<ButtonLetter>(true) : nullptr);
  return out;
}

// Returns the first problem found. The range checks come first because the later ones index words
// and correctNames with `stage`. With 3 names and 2 words, stage 2 passes the name check and stops
// at "no letters in words".
std::string LineParent::StageProblem(int stage) const {
  const int names = static_cast<int>(correctNames.size());
  const int stages = static_cast<int>(words.size());
  if (stage < 0) return "no such stage";
  if (stage >= names) return "no name in correctNames";
  if (stage >= stages) return "no letters in words";
  if (words[stage].empty()) return "its letters in words are empty";
  const int buttons = static_cast<int>(Buttons().size());
  if (static_cast<int>(words[stage].size()) > buttons || static_cast<int>(correctNames[stage].size()) > buttons)
    return "more letters than the wheel has buttons (" + std::to_string(buttons) + ")";
  if (correctNames[stage].empty()) return "its name is empty";
  if (!Spellable(correctNames[stage], words[stage]))
    return "the name \"" + correctNames[stage] + "\" cannot be spelled with \"" + words[stage] + "\"";
  return "";
}

void LineParent::ReportStage() {
  // reportedStage_ starts at -1, so stage 0 gets through the first time; a stage is marked as
  // reported even when nothing is wrong with it.
  if (reportedStage_ == nameIndex) return;
  // Requiring nameIndex > 0 keeps an empty persons list from looking finished at start, where 0 >=
  // 0 would hold and stage 0 would go unreported.
  const bool lastDone = nameIndex >= static_cast<int>(persons.size()) && nameIndex > 0;
  if (lastDone) return;  // the win follows
  reportedStage_ = nameIndex;
  const std::string why = StageProblem(nameIndex);
  if (!why.empty())
    engine::Log::Warning("LineParent " + gameObject()->Path() + ": stage " + std::to_string(nameIndex) +
                         " cannot be played: " + why);
}

void LineParent::ShowName(int stage) {
  if (stage < 0 || stage >= static_cast<int>(persons.size()) || stage >= static_cast<int>(correctNames.size())) return;
  if (Person* p = persons[stage].get()) p->SetPerson(correctNames[stage]);
}

void LineParent::OnStart() {
  nameIndex = 0;
  const std::string me = "LineParent " + gameObject()->Path() + ": ";
  if (!uiTvKiller) engine::Log::Warning(me + "no uiTvKiller, the wheel is inert");
  if (!platform) engine::Log::Warning(me + "no platform, the row of people stays where it is");
  if (!lettesParent) engine::Log::Warning(me + "no lettesParent, the letters are never shown or hidden");
  if (!linesParent) engine::Log::Warning(me + "no linesParent, the lines are never shown or hidden");
  if (uiTvKiller) {
    for (const auto& src : uiTvKiller->triggers) {
      if (!src) continue;
      // The handler holds its own Ref to the source, so it can test at event time whether the
      // source still exists. Reading the letter then, not now, picks up letters changed by later
      // stages.
      engine::Ref<PointerEnterSource> source = src;
      src->onPointerEnter.Add(
          [this, source](engine::PointerEventData&) {
            if (!source) return;
            ButtonLetter* b = source->GetComponentInParent<ButtonLetter>(true);
            CheckLine(source->transform(), b ? b->letter : std::string());
          },
          this);
    }
  }
  ShowName(0);
  SetLettersInButtons();
  CreateLine();
  // Only the first end is set. LineStroke gives a segment without pos2 no length, so nothing shows
  // until GesturePan supplies the handle.
  if (lr && uiTvKiller) lr->pos1 = uiTvKiller->bStartLine;
  AnimateCenterButton();
  ReportStage();
}

void LineParent::OnUpdate() {
  const bool playing = game() && game()->state() == Game::States::Playing;
  if (playing) _gameStarted = true;
  if (!_gameStarted) return;
  // Comparing with activeSelf first limits SetActive to the frames where the visibility has to
  // change.
  if (lettesParent && lettesParent->activeSelf() != playing) lettesParent->SetActive(playing);
  if (linesParent && linesParent->activeSelf() != playing) linesParent->SetActive(playing);
}

void LineParent::SetLettersInButtons() {
  if (nameIndex < 0 || nameIndex >= static_cast<int>(words.size())) return;
  const std::string& w = words[nameIndex];
  std::vector<ButtonLetter*> buttons = Buttons();
  // Stops at the shorter of word and wheel: with 4 letters and 6 buttons, the buttons at index 4
  // and 5 keep the letters they had.
  for (size_t i = 0; i < w.size() && i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->letter = std::string(1, w[i]);
}

void LineParent::CreateLine() {
  // Cleared first so that every early return leaves no open segment, which makes GesturePan and
  // CheckLine stop at their guards. The previous segment's object is not destroyed here; it stays
  // as a drawn part of the path until ClearPath.
  lr = {};
  if (!uiTvKiller) return;  // logged at start
  if (!line || !uiTvKiller->lineParent) {
    engine::Log::Warning("LineParent " + gameObject()->Path() + ": no line template or lineParent, no segment");
    return;
  }
  engine::GameObject* seg = engine::Instantiate(line, uiTvKiller->lineParent->gameObject());
  if (!seg) return;
  lr = seg->GetComponent<LettersLine>();
  if (!lr) engine::Log::Warning("LineParent " + gameObject()->Path() + ": the line template has no LettersLine");
}

void LineParent::CheckLineStart(engine::Transform* pt) {
  CreateLine();
  if (lr) lr->pos1 = pt;
}

void LineParent::AnimateCenterButton() {
  if (uiTvKiller && uiTvKiller->bStartLine) {
    engine::Transform* center = uiTvKiller->bStartLine.get();
    // This runs at start and again after releases, so the earlier endless tween is removed before
    // a new one is added to the same node.
    engine::Tweens::Kill(center);
    engine::Tweens::Scale(center, CENTER_SCALE, CENTER_PULSE_TIME).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (ButtonLetter* b : Buttons())
    if (b && b->holderImg) b->holderImg->color = engine::Color::Grey();
}

void LineParent::DesActivateCenterBtAnimation() {
  if (uiTvKiller && uiTvKiller->bStartLine) {
    engine::Transform* center = uiTvKiller->bStartLine.get();
    engine::Tweens::Kill(center);
    // The pulse can be stopped anywhere between 1 and CENTER_SCALE; resetting the scale gives the
    // drag look a fixed size and lets the next pulse start from 1.
    center->set_localScale({1, 1, 1});
  }
  for (ButtonLetter* b : Buttons())
    if (b && b->holderImg) b->holderImg->color = engine::Color::White();
}

void LineParent::HighLightBt(engine::Image* img) {
  if (img) img->color = engine::Color::Green();
}

void LineParent::UnHighlightBts() {
  for (ButtonLetter* b : Buttons())
    if (b && b->ring) b->ring->color = engine::Color::White();
}

void LineParent::Testing() { Say("Testing "); }

void LineParent::GesturePan(engine::PanGesture& pan) {
  _isHoldingPan = true;
  DesActivateCenterBtAnimation();
  Say("LineParent Executing Pan");
  if (!lr || !uiTvKiller || !uiTvKiller->handle) return;
  // Set on every update because CheckLine opens new segments with only pos1; the next pan update
  // attaches the new one to the handle.
  lr->pos2 = uiTvKiller->handle;
  uiTvKiller->handle->set_position({pan.focusX(), pan.focusY(), 0});
}

void LineParent::CheckLine(engine::Transform* pt, const std::string& letter) {
  Say("Passed by !");
  if (!lr || !_isHoldingPan) return;
  // A source without a button passes an empty letter: the word stays the same, yet the path still
  // bends at that node.
  currentWord += letter;
  if (pt) {
    if (ButtonLetter* b = pt->gameObject()->GetComponentInParent<ButtonLetter>(true)) HighLightBt(b->ring.get());
  }
  // The finished segment must be pinned before CreateLine replaces `lr`. Dragging from the centre
  // over A and B leaves centre to A, A to B and an open segment from B, with "AB" in currentWord.
  lr->pos2 = pt;
  CreateLine();
  if (lr) lr->pos1 = pt;
}

void LineParent::GesturePanUp(engine::PanGesture&) {
  _isHoldingPan = false;
  if (!lr) return;
  AnimateCenterButton();
  Say("Up !");
  UnHighlightBts();
  lr->pos2 = lr->pos1;
  lr = {};
  // The comparison has to come before ClearPath, which empties currentWord.
  CheckWord();
  ClearPath();
}

void LineParent::CheckWord() {
  if (nameIndex < 0 || nameIndex >= static_cast<int>(correctNames.size())) return;  // no name left
  if (currentWord != correctNames[nameIndex]) return;
  Say("YEEEEEEEY !! ");
  // The draw is an index into Person's three KILL_TRIGGERS.
  const int kill = engine::Random::RangeInt(0, 3);
  if (nameIndex < static_cast<int>(persons.size()) && persons[nameIndex])
    persons[nameIndex]->KillPerson(kill);
  else
    engine::Log::Warning("LineParent " + gameObject()->Path() + ": stage " + std::to_string(nameIndex) +
                         " has no person to kill");
  // Must advance before SetLettersInButtons, which reads nameIndex to choose the next letters.
  nameIndex += 1;
  SetLettersInButtons();
  // The ragdoll starts 0.6 s after the kill, so the 1.6 s delay leaves about one second of it
  // before the row moves on.
  InvokeCallback(NEXT_STAGE_DELAY, [this] { NextStage(); });
}

void LineParent::NextStage() {
  // The number of persons decides the win, not the number of names: with 3 persons, the third
  // right name makes nameIndex 3 and 3 < 3 fails.
  if (nameIndex < static_cast<int>(persons.size())) {
    ShowName(nameIndex);
    if (platform) {
      engine::Transform* t = platform->transform();
      // The target is relative to the position at this moment, so steps add up: from x = 0 the row
      // goes to -30, then to -60.
      engine::Tweens::MoveX(t, t->position().x - PLATFORM_STEP, PLATFORM_MOVE_TIME);
    }
    ReportStage();
  } else {
    Say("win !! ");
    if (game()) game()->set_state(Game::States::Win);
  }
}

void LineParent::ClearPath() {
  currentWord.clear();
  if (uiTvKiller && uiTvKiller->lineParent) {
    engine::World* w = world();
    for (engine::GameObject* child : uiTvKiller->lineParent->gameObject()->children())
      if (child->GetComponent<LettersLine>() && w) w->Destroy(child);
  }
  // Comes after the loop, since a segment created earlier would be among the children destroyed
  // there.
  CreateLine();
  if (lr && uiTvKiller) lr->pos1 = uiTvKiller->bStartLine;
}

}  // namespace Brannoc::TvKiller
