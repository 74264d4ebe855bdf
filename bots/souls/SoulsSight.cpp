/*
 * Turns the live scene into records of what a player at the launcher could see. Begin comes first,
 * once the map exists: it collects the demons, switches and side indicators. Look then refreshes
 * those records in place, projecting each aim point onto the screen, testing the line of sight to
 * it and reading bars and colours. Some values carry over between looks (last distance, first
 * colour, spent marks), so a result depends on the looks before it.
 */
#include "bots/souls/SoulsSight.h"

#include <algorithm>
#include <cmath>

#include "bots/View.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/FillBar.h"
#include "game/minigames/souls/MenuSoulGame.h"
#include "game/minigames/souls/PressButton.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "game/minigames/souls/SoulTrigger.h"

namespace bots::souls {

namespace {

using Brannoc::FillBar;
using Brannoc::PressButton;
using Brannoc::SoulTrigger;
using Brannoc::SoulsGame::Demon;
using Brannoc::SoulsGame::MenuSoulGame;
using Brannoc::SoulsGame::Soul;
using Brannoc::SoulsGame::SoulLauncher;

// The middle of a collider in the world.
engine::Vector3 Middle(const engine::Collider& c) {
  // The centre is given in the collider's own space, so the object's position, rotation and scale
  // have to be applied to it.
  const engine::Transform* t = c.gameObject()->transform();
  return t->TransformPoint(c.center());
}

// What an image shows: shown when it is drawn at all.
bool Shown(const engine::Image* image) { return image && image->isActiveAndEnabled(); }

// The catch volume of a demon: its first enabled sphere trigger.
engine::SphereCollider* CatchVolume(engine::GameObject* demon) {
  for (engine::SphereCollider* s : demon->GetComponentsInChildren<engine::SphereCollider>())
    if (s->isTrigger()) return s;
  // Null makes Look aim at the demon's own position instead.
  return nullptr;
}

// A point without a projection counts as off screen; the edges count as on it, so x equal to the
// width passes.
bool OnScreen(const engine::Vector3& p) {
  auto s = View::ScreenPoint(p);
  return s && s->x >= 0 && s->y >= 0 && s->x <= static_cast<float>(engine::Screen::width()) &&
         s->y <= static_cast<float>(engine::Screen::height());
}

// The colour a switch shows: that of the first drawn renderer of its cap (a button's), else under it.
std::optional<engine::Color> ShownColour(engine::GameObject* o) {
  if (auto* button = o->GetComponent<PressButton>(); button && button->topButton) o = button->topButton.get();
  for (engine::MeshRenderer* r : o->GetComponentsInChildren<engine::MeshRenderer>()) {
    // Hidden renderers and those without a material are passed over, as they show no colour.
    auto m = r->sharedMaterial();
    if (r->isActiveAndEnabled() && m) return m->color;
  }
  // No colour is no evidence: Look then leaves the switch as it was.
  return std::nullopt;
}

// Whether `o` is `root` or lies under it.
bool Under(const engine::GameObject* o, const engine::GameObject* root) {
  for (const engine::Transform* t = o->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The channel differences are summed and alpha is ignored: 0.005 off in all three gives 0.015, the
// same colour, while 0.03 in one channel alone is another.
bool SameColour(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}

}  // namespace

bool SoulsSight::ClearView(const engine::Vector3& point, const engine::GameObject* target) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 from = cam->transform()->position();
  engine::Vector3 d = point - from;
  float dist = d.Length();
  // A point at the camera itself leaves no direction to cast along.
  if (dist < 1e-3f) return true;
  // All hits are needed, not just the nearest, since a wall may stand behind a soul that is let
  // through. Triggers are ignored, or catch volumes would block the view.
  for (const engine::RaycastHit& h :
       engine::Physics::RaycastAll(from, d, dist, engine::Layers::kAll, engine::QueryTriggers::Ignore)) {
    engine::GameObject* o = h.gameObject.get();
    if (!o) continue;
    // The target's own colliders lie around the aim point and must not hide it; a null target
    // skips this test.
    if (target && Under(o, target)) continue;
    if (o->GetComponentInParent<Demon>() || o->GetComponentInParent<Soul>() || o->GetComponentInParent<SoulLauncher>())
      continue;
    return false;
  }
  return true;
}

void SoulsSight::Begin(engine::World& world) {
  (void)world;
  demons_.clear();
  switches_.clear();
  left_.Reset();
  right_.Reset();
  indicator_ = 0;
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game || !game->map) return;
  engine::GameObject* map = game->map->gameObject();
  // Inactive demons are collected too, so one that is activated later already has its record.
  for (Demon* d : map->GetComponentsInChildren<Demon>(true)) {
    DemonView v;
    v.object.Reset(d->gameObject());
    demons_.push_back(v);
  }
  for (SoulTrigger* s : map->GetComponentsInChildren<SoulTrigger>(true)) {
    SwitchView v;
    v.object.Reset(s->gameObject());
    switches_.push_back(v);
  }
  if (auto* menu = map->GetComponentInChildren<MenuSoulGame>(true)) {
    left_ = menu->leftTargetIndicator;
    right_ = menu->rightTargetIndicator;
  }
}

void SoulsSight::Look(engine::World& world) {
  const double now = world.time();
  engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 eye = cam ? cam->transform()->position() : engine::Vector3{};
  for (DemonView& v : demons_) {
    engine::GameObject* o = v.object.get();
    v.onScreen = v.clear = false;
    if (!o || !o->activeInHierarchy()) {
      v.fed = true;  // gone from the level: nothing to feed
      continue;
    }
    engine::SphereCollider* volume = CatchVolume(o);
    v.aim = volume ? Middle(*volume) : o->transform()->position();
    auto* demon = o->GetComponent<Demon>();
    FillBar* bar = demon ? demon->fillBar.get() : nullptr;
    // Without a bar or its fill image, hunger keeps its last value, which starts at 1.
    if (bar) {
      if (bar->iFill) v.hunger = bar->iFill->fillAmount();
      v.fed = Shown(bar->iComplete.get()) || v.hunger <= 0.001f;
    }
    v.distance = engine::Vector3::Distance(eye, v.aim);
    v.onScreen = OnScreen(v.aim);
    v.clear = v.onScreen && ClearView(v.aim, o);
    // Changed only while on screen, so it still tells what was last seen after the view turns
    // away.
    if (v.onScreen) v.seenBlocked = !v.clear;
    if (v.onScreen) {
      // The first sighting only stores a distance, and two looks at the same instant are not
      // divided by zero. Coming from 10 to 9.5 units in half a second is a rate of 1; closing
      // moves 30% of the way to it, from 0 to 0.3, then to 0.51 if the rate holds.
      if (v.lastSeen >= 0 && now > v.lastSeen) {
        float rate = static_cast<float>((v.lastDistance - v.distance) / (now - v.lastSeen));
        v.closing += (rate - v.closing) * 0.3f;
      }
      v.lastDistance = v.distance;
      v.lastSeen = now;
    }
  }
  // the souls now in the level
  souls_.clear();
  if (Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get(); game && game->map)
    for (Soul* s : game->map->gameObject()->GetComponentsInChildren<Soul>()) souls_.emplace_back(s->gameObject());
  for (SwitchView& v : switches_) {
    engine::GameObject* o = v.object.get();
    v.onScreen = v.clear = false;
    if (!o || !o->activeInHierarchy()) {
      v.spent = true;
      continue;
    }
    engine::Collider* c = o->GetComponentInChildren<engine::Collider>();
    v.aim = c ? Middle(*c) : o->transform()->position();
    v.onScreen = OnScreen(v.aim);
    v.clear = v.onScreen && ClearView(v.aim, o);
    std::optional<engine::Color> colour = ShownColour(o);
    // The first colour read stays the reference. One differing reading marks the switch for good,
    // even if the colour later turns back.
    if (!v.colour)
      v.colour = colour;
    else if (colour && !SameColour(*colour, *v.colour))
      v.spent = v.pressed = true;
  }
  const bool l = left_ && left_->activeInHierarchy(), r = right_ && right_->activeInHierarchy();
  // Both lit says as little as neither, so each gives 0.
  indicator_ = l == r ? 0 : l ? -1 : 1;
}

}  // namespace bots::souls
