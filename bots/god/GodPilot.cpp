#include "bots/god/GodPilot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/god/DeathGod.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"

namespace bots {

namespace {

using Brannoc::GodGame::Guy;

// A screen rectangle in pixels.
struct Box {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(engine::Vector2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Empty() const { return x0 > x1; }
  bool Holds(engine::Vector2 p, float margin) const {
    return !Empty() && p.x >= x0 - margin && p.x <= x1 + margin && p.y >= y0 - margin && p.y <= y1 + margin;
  }
};

engine::Camera* MainCamera() { return engine::Camera::main(); }

// The point projected through the main camera; nothing behind it.
std::optional<engine::Vector2> Project(const engine::Camera& cam, const engine::Vector3& world) {
  engine::Vector3 s = cam.WorldToScreenPoint(world);
  if (s.z <= 0) return std::nullopt;
  return engine::Vector2{s.x, s.y};
}

// The walker's label as drawn: its text when the label is shown on the screen.
const engine::Text* ShownLabel(const Guy& guy) {
  engine::GameObject* label = guy._canvas ? guy._canvas->gameObject() : nullptr;
  if (!label || !label->activeInHierarchy()) return nullptr;
  engine::Camera* cam = MainCamera();
  if (!cam) return nullptr;
  auto p = Project(*cam, label->transform()->position());
  if (!p || p->x < 0 || p->y < 0 || p->x > engine::Screen::width() || p->y > engine::Screen::height()) return nullptr;
  return guy._canvas->GetComponentInChildren<engine::Text>();
}

bool IsGreen(const engine::Text& text) { return text.color.g > text.color.r; }

// The box a body standing at `feet` (or lying around `centre`) takes on the screen.
Box BodyBox(const engine::Camera& cam, const engine::Vector3& base, float height) {
  Box box;
  const engine::Vector3 right = cam.transform()->right() * GodPilot::kBodyHalfWidth;
  for (float up : {0.0f, height})
    for (float side : {-1.0f, 1.0f})
      if (auto p = Project(cam, base + engine::Vector3::Up() * up + right * side)) box.Add(*p);
  return box;
}

// The notebook's pages as drawn: the projected corners of its boxes.
std::vector<Box> NotebookBoxes(const engine::Camera& cam, const Brannoc::Book* book) {
  std::vector<Box> out;
  if (!book) return out;
  for (auto* collider : book->gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
    Box box;
    const engine::Vector3 h = collider->size() * 0.5f;
    for (float x : {-h.x, h.x})
      for (float y : {-h.y, h.y})
        for (float z : {-h.z, h.z})
          if (auto p =
                  Project(cam, collider->transform()->TransformPoint(collider->center() + engine::Vector3{x, y, z})))
            box.Add(*p);
    if (!box.Empty()) out.push_back(box);
  }
  return out;
}

// The walker's torso (the ragdoll's middle), when it has one.
engine::Transform* TorsoOf(const Guy& guy) {
  engine::Transform* t = guy.transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name == "Torso") return t->GetChild(i);
  return nullptr;
}

std::vector<Guy*> Walkers() {
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game || !game->map) return {};
  return game->map->gameObject()->GetComponentsInChildren<Guy>();
}

}  // namespace

void GodPilot::Begin(engine::World& world) {
  (void)world;
  book_.Reset();
  if (Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get(); game && game->map)
    if (auto* god = game->map->gameObject()->GetComponentInChildren<Brannoc::GodGame::DeathGod>())
      book_.Reset(god->GetComponentInChildren<Brannoc::Book>());
  last_.Reset();
  tried_.clear();
  waitingWrite_ = waitingKill_ = false;
  touches_ = green_ = misses_ = 0;
}

bool GodPilot::Writing() const {
  if (!book_) return false;
  if (book_->HandShown()) return true;
  // a page still turning: a name written now would go with the page
  engine::GameObject* page = book_->gameObject()->Find("Raise/Slide/TurningPage");
  return page && page->activeInHierarchy() && page->transform()->lossyScale().x > 0.01f;
}

bool GodPilot::WantsMore() const {
  switch (style_) {
    case Style::Hunter:
    case Style::WrongFirst:
      return true;
    case Style::WrongHand:
      return touches_ < 2;
    case Style::OneShot:
      return touches_ < 1;
  }
  return false;
}

