#include "bots/Narrator.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/frame/Player.h"

namespace bots {

using Brannoc::BNBehaviour;
using Brannoc::Game;

namespace {

// A press that travels further than this (screen pixels) before its release is a drag.
constexpr float kDragPixels = 20;
// Label texts longer than this are cut (a button holding a paragraph).
constexpr size_t kMaxLabel = 32;

// The text as one short line: markup tags removed, runs of white space made one space.
std::string Plain(const std::string& text) {
  std::string out;
  bool inTag = false, space = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  if (out.size() > kMaxLabel) out = out.substr(0, kMaxLabel - 3) + "...";
  return out;
}

// "PlayButton" -> "Play", "bNext" -> "Next", "Action0" -> "Action 0".
std::string Humanize(const std::string& objectName) {
  std::string n = objectName;
  if (n.size() > 6 && n.compare(n.size() - 6, 6, "Button") == 0) n.resize(n.size() - 6);
  if (n.size() > 1 && n[0] == 'b' && std::isupper(static_cast<unsigned char>(n[1]))) n.erase(0, 1);
  std::string out;
  for (size_t i = 0; i < n.size(); ++i) {
    auto c = static_cast<unsigned char>(n[i]);
    auto prev = i ? static_cast<unsigned char>(n[i - 1]) : ' ';
    if (i && ((std::isupper(c) && std::islower(prev)) || (std::isdigit(c) && std::isalpha(prev)))) out += ' ';
    out += n[i];
  }
  return out.empty() ? objectName : out;
}

// The line for a tap on `button`: "taps" and its label; an icon button (its words are hidden,
// like the notebook's ways to die) "picks" what its hidden label names; a button without words
// is named after its object.
std::string TapLine(engine::Button* button) {
  for (engine::Text* t : button->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    std::string s = Plain(t->text);
    if (s.empty()) continue;
    bool shown = t->isActiveAndEnabled();
    return (shown ? "taps \"" : "picks \"") + s + "\"";
  }
  return "taps \"" + Humanize(button->gameObject()->name) + "\"";
}

engine::Button* ButtonAt(engine::GameObject* hovered) {
  for (engine::GameObject* g = hovered; g; g = g->parent())
    if (auto* b = g->GetComponent<engine::Button>()) return b;
  return nullptr;
}

std::string MenuLine(Game::States s) {
  switch (s) {
    case Game::States::Home:
      return "home menu";
    case Game::States::Playing:
      return "playing";
    case Game::States::Win:
      return "win menu";
    case Game::States::Lose:
      return "lose menu";
    default:
      return Brannoc::StateName(s);
  }
}

// The line for one entry of the ad network's journal, or "" for those a player does not see.
std::string AdLine(const engine::SdkJournalEntry& e) {
  if (!e.callback) {
    if (e.name == "ShowInterstitial") return "interstitial ad on screen";
    if (e.name == "ShowRewardedAd") return "rewarded ad on screen";
    return "";
  }
  if (e.name == "onRewardedAdReceivedReward") return "ad watched to the end: reward granted";
  if (e.name == "onInterstitialHidden" || e.name == "onRewardedAdHidden") return "ad closed";
  if (e.name == "onInterstitialDisplayFailed" || e.name == "onRewardedAdDisplayFailed") return "the ad failed to show";
  return "";
}

}  // namespace

struct Narrator::Observed {
  struct Happening {
    enum class Kind { Line, Drag, State };
    double at = 0;  // unscaled time
    Kind kind = Kind::Line;
    std::string line;
    Game::States state = Game::States::None;
  };
  std::vector<Happening> happened;
  std::string typing;  // typed since the last submit
  bool pressed = false;
  engine::Vector2 pressAt;
  engine::Ref<Game> game;
  engine::ListenerId listener = 0;
};

Narrator::Narrator(engine::World& world, Sink sink)
    : world_(world), sink_(std::move(sink)), seen_(std::make_shared<Observed>()) {
  std::weak_ptr<Observed> weak = seen_;
  engine::World* w = &world;
  auto& input = world.System<engine::InputSystem>();
  // Just before the UI stage, so a tap is told before what it causes: this frame's text is read,
  // and the UI's hover (from the press frame on) names the button under the finger.
  input.AddStage(engine::InputSystem::kUiStage - 1, [weak, w, &input] {
    auto seen = weak.lock();
    if (!seen) return;
    double now = w->unscaledTime();
    for (const engine::TextInput& t : input.textInput()) {
      switch (t.kind) {
        case engine::TextInputKind::Characters:
          seen->typing += t.text;
          break;
        case engine::TextInputKind::Backspace:
          while (!seen->typing.empty()) {  // one code point
            unsigned char c = static_cast<unsigned char>(seen->typing.back());
            seen->typing.pop_back();
            if ((c & 0xC0) != 0x80) break;
          }
          break;
        case engine::TextInputKind::Submit:
          seen->happened.push_back(
              {now, Observed::Happening::Kind::Line, "types \"" + seen->typing + "\" and submits", Game::States::None});
          seen->typing.clear();
          break;
      }
    }
    if (input.down()) {
      seen->pressed = true;
      seen->pressAt = input.position();
    }
    if (input.up() && seen->pressed) {
      seen->pressed = false;
      engine::Vector2 d = input.position() - seen->pressAt;
      if (d.Length() > kDragPixels) {
        seen->happened.push_back({now, Observed::Happening::Kind::Drag, "", Game::States::None});
        return;
      }
      engine::EventSystem* ui = engine::EventSystem::Current();
      if (engine::Button* b = ui ? ButtonAt(ui->hovered()) : nullptr)
        seen->happened.push_back({now, Observed::Happening::Kind::Line, TapLine(b), Game::States::None});
    }
  });
  SubscribeToGame();
}

Narrator::~Narrator() {
  if (seen_->game) seen_->game->onStateChange.Remove(seen_->listener);
}

void Narrator::SubscribeToGame() {
  Game* game = BNBehaviour::GAME.get();
  if (!game || seen_->game.get() == game) return;
  if (seen_->game) seen_->game->onStateChange.Remove(seen_->listener);
  seen_->game = engine::Ref<Game>(game);
  std::weak_ptr<Observed> weak = seen_;
  engine::World* w = &world_;
  seen_->listener = game->onStateChange.Add([weak, w](Game::States s) {
    if (auto seen = weak.lock()) seen->happened.push_back({w->unscaledTime(), Observed::Happening::Kind::State, "", s});
  });
}

void Narrator::Attach(Autoplay& play) {
  play.onLevelStart = [this](const LevelResult& level) { LevelStarted(level); };
  play.onFrame = [this] { Frame(); };
}

void Narrator::LevelStarted(const LevelResult& level) {
  Frame();  // what led here belongs to the level before
  FlushDrags();
  levelStart_ = world_.unscaledTime();
  sink_(engine::Str("Level ", level.level, " · ", level.mode.empty() ? "?" : level.mode, " · map ", level.map));
  Say(MenuLine(Game::States::Home));
}

void Narrator::Say(const std::string& what, double at) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%7.1f", (at < 0 ? world_.unscaledTime() : at) - levelStart_);
  sink_(std::string(clock) + "  " + what);
}

