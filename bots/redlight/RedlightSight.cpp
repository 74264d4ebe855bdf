/*
 * Begin finds the watcher and the runner under the current map's object and keeps references to
 * them. The other queries read the watcher's live state on each call, so no answer is carried over
 * between frames. Both signs and the count pass through one visibility test, while the head's turn
 * is read without it. With no watcher found, the signs read as hidden, the count as empty and the
 * head as absent.
 */
#include "bots/redlight/RedlightSight.h"

#include <cmath>
#include <type_traits>

#include "bots/View.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/minigames/redlight/SRPlayer.h"

namespace bots::redlight {

namespace {

// The object a reference of the watcher points at (an object, or a component on one).
template <class T>
const engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
  if (!ref) return nullptr;
  // Chosen at compile time, so a T that is itself an object needs no gameObject() member.
  if constexpr (std::is_base_of_v<engine::GameObject, T>)
    return ref.get();
  else
    return ref->gameObject();
}

// Shown: active, and on the screen (an interface element by its laid-out rectangle, a thing of
// the 3D view by its projected centre).
bool Shown(const engine::GameObject* object) {
  if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(object->transform())) {
    bool ok = false;
    engine::Rect r = engine::UiQuery::ScreenRect(rt, &ok);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Strict comparisons: on a screen 1080 wide, a rectangle starting at x = 1080 is off it, one
    // starting at 1079 may show.
    return ok && r.xMax() > 0 && r.yMax() > 0 && r.xMin() < w && r.yMin() < h;
  }
  return View::IsOnScreen(object);
}

}  // namespace

float HeadTurn(const engine::Quaternion& localRotation) {
  engine::Vector3 f = localRotation * engine::Vector3{0, 0, 1};
  // Both parts near zero would make the angle mere noise; the 0 returned reads as facing the far
  // side.
  if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0;  // looking straight up or down
  float yaw = engine::Mathf::Atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
  // Folds -180 into 180, so directly backwards has a single value.
  return yaw <= -180 ? yaw + 360 : yaw;
}

void WatcherSight::Begin(engine::World& world) {
  (void)world;
  // Cleared before the early return, so without a game or map found() is false instead of
  // reporting the previous watcher.
  watcher_.Reset();
  runner_.Reset();
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  if (!game || !game->map) return;
  engine::GameObject* map = game->map->gameObject();
  watcher_.Reset(map->GetComponentInChildren<Brannoc::SRDemon>(true));
  runner_.Reset(map->GetComponentInChildren<Brannoc::SRPlayer>(true));
}

bool WatcherSight::StopShown() const { return watcher_ && Shown(ObjectOf(watcher_->_stop)); }

bool WatcherSight::GoShown() const { return watcher_ && Shown(ObjectOf(watcher_->_go)); }

std::string WatcherSight::Count() const {
  if (!watcher_ || !watcher_->_tCount || !Shown(watcher_->_tCount->gameObject())) return "";
  return watcher_->_tCount->text;
}

std::optional<float> WatcherSight::Head() const {
  if (!watcher_) return std::nullopt;
  const engine::GameObject* neck = ObjectOf(watcher_->_neck);
  // Nothing rather than 0, since 0 is a real heading.
  if (!neck) return std::nullopt;
  // Local rotation, so a turn of the neck's parents does not count.
  return HeadTurn(neck->transform()->localRotation());
}

}  // namespace bots::redlight
