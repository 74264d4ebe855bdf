#pragma once
// A headless game scene (tests/game/frame/GameFixture.h) with a word wheel built in code:
//   WordCanvas    overlay canvas with UITVKiller
//     Letters     lettesParent: buttons B0..Bn-1 in a row at y = 1200, x = 200 + 250 i (150 px
//                 square), each an Image (the holder) with ButtonLetter and PointerEnterSource,
//                 and children Ring (Image) and Label (Text), neither a raycast target
//     Start       the centre button at (621, 600)
//     Lines       linesParent and lineParent
//     Handle      the node that follows the finger
// under the loaded map:
//   LineTemplate  LettersLine (the line template)
//   Platform      the row: Person<i> at x = 30 i, each with an Animator (the three kill triggers,
//                 each leading to a state of its name), a CharacterRagdoll and a Name label
//   LineParent    the controller
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/word/ButtonLetter.h"
#include "game/minigames/word/LettersLine.h"
#include "game/minigames/word/LineParent.h"
#include "game/minigames/word/Person.h"
#include "game/minigames/word/PointerEnterSource.h"
#include "game/minigames/word/UITVKiller.h"
#include "game/people/CharacterRagdoll.h"
#include "tests/game/frame/GameFixture.h"

namespace test {

class WordScene : public GameFixture {
 public:
  struct Options {
    std::vector<std::string> words{"TAC", "GOD"};
    std::vector<std::string> names{"CAT", "DOG"};
    int people = 2;
    int buttons = 4;
  };

  static constexpr float kRowY = 1200;
  static engine::Vector2 ButtonAt(int i) { return {200.0f + 250.0f * static_cast<float>(i), kRowY}; }
  static engine::Vector2 StartAt() { return {621, 600}; }

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BuildScene({"A"});
    world.StepFrames(1);  // Home: the fixture map is loaded
  }