void Narrator::FlushDrags() {
  if (drags_ == 0) return;
  int n = drags_;
  drags_ = 0;
  Say(n == 1 ? std::string("drags the view") : engine::Str("drags the view (", n, " times)"), dragsAt_);
}

void Narrator::Frame() {
  SubscribeToGame();
  std::vector<Observed::Happening> happened;
  happened.swap(seen_->happened);
  // The journal keeps a window of its latest entries; adEntries_ counts those already told over
  // the whole journal (its total), so the window is read from the first untold one it holds.
  const auto& journal = engine::Sdk::Get().ads.journal().entries();
  if (adEntries_ > journal.total()) adEntries_ = 0;  // the journal was cleared
  if (adEntries_ < journal.dropped()) adEntries_ = journal.dropped();
  for (; adEntries_ < journal.total(); ++adEntries_) {
    const engine::SdkJournalEntry& e = journal[adEntries_ - journal.dropped()];
    std::string line = AdLine(e);
    if (!line.empty()) happened.push_back({e.time, Observed::Happening::Kind::Line, line, Game::States::None});
  }
  for (const auto& h : happened) {
    if (h.kind == Observed::Happening::Kind::Drag) {
      if (drags_++ == 0) dragsAt_ = h.at;
      continue;
    }
    FlushDrags();
    if (h.kind == Observed::Happening::Kind::State) {
      Game::States s = h.state;
      if (s == Game::States::Home) continue;  // the level header says it
      std::string line = MenuLine(s);
      if (s == Game::States::Playing) {
        playStart_ = world_.time();
        kills_ = Brannoc::Player::killCount;
      }
      if (s == Game::States::Win || s == Game::States::Lose)
        line += engine::Str(" · ", s == Game::States::Win ? "WIN" : "LOSE", " after ",
                            engine::Fixed(world_.time() - playStart_, 1), " s of play");
      Say(line, h.at);
      continue;
    }
    Say(h.line, h.at);
  }
  Game* game = BNBehaviour::GAME.get();
  if (game && game->state() == Game::States::Playing && Brannoc::Player::killCount != kills_) {
    FlushDrags();
    kills_ = Brannoc::Player::killCount;
    if (kills_ > 0) Say(engine::Str("kill ", kills_));
  }
}

void Narrator::LevelEnded(const LevelResult& result) {
  Frame();
  FlushDrags();
  if (result.result == "STUCK") {
    Game* game = BNBehaviour::GAME.get();
    if (!result.reason.empty())
      Say("STUCK: " + result.reason);
    else
      Say(engine::Str("STUCK: the level did not go on (state ", game ? Brannoc::StateName(game->state()) : "none",
                      ")"));
  }
}

}  // namespace bots
