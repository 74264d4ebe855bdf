#include "game/minigames/redlight/SRPlayer.h"

namespace Brannoc {

void SRPlayer::OnCreate() { Movable::OnCreate(); }
void SRPlayer::OnStart() {}
void SRPlayer::OnFixedUpdate() {}
void SRPlayer::OnTriggerEnter(engine::Collider*) {}
void SRPlayer::OnDestroy() { Movable::OnDestroy(); }
void SRPlayer::Die() {}
void SRPlayer::CheckIfFalling() {}
void SRPlayer::OnJoystickUpdated(engine::Vector2, Joystick::e_Action) {}
void SRPlayer::GesturePanDown() {}
void SRPlayer::GesturePanUp() {}

}  // namespace Brannoc
