/*
 * Plays enough levels of the rotation to cover its maps at one screen shape and collects what the
 * look checks report. RunLooks prepares the content and screen, then connects Autoplay's callbacks
 * to Run, which carries the state that lasts between frames: the current map, the last picture,
 * the kill watch and the findings so far. LevelStarts names the map and rearms the start check,
 * and Frame does the per-frame work. Finish has to come last, since only it moves kills and
 * findings into the result.
 */
#include "bots/looks/LookRun.h"

#include <cmath>
#include <map>
#include <memory>

#include "bots/Autoplay.h"
#include "bots/looks/BarsCheck.h"
#include "bots/looks/LabelCheck.h"
#include "bots/looks/LayoutCheck.h"
#include "bots/looks/SceneBoxes.h"
#include "engine/app/TextMetrics.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/assets/Resources.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/frame/ResourcesManager.h"
#include "game/notebook/Book.h"

namespace bots::looks {

// 4:3 gives 2016, 9:16 gives 1512 and 9:21 gives 1152. The 2688.0 makes the division a floating
// one, so the result is rounded, not cut off.
int Shape::width() const { return static_cast<int>(std::lround(2688.0 * across / tall)); }
int Shape::height() const { return 2688; }

const std::vector<Shape>& PortraitShapes() {
  static const std::vector<Shape> shapes{{"4:3", 3, 4}, {"9:16", 9, 16}, {"9:21", 9, 21}};
  return shapes;
}

namespace {

using Brannoc::BNBehaviour;

// The interface state a player sees: the game's state, and what covers or opens on it.
std::string StateNow(engine::World& world) {
  Brannoc::Game* game = BNBehaviour::GAME.get();
  std::string s = game ? Brannoc::StateName(game->state()) : "no Game";
  for (Brannoc::Book* book : world.FindObjectsOfType<Brannoc::Book>()) {
    // The count goes into the state's name, so a page with another number of active buttons is a
    // new state and Frame looks at it at once.
    int shown = 0;
    for (auto& b : book->_actionButtons)
      if (b.button && b.button->isActiveAndEnabled()) ++shown;
    if (shown) s += engine::Str(", notebook with ", shown, " actions");
  }
  if (engine::Sdk::Get().ads.IsShowingFullscreenAd()) s += ", full-screen ad";
  return s;
}

// What a picture shows, to the pixel: its texts, opaque images and interactive elements.
std::string Signature(const std::string& state, const UiPicture& pic) {
  // The state leads the signature, so an identical picture in another state is judged again.
  std::string s = state;
  auto rect = [&](const engine::Rect& r) {
    s += engine::Str(" ", std::lround(r.x), ",", std::lround(r.y), ",", std::lround(r.width), ",",
                     std::lround(r.height));
  };
  for (const ShownText& t : pic.texts) {
    s += "|" + t.path + "=" + t.text;
    rect(t.bounds);
  }
  for (const ShownBox& b : pic.opaque) rect(b.rect);
  for (const ShownBox& b : pic.interactive) rect(b.rect);
  return s;
}

// Holds references to the world, shape, options and result, all of which must outlive it.
class Run {
 public:
  Run(engine::World& world, const Shape& shape, const LookOptions& options, LookResult& result)
      : world_(world), shape_(shape), options_(options), result_(result) {}

  void LevelStarts(const LevelResult& r) {
    // Same form as the names LevelsForEveryMap builds, because RunLooks compares the two sets. It
    // is set before the look below so that findings carry the new map.
    map_ = engine::Str(r.mode, " map", r.map);
    result_.maps.insert(map_);
    checkedStart_ = false;
    LookAtLayout();  // home
  }

  void Frame() {
    watch_.Observe(world_, map_);
    Brannoc::Game* game = BNBehaviour::GAME.get();
    bool playing = game && game->state() == Brannoc::Game::States::Playing;
    // Only the first playing frame of a level gets the label check and the drawing; LevelStarts
    // clears the flag for the next one.
    if (playing && !checkedStart_) {
      checkedStart_ = true;
      CheckLabels(world_, shape_.name, map_, findings_);
      if (options_.draw) Draw();
    }
    std::string state = StateNow(world_);
    // On a change of state the counter is not advanced, so it counts only frames whose state
    // matches the last look. The periodic looks matter because LookAtLayout judges a picture only
    // on its second sighting.
    if (state != lastState_ || ++frames_ % kLayoutEvery == 0) LookAtLayout();
  }

  void Finish() {
    for (const KillWatch::Kill& k : watch_.kills()) {
      // Passed kills are kept in the result as well; only failed ones become findings.
      result_.kills.push_back(k);
      if (k.Passed()) continue;
      findings_.push_back(
          {"victim in view", shape_.name, k.map, "from the action to 1 s after the death",
           engine::Str("\"", k.victim, "\": ", engine::Fixed(k.Share() * 100, 0), " % of ", k.frames,
                       " frames show at least ", engine::Fixed(KillWatch::kBoxShare * 100, 0), " % of its box (needed ",
                       engine::Fixed(KillWatch::kFrameShare * 100, 0), " %); worst frame ",
                       engine::Fixed(k.worst * 100, 0), " %, mostly hidden by ", k.coveredBy)});
    }
    // Looks can repeat a finding, so the first with a given line is kept and the order stays as
    // found.
    std::set<std::string> seen;
    for (const Finding& f : findings_)
      if (seen.insert(f.Line()).second) result_.findings.push_back(f);
  }

