/*
 * Turns drags into aiming and shots. GesturePanDelta turns the launcher and then calls FireSoul,
 * which is held back by a cooldown that OnUpdate runs down. A shot copies the soul template at
 * tLaunch, asks Aim for a point in the world and sends the copy's body towards it.
 */
#include "game/minigames/souls/SoulLauncher.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/PanController.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulsSound.h"

namespace Brannoc::SoulsGame {

void SoulLauncher::OnStart() {
  if (Game* g = game())
    if (auto* pan = g->GetComponent<PanController>()) pan->Reset();
}

void SoulLauncher::OnUpdate() {
  // Runs down in any game state, unlike the firing itself.
  if (_fireCooldown > 0) _fireCooldown -= engine::Time::deltaTime();
}

// With limits -40 and 40, an input of -5 becomes 355 and stays, 300 is raised to 320 (that is,
// -40), and 50 is cut to 40.
float SoulLauncher::ClampAngle(float angle, float from, float to) {
  if (angle < 0) angle += 360.0f;
  if (angle > 180.0f) return std::max(angle, from + 360.0f);
  return std::min(angle, to);
}

void SoulLauncher::GesturePanDelta(float x, float y) {
  Game* g = game();
  if (!g || g->state() != Game::States::Playing) return;
  Movable::GesturePanDelta(x, y);
  engine::Transform* t = transform();
  const engine::Vector3 e = t->localEulerAngles();
  const float scale = ScreenScaleH();
  // Angles read back lie in [0, 360), so the subtraction can go below zero: from 5 with y = 100
  // and scale 1 it gives -5, which ClampAngle takes as 355. A positive y lowers the pitch value.
  const float pitch = ClampAngle(e.x - TURN_PER_UNIT * y / scale, -PITCH_LIMIT, PITCH_LIMIT);
  const float yaw = e.y + TURN_PER_UNIT * x / scale;
  t->set_localEulerAngles({pitch, yaw, e.z});
  // Comes last so that the shot leaves with this turn already applied.
  FireSoul();
}

engine::Vector3 SoulLauncher::Aim() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    if (!_warnedCamera) engine::Log::Warning("SoulLauncher: no main camera; aiming straight ahead of the launcher");
    _warnedCamera = true;
    // Without a camera the aim starts at tLaunch, or at the launcher itself when that is unset
    // too.
    engine::Transform* from = tLaunch ? tLaunch.get() : transform();
    return from->position() + from->forward() * MISS_DISTANCE;
  }
  // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the centre at any resolution.
  const engine::Ray ray = cam->ViewportPointToRay(engine::Vector2{0.5f, 0.5f});
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, engine::Layers::GetMask({"Projectile"})))
    return hit.point;
  return ray.GetPoint(MISS_DISTANCE);
}

void SoulLauncher::FireSoul() {
  if (_fireCooldown > 0) return;
  Game* g = game();
  if (!soul || !tLaunch || !g || !g->map) {
    if (!_warnedSoul)
      engine::Log::Warning(std::string("SoulLauncher: cannot fire (") +
                           (!soul      ? "no soul template"
                            : !tLaunch ? "no tLaunch"
                                       : "no current map") +
                           ")");
    _warnedSoul = true;
    return;
  }
  const engine::Vector3 from = tLaunch->position();
  engine::GameObject* copy = engine::Instantiate(soul, from, tLaunch->rotation(), g->map->gameObject());
  if (!copy) return;
  PlaySoulsEffect("PopGhost", 1.0f);
  // Taken from the muzzle to the aimed point rather than along the camera's ray, so a shot heads
  // for what is under the centre of the view even when the muzzle sits off to one side.
  const engine::Vector3 dir = (Aim() - from).Normalized();
  engine::Rigidbody* rb = nullptr;
  // The body the Soul reports is preferred; any body in the copy will do when there is none.
  if (Soul* s = copy->GetComponentInChildren<Soul>(true)) rb = s->body();
  if (!rb) rb = copy->GetComponentInChildren<engine::Rigidbody>(true);
  // VelocityChange ignores mass, so launchForce is the speed gained whatever the body weighs.
  if (rb)
    rb->AddForce(dir * launchForce, engine::ForceMode::VelocityChange);
  else if (!_warnedSoul) {
    engine::Log::Warning("SoulLauncher: the soul template has no physics body; souls do not fly");
    _warnedSoul = true;
  }
  // Reached only once a copy exists; a failed attempt starts no cooldown, and the next drag update
  // tries again.
  _fireCooldown = fireRate;
}

}  // namespace Brannoc::SoulsGame
