#include "game/minigames/runner/PickUp.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"

namespace Brannoc {

void PickUp::OnCreate() {
  BNBehaviour::OnCreate();
  engine::Tweens::LocalRotate(transform(), {0, 90, 0}, 1.5f)
      .SetEase(engine::Ease::Linear)
      .SetDelay(engine::Random::Range(0.0f, 1.0f))
      .SetLoops(-1, engine::LoopType::Incremental);
}

engine::Color PickUp::BurstColor(float points) {
  return points >= 0 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1);
}

void PickUp::ChangeFxColor(engine::ParticleSystem* p, const engine::Color& c) {
  if (!p) return;
  for (engine::ParticleSystem* ps : p->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->main.startColor = c;
}

// The burst goes under the map that is current when the pickup goes. A pickup destroyed together
// with its map (the return to Home) leaves none: that map has already left the scene.
void PickUp::OnDestroy() {
  BNBehaviour::OnDestroy();
  if (isQuitting || !_fxPickup) return;
  Game* g = game();
  if (!g || !g->map) return;
  engine::GameObject* mapObject = g->map->gameObject();
  engine::GameObject* top = mapObject;
  while (top->transform()->parent()) top = top->transform()->parent()->gameObject();
  bool inScene = false;
  for (engine::GameObject* root : world()->RootObjects()) inScene = inScene || root == top;
  if (!inScene) return;
  engine::GameObject* fx = engine::Instantiate(_fxPickup, transform()->position() + engine::Vector3::Up(),
                                               engine::Quaternion::Identity(), mapObject);
  if (fx) ChangeFxColor(fx->GetComponentInChildren<engine::ParticleSystem>(true), BurstColor(points));
}

}  // namespace Brannoc