 private:
  void LookAtLayout() {
    std::string state = StateNow(world_);
    // Stored here and not in Frame, so the look made from LevelStarts also counts as having seen
    // this state.
    lastState_ = state;
    result_.states.insert(state);
    Finding where{"layout", shape_.name, map_, state, ""};
    UiPicture pic = Look(world_, metrics_);
    // Only an interface at rest is judged: the same picture at two looks in a row (a panel
    // sliding through the band is not a layout).
    std::string sig = Signature(state, pic);
    bool still = sig == lastSignature_;
    lastSignature_ = sig;
    // For pictures A, B, B, B the third look judges B and the fourth is skipped because B is
    // already in judged_. Only the latest judged picture is remembered, so one that returns after
    // another was judged is judged again.
    if (!still || sig == judged_) return;
    judged_ = sig;
    Findings f = CheckPicture(pic, BannerBand(world_), where);
    findings_.insert(findings_.end(), f.begin(), f.end());
  }

  void Draw() {
    int h = options_.drawHeight;
    // A height of 448 at 9:16 gives a width of 252; the floor of 1 keeps a very small height from
    // giving an empty frame.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * shape_.across / shape_.tall)));
    // The target is made once and reused, as its size is fixed for the run. noTarget_ stops
    // further attempts after a failure, so the problem is reported once.
    if (!target_ && !noTarget_) {
      std::string why;
      target_ = engine::app::OffscreenTarget::Create(w, h, &why);
      if (!target_) {
        noTarget_ = true;
        result_.problems.push_back("cannot draw offscreen: " + why);
      }
    }
    if (!target_ || !target_->Render(world_)) return;
    Bars b = FindBars(target_->Pixels(), w, h);
    if (b.any())
      findings_.push_back({"black bars", shape_.name, map_, "Playing, start",
                           engine::Str("a ", w, " x ", h, " frame has black bars: left ", b.left, ", right ", b.right,
                                       ", top ", b.top, ", bottom ", b.bottom, " px")});
  }

  engine::World& world_;
  const Shape& shape_;
  const LookOptions& options_;
  LookResult& result_;
  KillWatch watch_;
  engine::app::TextMetrics metrics_;
  std::unique_ptr<engine::app::OffscreenTarget> target_;
  bool noTarget_ = false;
  Findings findings_;
  std::string map_ = "home", lastState_, lastSignature_, judged_;
  bool checkedStart_ = false;
  long frames_ = 0;
};

// How many levels of the rotation play every template of every mode once, and which those are.
// A mode may stand in the rotation more than once (the notebook comes between the mini-games):
// the rotation is followed until each mode has had as many levels as it has templates.
int LevelsForEveryMap(std::set<std::string>& expected) {
  // With an order of A, N, B, N and 3, 2 and 1 templates for A, N and B, the third A falls on the
  // ninth level, so the result is 9, though N has had 4 by then.
  auto* rm = BNBehaviour::RESOURCESMANAGER.get();
  if (!rm || rm->_gameOrder.empty()) return 0;
  std::map<std::string, int> needed, had;
  for (auto& e : rm->_gameOrder) {
    if (!e) continue;
    int n = e->CountTemplates();
    needed[e->name] = n;
    for (int i = 0; i < n; ++i) expected.insert(engine::Str(e->name, " map", i));
  }
  auto done = [&] {
    for (const auto& [name, n] : needed)
      if (had[name] < n) return false;
    return true;
  };
  int levels = 0;
  // Bounds the loop to 1000 rounds of the order, whatever template counts the entries give.
  const int cap = 1000 * static_cast<int>(rm->_gameOrder.size());
  while (!done() && levels < cap) {
    auto& e = rm->_gameOrder[static_cast<size_t>(levels) % rm->_gameOrder.size()];
    // A null entry needs no levels but still takes its turn in the rotation, so it is counted in
    // levels.
    if (e) ++had[e->name];
    ++levels;
  }
  return levels;
}

}  // namespace

LookResult RunLooks(const std::string& contentDir, const Shape& shape, const LookOptions& options) {
  LookResult result;
  engine::Resources::SetContentDir(contentDir);
  engine::Screen::SetSize(shape.width(), shape.height());
  {
    // This scope ends the world before the screen size is reset. Run and Autoplay are declared
    // after the world they use, so they are destroyed before it.
    engine::WorldOptions wo;
    wo.seed = options.seed;
    engine::World world(wo);
    if (!Brannoc::StartGame(world)) result.problems.push_back("the game did not start");
    std::set<std::string> expected;
    int levels = LevelsForEveryMap(expected);
    Run run(world, shape, options, result);
    Autoplay play(world, 120);
    play.onLevelStart = [&](const LevelResult& r) { run.LevelStarts(r); };
    play.onFrame = [&] { run.Frame(); };
    for (int i = 0; i < levels; ++i) {
      LevelResult r = play.PlayLevel();
      // A level that ends in neither way stops the play; maps not reached by then are reported as
      // not played below.
      if (r.result != "WIN" && r.result != "LOSE") {
        result.problems.push_back(r.Line());
        break;
      }
    }
    // the last kill's second after death, and the win menu
    for (int i = 0; i < 120; ++i) {
      world.StepFrames(1);
      // Autoplay is not playing a level here, so Frame is called by hand after each step.
      run.Frame();
    }
    run.Finish();
    for (const std::string& m : expected)
      if (!result.maps.count(m)) result.problems.push_back(m + " was not played");
    world.Quit();
  }
  engine::Screen::ResetSize();
  return result;
}

}  // namespace bots::looks
