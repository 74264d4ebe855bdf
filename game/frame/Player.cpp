/*
 * Turns drags into look-around, taps into interactions, and the bearings of living characters into
 * left or right indicators. OnStart connects all of it: a state listener that enables the
 * character, a handler on the tap gesture, and the repeated target check. A drag's vertical part
 * pitches the character's virtual camera, while its horizontal part turns the character itself.
 * The tap gesture is static and shared between players, so each instance attaches its own handler
 * and ClearTap takes that one off again.
 */
#include "game/frame/Player.h"

#include <cmath>

#include "engine/input/Gestures.h"
#include "engine/render/VirtualCamera.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/PanController.h"
#include "game/people/Character.h"
#include "game/people/CharacterInteraction.h"

namespace Brannoc {

void Player::OnStart() {
  if (GAME)
    if (auto* pc = GAME->GetComponent<PanController>()) pc->Reset();
  character.Reset(gameObject()->GetComponentInChildren<Character>());
  if (GAME)
    GAME->onStateChange.Add(
        [this](Game::States s) {
          if (!character) return;
          if (s == Game::States::Home)
            character->set_enabled(false);
          else if (s == Game::States::Playing)
            character->set_enabled(true);
        },
        this);
  // The gesture is created only when there is none or it is no longer registered; otherwise the
  // new player reuses it and just adds its handler below.
  if (!addGesture || !tap || !tap->registered()) {
    addGesture = true;
    tap = std::make_shared<engine::TapGesture>();
    tap->allowSimultaneous = true;
    if (engine::Gestures* g = engine::Gestures::Current()) g->Add(tap);
  }
  // The id is kept because ClearTap needs it to remove exactly this handler from the shared
  // gesture.
  _tapListener = tap->stateUpdated.Add([this](engine::TapGesture& t) { OnTap(t); }, this);
  _tapAttached = true;
  InvokeRepeating("CheckTargets", 0.5f, 0.5f);
  HideIndicators();
}

void Player::ClearTap() {
  if (_tapAttached && tap) tap->stateUpdated.Remove(_tapListener);
  _tapAttached = false;
}

void Player::GesturePanDown() { _panDown = true; }

void Player::GesturePanUp() {
  // Lifting the finger also stops the character, whether or not the game is still Playing.
  if (character) character->StopMoving();
  _panDown = false;
}

void Player::GesturePanDelta(float x, float y) {
  if (!GAME || GAME->state() != Game::States::Playing || !_panDown || !IsControllable || !character) return;
  if (engine::VirtualCamera* vc = character->VirtualCamera()) {
    engine::Transform* t = vc->transform();
    engine::Vector3 e = t->localEulerAngles();
    float p = e.x - PAN_SENSITIVITY * y;
    // Euler angles may come back as 0 to 360, so a small upward pitch must be made negative before
    // the limit test: 355 with y = 100 gives 351, which becomes -9 and passes.
    if (p > 180) p -= 360;
    // A step that would reach 30 degrees either way is dropped whole, so the pitch stays where it
    // was; the turn below still happens.
    if (std::fabs(p) < 30) t->set_localEulerAngles({p, e.y, e.z});
  }
  engine::Transform* ct = character->transform();
  engine::Vector3 ce = ct->localEulerAngles();
  ct->set_localEulerAngles({ce.x, ce.y + PAN_SENSITIVITY * x, ce.z});
}

void Player::OnTap(engine::TapGesture& t) {
  if (!GAME || GAME->state() != Game::States::Playing) return;
  if (t.state() == engine::GestureState::Ended && IsControllable && character) character->Interact(t.focus());
}

void Player::HideIndicators() {
  if (rightTargetIndicator) rightTargetIndicator->SetActive(false);
  if (leftTargetIndicator) leftTargetIndicator->SetActive(false);
}

void Player::CheckTargets() {
  if (!GAME || GAME->state() != Game::States::Playing || !GAME->map || GAME->map->Characters.empty() || !character) {
    HideIndicators();
    return;
  }
  engine::Transform* self = character->transform();
  bool found = false, right = false;
  for (auto& c : GAME->map->Characters) {
    if (!c || c->IsDead()) continue;
    engine::Vector3 dir = (c->transform()->position() - self->position()).Normalized();
    // positive when the target lies to the left, negative to the right
    float a = -engine::Vector3::SignedAngle(self->forward(), dir, engine::Vector3::Up());
    // One living character within 15 degrees of straight ahead is enough: both indicators go off
    // and the rest of the list is not looked at.
    if (std::fabs(a) < 15) {
      HideIndicators();
      return;
    }
    // Each further living character overwrites the side, so the last one in the list decides which
    // indicator shows.
    right = a < 0;
    found = true;
  }
  if (!found) {
    HideIndicators();
    return;
  }
  if (rightTargetIndicator) rightTargetIndicator->SetActive(right);
  if (leftTargetIndicator) leftTargetIndicator->SetActive(!right);
}

}  // namespace Brannoc
