#include "bots/word/WordPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "bots/View.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/word/PointerEnterSource.h"
#include "game/people/NameLabel.h"

namespace bots {

namespace {

using engine::Vector2;

float Dist(Vector2 a, Vector2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// Distance from p to the segment a-b.
float DistToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return Dist(p, {a.x + t * dx, a.y + t * dy});
}

engine::GameObject* MapRoot() {
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  return game && game->map ? game->map->gameObject() : nullptr;
}

// The name shown on the label in front: the shown label nearest the middle of the screen.
std::string FrontName() {
  engine::GameObject* root = MapRoot();
  if (!root) return "";
  const float midX = static_cast<float>(engine::Screen::width()) * 0.5f;
  std::string best;
  float bestOff = std::numeric_limits<float>::max();
  for (Brannoc::NameLabel* label : root->GetComponentsInChildren<Brannoc::NameLabel>(false)) {
    if (!View::IsOnScreen(label->gameObject())) continue;
    auto at = View::ScreenPoint(label->transform()->position());
    engine::Text* text = label->GetComponentInChildren<engine::Text>(false);
    if (!at || !text) continue;
    const float off = std::abs(at->x - midX);
    if (off < bestOff) bestOff = off, best = text->text;
  }
  return best;
}

// The letter buttons shown on the wheel.
std::vector<WordPilot::Key> Keys() {
  std::vector<WordPilot::Key> keys;
  engine::GameObject* root = MapRoot();
  if (!root) return keys;
  for (auto* src : root->GetComponentsInChildren<Brannoc::TvKiller::PointerEnterSource>(false)) {
    engine::Text* text = src->GetComponentInChildren<engine::Text>(false);
    if (!text || text->text.empty()) continue;
    bool ok = false;
    const Vector2 at = engine::UiQuery::ScreenCenter(src, &ok);
    if (ok) keys.push_back({at, text->text});
  }
  return keys;
}

}  // namespace

std::vector<Vector2> WordPilot::Plan(const std::string& word, const std::vector<Key>& keys, Vector2 centre,
                                     float clearance) {
  std::vector<Vector2> path{centre};
  int current = -1;  // the key the finger is on (-1: the centre)
  auto clear = [&](Vector2 a, Vector2 b, int from, int to) {
    for (int k = 0; k < static_cast<int>(keys.size()); ++k)
      if (k != from && k != to && DistToSegment(keys[k].at, a, b) < clearance) return false;
    return true;
  };
  for (char c : word) {
    const std::string letter(1, c);
    int pick = -1;
    for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
      if (keys[k].letter != letter) continue;
      if (pick < 0 || (pick == current && k != current)) pick = k;
    }
    if (pick < 0) return {};
    const Vector2 from = path.back();
    // leave the key and come back to enter it again; go round through the centre when the
    // straight way crosses another key
    if (current >= 0 && (pick == current || !clear(from, keys[pick].at, current, pick))) path.push_back(centre);
    path.push_back(keys[pick].at);
    current = pick;
  }
  return path;
}

std::string WordPilot::Scramble(const std::string& name) {
  std::string s = name;
  std::reverse(s.begin(), s.end());
  for (size_t shift = 0; shift < s.size() && s == name; ++shift) std::rotate(s.begin(), s.begin() + 1, s.end());
  return s == name ? "" : s;
}

void WordPilot::Begin(engine::World& world) {
  waitUntil_ = world.time() + 0.2;
  spelled_.clear();
}

void WordPilot::Tick(engine::World& world, engine::InputScript& script) {
  if (!script.IsIdle() || world.time() < waitUntil_) return;
  const std::string name = FrontName();
  if (name.empty() || name.find('?') != std::string::npos) return;  // no name shown yet
  const std::string word = style_ == Style::Correct ? name : Scramble(name);
  if (word.empty()) return;
  const std::vector<Key> keys = Keys();
  if (keys.empty()) return;
  Vector2 centre{0, 0};
  for (const Key& k : keys) centre.x += k.at.x, centre.y += k.at.y;
  centre.x /= static_cast<float>(keys.size());
  centre.y /= static_cast<float>(keys.size());
  float spacing = std::numeric_limits<float>::max();
  for (size_t a = 0; a < keys.size(); ++a)
    for (size_t b = a + 1; b < keys.size(); ++b) spacing = std::min(spacing, Dist(keys[a].at, keys[b].at));
  if (keys.size() < 2) spacing = Dist(keys[0].at, centre);
  std::vector<Vector2> path = Plan(word, keys, centre, spacing * 0.45f);
  if (path.size() < 2) {
    waitUntil_ = world.time() + 0.5;  // its letters are not on the wheel yet
    return;
  }
  // One held finger: a stretch per letter, each ending exactly on its button. A stretch is timed
  // by its length, but where the touches land late (the browser's relayed input) its moves come
  // further apart; ending each stretch on its point keeps every letter entered all the same.
  const float scale = static_cast<float>(engine::Screen::height()) / 2688.0f;
  // The drag begins with a short stretch inside the wheel: letters entered by the move that
  // begins the drag are not counted.
  float seconds = 0;
  script.Press(path[0]);
  const Vector2 start{path[0].x + (path[1].x - path[0].x) * 0.1f, path[0].y + (path[1].y - path[0].y) * 0.1f};
  script.MoveAlong({path[0], start}, 0.05f);
  path[0] = start;
  for (size_t i = 1; i < path.size(); ++i) {
    const float stretch = Dist(path[i - 1], path[i]) / (kSpeed * scale);
    script.MoveAlong({path[i - 1], path[i]}, stretch);
    seconds += stretch;
  }
  script.Release();
  spelled_.push_back(word);
  waitUntil_ = world.time() + seconds + kAfterRelease;
}

void RegisterWordPilot() {
  RegisterPilot("word", [] { return std::make_unique<WordPilot>(); });
}

}  // namespace bots
