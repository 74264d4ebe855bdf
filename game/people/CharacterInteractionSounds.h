#pragma once
// CharacterInteractionSounds: the voice, impact and footstep sounds of a figure, called by
// events placed in its animation clips (so it sits on the animator's object). Every sound goes
// through the services' sound manager with an empty key; numbered clips draw their number
// uniformly (inclusive) and pitches uniformly from the given range.
//
// - Start: `_isMan` is copied from CharacterInteraction::isMan on the same object, then from a
//   figure on the same object that owns its voice (IVoiceOwner, e.g. the god game's walker) when
//   there is one; the latter wins.
// - VoiceWorried plays only on its first call for this figure.
#include "game/frame/BNBehaviour.h"

namespace Brannoc::GodGame {

class CharacterInteractionSounds : public BNBehaviour {
 public:
  bool _isMan = true;
  bool _isWorried = false;

  void WringNeckSound();
  void HeartbeatSound();
  void ShockSound();
  void StrangledSound();
  void VoiceDeath();
  void VoiceWorried();
  void HitSound();
  void Footstep1();
  void Footstep2();

 protected:
  void OnStart() override;
};

}  // namespace Brannoc::GodGame