  static std::shared_ptr<engine::AnimatorController> KillController() {
    return engine::ParseAnimatorController(engine::Json::parse(R"({"kind": "controller",
        "parameters": [{"name": "heart_attack", "type": "trigger"}, {"name": "strangle", "type": "trigger"},
                       {"name": "wring_neck", "type": "trigger"}],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
          "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "heart_attack", "length": 1},
                     {"name": "strangle", "length": 1}, {"name": "wring_neck", "length": 1}],
          "transitions": [
            {"from": "Any", "to": "heart_attack", "conditions": [{"param": "heart_attack", "mode": "If"}]},
            {"from": "Any", "to": "strangle", "conditions": [{"param": "strangle", "mode": "If"}]},
            {"from": "Any", "to": "wring_neck", "conditions": [{"param": "wring_neck", "mode": "If"}]}]}]})"),
                                           "inline controller", "Inline/Word");
  }

  static engine::RectTransform* Pinned(engine::World& w, engine::GameObject* parent, const std::string& name,
                                       engine::Vector2 center, engine::Vector2 size) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(w, name, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(center);
    return rt;
  }
  static engine::RectTransform* Stretched(engine::World& w, engine::GameObject* parent, const std::string& name) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(w, name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->set_sizeDelta({0, 0});
    return rt;
  }

  engine::GameObject* MapObject() const { return gameComp->map->gameObject(); }

  // Builds the wheel and the row; the controller starts on the next frame (inside this call).
  void Build(const Options& o) {
    engine::RectTransform* canvasRt = engine::RectTransform::CreateObject(world, "WordCanvas");
    canvasRt->gameObject()->AddComponent<engine::Canvas>();
    engine::GameObject* canvasObj = canvasRt->gameObject();
    ui = canvasObj->AddComponent<Brannoc::TvKiller::UITVKiller>();

    letters = Stretched(world, canvasObj, "Letters")->gameObject();
    for (int i = 0; i < o.buttons; ++i) {
      engine::RectTransform* rt = Pinned(world, letters, "B" + std::to_string(i), ButtonAt(i), {150, 150});
      engine::GameObject* b = rt->gameObject();
      auto* holder = b->AddComponent<engine::Image>();
      auto* bl = b->AddComponent<Brannoc::TvKiller::ButtonLetter>();
      bl->holderImg.Reset(holder);
      auto* src = b->AddComponent<Brannoc::TvKiller::PointerEnterSource>();
      engine::RectTransform* ring = Stretched(world, b, "Ring");
      auto* ringImg = ring->gameObject()->AddComponent<engine::Image>();
      ringImg->raycastTarget = false;
      bl->ring.Reset(ringImg);
      engine::RectTransform* label = Stretched(world, b, "Label");
      auto* text = label->gameObject()->AddComponent<engine::Text>();
      text->raycastTarget = false;
      bl->text.Reset(text);
      ui->triggers.emplace_back(src);
      buttons.push_back(bl);
    }
    engine::RectTransform* start = Pinned(world, canvasObj, "Start", StartAt(), {150, 150});
    start->gameObject()->AddComponent<engine::Image>();
    ui->bStartLine.Reset(start);
    lines = Stretched(world, canvasObj, "Lines")->gameObject();
    ui->lineParent.Reset(lines->transform());
    ui->handle.Reset(Pinned(world, canvasObj, "Handle", {0, 0}, {10, 10}));

    engine::GameObject* map = MapObject();
    auto tpl = std::make_unique<engine::GameObject>("LineTemplate");
    tpl->AddComponent<Brannoc::TvKiller::LettersLine>();
    engine::GameObject* tplObj = world.Attach(std::move(tpl), map);

    auto row = std::make_unique<engine::GameObject>("Platform");
    for (int i = 0; i < o.people; ++i) {
      auto person = std::make_unique<engine::GameObject>("Person" + std::to_string(i));
      person->transform()->set_localPosition({30.0f * static_cast<float>(i), 0, 0});
      person->AddComponent<engine::Animator>()->controller = KillController();
      person->AddComponent<engine::BoxCollider>();
      person->AddComponent<engine::Rigidbody>();
      person->AddComponent<Brannoc::CharacterRagdoll>();
      auto* p = person->AddComponent<Brannoc::TvKiller::Person>();
      auto label = std::make_unique<engine::GameObject>("Name");
      p->personName.Reset(label->AddComponent<engine::Text>());
      person->AddChild(std::move(label));
      people.push_back(p);
      row->AddChild(std::move(person));
    }
    platform = world.Attach(std::move(row), map);

    auto ctl = std::make_unique<engine::GameObject>("LineParent");
    auto* lp = ctl->AddComponent<Brannoc::TvKiller::LineParent>();
    lp->words = o.words;
    lp->correctNames = o.names;
    for (auto* p : people) lp->persons.emplace_back(p);
    lp->line.object.Reset(tplObj);
    lp->platform.Reset(platform);
    lp->uiTvKiller.Reset(ui);
    lp->lettesParent.Reset(letters);
    lp->linesParent.Reset(lines);
    controller = lp;
    world.Attach(std::move(ctl), map);
    if (beforeStart) beforeStart(lp);
    gameComp->GetComponent<Brannoc::PanController>()->Reset();  // it collects the map's movables
    world.StepFrames(1);                                        // the starts
  }

  void Play() { gameComp->set_state(Brannoc::Game::States::Playing); }

  // Presses at the centre button, moves through `points` (one move per frame), releases at the
  // last one and steps until the script is done and one frame more.
  void Drag(const std::vector<engine::Vector2>& points, engine::Vector2 from = StartAt()) {
    script.Press(from);
    for (engine::Vector2 p : points) script.Move(p);
    script.Release();
    world.StepUntil([&] { return script.IsIdle(); }, 5);
    world.StepFrames(1);
  }
  // The points of a drag from the centre over the buttons of `indices`, in that order.
  static std::vector<engine::Vector2> Over(const std::vector<int>& indices) {
    std::vector<engine::Vector2> pts;
    for (int i : indices) {
      // one point between buttons (over nothing), then the button's centre
      pts.push_back({ButtonAt(i).x, kRowY - 200});
      pts.push_back(ButtonAt(i));
    }
    return pts;
  }

  // The segments under the lines' parent.
  std::vector<Brannoc::TvKiller::LettersLine*> Segments() const {
    std::vector<Brannoc::TvKiller::LettersLine*> out;
    for (engine::GameObject* c : lines->children())
      if (auto* l = c->GetComponent<Brannoc::TvKiller::LettersLine>()) out.push_back(l);
    return out;
  }

  std::string Letters() const {
    std::string s;
    for (auto* b : buttons) s += b->letter;
    return s;
  }

  // Runs in Build once everything is attached and created, before the first frame starts it.
  std::function<void(Brannoc::TvKiller::LineParent*)> beforeStart;

  engine::InputScript& script = world.System<engine::InputScript>();
  Brannoc::TvKiller::UITVKiller* ui = nullptr;
  Brannoc::TvKiller::LineParent* controller = nullptr;
  std::vector<Brannoc::TvKiller::ButtonLetter*> buttons;
  std::vector<Brannoc::TvKiller::Person*> people;
  engine::GameObject* letters = nullptr;
  engine::GameObject* lines = nullptr;
  engine::GameObject* platform = nullptr;
};

}  // namespace test