std::optional<engine::Vector2> GodPilot::TouchPoint(const Guy& guy, float* shown, bool* clearAhead) const {
  if (shown) *shown = 0;
  if (clearAhead) *clearAhead = false;
  engine::Camera* cam = MainCamera();
  if (!cam) return std::nullopt;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float unit = h / 2688.0f;
  const float margin = kMargin * unit;
  const engine::Vector3 eye = cam->transform()->position();
  const float myDistance = engine::Vector3::Distance(eye, guy.transform()->position());
  // what lies nearer the camera than this walker: other walkers, and the notebook
  std::vector<Box> covers = NotebookBoxes(*cam, book_.get());
  // the whole walker in view: its feet above the notebook
  if (auto feet = Project(*cam, guy.transform()->position()))
    for (const Box& box : covers)
      if (box.Holds(*feet, margin)) return std::nullopt;
  if (clearAhead) {
    // where the god's drift brings it while it dies: kDriftAhead units nearer along the ground
    engine::Vector3 f = cam->transform()->forward();
    f.y = 0;
    const float len = f.Length();
    bool clear = len > 1e-4f;
    if (clear) {
      auto feet = Project(*cam, guy.transform()->position() - f * (kDriftAhead / len));
      clear = feet.has_value();
      for (const Box& box : covers) clear = clear && !box.Holds(*feet, margin);
    }
    *clearAhead = clear;
  }
  for (Guy* other : Walkers()) {
    if (other == &guy) continue;
    engine::Transform* body = other->transform();
    engine::Vector3 base = body->position();
    float height = kBodyHeight;
    if (!other->_canvas || !other->_canvas->gameObject()->activeInHierarchy()) {
      // a fallen walker (its label has gone): around its torso, close to the ground
      if (auto* torso = TorsoOf(*other)) base = torso->position() - engine::Vector3::Up() * 0.5f;
      height = 1.0f;
    }
    if (engine::Vector3::Distance(eye, base) > myDistance) continue;
    covers.push_back(BodyBox(*cam, base, height));
  }
  if (shown) {
    // the share of its body's box that no cover holds, on a grid of points
    const Box me = BodyBox(*cam, guy.transform()->position(), kBodyHeight);
    int clear = 0, all = 0;
    for (int i = 0; i < kShareGrid; ++i)
      for (int j = 0; j < kShareGrid; ++j) {
        const engine::Vector2 q{me.x0 + (me.x1 - me.x0) * (i + 0.5f) / kShareGrid,
                                me.y0 + (me.y1 - me.y0) * (j + 0.5f) / kShareGrid};
        bool covered = q.x < 0 || q.x > w || q.y < kBannerBand * unit || q.y > h;
        for (const Box& box : covers) covered = covered || box.Holds(q, 0);
        clear += covered ? 0 : 1;
        ++all;
      }
    *shown = static_cast<float>(clear) / static_cast<float>(all);
  }
  for (float up : {1.15f, 1.6f, 0.8f}) {
    auto p = Project(*cam, guy.transform()->position() + engine::Vector3::Up() * up);
    if (!p) continue;
    if (p->x < margin || p->x > w - margin || p->y < (kBannerBand * unit + margin) || p->y > h - kTopBand * unit)
      continue;
    bool covered = false;
    for (const Box& box : covers) covered = covered || box.Holds(*p, margin);
    if (!covered) return p;
  }
  return std::nullopt;
}

void GodPilot::Touch(engine::InputScript& script, engine::Vector2 at) {
  script.Press(at);
  script.Move({at.x, at.y + kSlide});
  script.Release();
}

void GodPilot::Tick(engine::World& world, engine::InputScript& script) {
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game || game->state() != Brannoc::Game::States::Playing || !script.IsIdle()) return;
  const double now = world.time();
  if (waitingWrite_) {
    if (Writing()) {
      waitingWrite_ = false;
      waitingKill_ = true;
      touchedAt_ = now;
      ++touches_;
      if (last_ && ShownLabel(*last_) && IsGreen(*ShownLabel(*last_))) ++green_;
      return;
    }
    if (now - touchedAt_ < kMissAfter) return;
    // the touch started nothing: try another walker, or this one from elsewhere later
    waitingWrite_ = false;
    if (last_) tried_.insert(last_.get());
    ++misses_;
  }
  if (waitingKill_) {
    const bool gone = !last_ || ShownLabel(*last_) == nullptr;
    if ((Writing() || !gone) && now - touchedAt_ < kKillWait) return;
    waitingKill_ = false;
    tried_.clear();
  }
  if (!WantsMore()) return;
  const bool wantGreen = style_ == Style::WrongFirst ? touches_ > 0 : style_ != Style::WrongHand;
  engine::Camera* cam = MainCamera();
  if (!cam) return;
  const engine::Vector3 eye = cam->transform()->position();
  // the nearest walker seen whole enough that stays clear of the notebook while it dies; failing
  // that, the farthest seen whole; failing that, the one seen best
  Guy* best = nullptr;
  engine::Vector2 bestAt{};
  int bestRank = -1;
  float bestDistance = 0, bestShown = -1;
  for (Guy* guy : Walkers()) {
    const engine::Text* label = ShownLabel(*guy);
    if (!label || IsGreen(*label) != wantGreen || tried_.count(guy)) continue;
    const float d = engine::Vector3::Distance(eye, guy->transform()->position());
    float shown = 0;
    bool clearAhead = false;
    auto at = TouchPoint(*guy, &shown, &clearAhead);
    if (!at) continue;
    const int rank = shown >= kWholeShare ? (clearAhead ? 2 : 1) : 0;
    // seen whole and clear ahead: the nearest; seen whole only: the farthest (the most room
    // above the notebook); else the one seen best
    const bool better = rank != bestRank ? rank > bestRank
                        : rank == 2      ? d < bestDistance
                        : rank == 1      ? d > bestDistance
                                         : shown > bestShown;
    if (!better) continue;
    best = guy;
    bestAt = *at;
    bestRank = rank;
    bestDistance = d;
    bestShown = shown;
  }
  if (!best) {
    if (!tried_.empty()) tried_.clear();  // everything was tried once: look again
    return;
  }
  last_.Reset(best);
  waitingWrite_ = true;
  touchedAt_ = now;
  Touch(script, bestAt);
}

void RegisterGodPilot() {
  RegisterPilot("god", [] { return std::make_unique<GodPilot>(); });
}

}  // namespace bots
