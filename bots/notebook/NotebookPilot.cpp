#include "bots/notebook/NotebookPilot.h"

#include <cctype>

#include "bots/View.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/frame/Player.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboard.h"
#include "game/notebook/BookRewards.h"

namespace bots {

namespace {

constexpr double kFirstLook = 1.2;  // watch the first labels this long: who is coming closer?
constexpr double kSettle = 3.0;     // after a kill, before a name is named again
constexpr double kSlideIn = 0.4;    // the right page slides in before its buttons are tapped
constexpr double kAnswer = 4.0;     // longest wait for the notebook's answer to a name
constexpr int kMaxRejections = 2;   // a name the notebook keeps refusing is given up

std::optional<engine::Vector2> Shown(const engine::Ref<engine::Button>& b) { return View::TapPoint(b.get()); }

}  // namespace

std::string NotebookPilot::MixCase(const std::string& name, unsigned seed) {
  std::string out = name;
  bool upper = (seed % 2) == 0;
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || !std::isalpha(c)) continue;
    ch = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    upper = !upper;
  }
  return out;
}

void NotebookPilot::Begin(engine::World& world) {
  sight_.Reset();
  step_ = Step::Watch;
  stepSince_ = world.time();
  lastKill_ = -100;
  naming_.clear();
  usedIcons_.clear();
  iconsOffered_.clear();
  rejected_.clear();
}

void NotebookPilot::Tick(engine::World& world, engine::InputScript& script) {
  double now = world.time();
  sight_.Look(world, now);
  if (!script.IsIdle()) return;
  Brannoc::Book* book = NotebookSight::FindBook(world);
  Brannoc::BookKeyboard* keys = NotebookSight::FindKeyboard(world);
  if (!book || !keys) return;
  auto go = [&](Step s) {
    step_ = s;
    stepSince_ = now;
  };
  switch (step_) {
    case Step::Watch:
      Watch(world, script, now);
      break;
    case Step::Turning:
      if (now - stepSince_ > 0.2) go(Step::Watch);
      break;
    case Step::Naming: {
      bool buttons = false;
      for (auto& b : book->_actionButtons) buttons = buttons || Shown(b.button).has_value();
      if (buttons) {
        go(Step::Choosing);  // the buttons just showed: the page slides in first
      } else if (Shown(keys->_editButton) || now - stepSince_ > kAnswer) {
        ++rejected_[naming_];
        go(Step::Watch);
      }
      break;
    }
    case Step::Choosing:
      if (now - stepSince_ >= kSlideIn) Choose(world, script, now);
      break;
    case Step::Waiting:
      if (Shown(keys->_bookButton)) {  // a new entry: the last one is over
        lastKill_ = now;
        go(Step::Watch);
      } else if (now - stepSince_ > 1.5) {
        bool buttons = false;
        for (auto& b : book->_actionButtons) buttons = buttons || Shown(b.button).has_value();
        if (buttons) go(Step::Choosing);  // nothing was written (no ad): choose again
      }
      break;
  }
}

const SeenLabel* NotebookPilot::PickLabel(double now) const {
  auto usable = [&](const SeenLabel& l) {
    auto r = rejected_.find(l.text);
    return r == rejected_.end() || r->second < kMaxRejections;
  };
  for (const SeenLabel& l : sight_.labels())
    if (l.approaching && usable(l)) return &l;
  if (entries_ == 0 && sight_.watched(now) < kFirstLook) return nullptr;  // still watching
  for (const SeenLabel& l : sight_.labels())
    if (usable(l) && !usedIcons_.count(l.text)) return &l;
  if (now - lastKill_ < kSettle) return nullptr;
  for (const SeenLabel& l : sight_.labels()) {
    if (!usable(l)) continue;
    auto used = usedIcons_.find(l.text);
    auto offered = iconsOffered_.find(l.text);
    if (used != usedIcons_.end() && offered != iconsOffered_.end() &&
        static_cast<int>(used->second.size()) < offered->second)
      return &l;
  }
  return nullptr;
}

void NotebookPilot::Watch(engine::World& world, engine::InputScript& script, double now) {
  Brannoc::BookKeyboard* keys = NotebookSight::FindKeyboard(world);
  auto start = Shown(keys->_bookButton);
  if (!start) start = Shown(keys->_editButton);
  if (!start) return;  // an entry is still going on
  if (const SeenLabel* label = PickLabel(now)) {
    script.Tap(*start);
    script.WaitFrames(3);
    Name(script, label->text, now);
    return;
  }
  if (!sight_.labels().empty() && (entries_ == 0 ? sight_.watched(now) < kFirstLook : now - lastKill_ < kSettle))
    return;  // someone is in view: wait and watch rather than turn away
  // Turn the view: towards the target indicator that shows, else to the right.
  bool right = true;
  if (Brannoc::Player* p = Brannoc::BNBehaviour::PLAYER.get())
    if (p->leftTargetIndicator && p->leftTargetIndicator->activeInHierarchy()) right = false;
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Vector2 a{w * 0.35f, h * 0.8f}, b{w * 0.65f, h * 0.8f};
  script.Drag(right ? std::vector<engine::Vector2>{a, b} : std::vector<engine::Vector2>{b, a}, 0.3f);
  ++turns_;
  step_ = Step::Turning;
  stepSince_ = now;
}

void NotebookPilot::Name(engine::InputScript& script, const std::string& name, double now) {
  script.Type(MixCase(name, typed_++));
  script.Submit();
  naming_ = name;
  ++entries_;
  step_ = Step::Naming;
  stepSince_ = now;
}

void NotebookPilot::Choose(engine::World& world, engine::InputScript& script, double now) {
  Brannoc::Book* book = NotebookSight::FindBook(world);
  struct Option {
    engine::Vector2 at;
    const void* icon;
    bool reward;
  };
  std::vector<Option> options;
  for (auto& b : book->_actionButtons) {
    auto p = Shown(b.button);
    if (!p) continue;
    const void* icon = b.icon && b.icon->sprite ? static_cast<const void*>(b.icon->sprite.get()) : b.button.get();
    bool reward = b.rewardImage && b.rewardImage->isActiveAndEnabled();
    options.push_back({*p, icon, reward});
  }
  if (options.empty()) {
    step_ = Step::Watch;
    return;
  }
  iconsOffered_[naming_] = static_cast<int>(options.size());
  auto& used = usedIcons_[naming_];
  bool adReady = Brannoc::IsRewardedAdReady();
  const Option* pick = nullptr;
  for (const Option& o : options)  // an icon not tried with this name, a reward one only with an ad
    if (!used.count(o.icon) && (!o.reward || adReady)) {
      pick = &o;
      break;
    }
  if (!pick)
    for (const Option& o : options)  // every icon tried: any that can be written now
      if (!o.reward || adReady) {
        pick = &o;
        break;
      }
  if (!pick) return;  // only reward actions and no ad yet: wait for one
  used.insert(pick->icon);
  script.Tap(pick->at);
  step_ = Step::Waiting;
  stepSince_ = now;
}

void RegisterNotebookPilot() {
  RegisterPilot("notebook", [] { return std::make_unique<NotebookPilot>(); });
}

}  // namespace bots
