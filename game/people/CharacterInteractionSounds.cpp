/*
 * Turns animation events into sound effects, with random clip numbers and pitches so that repeats
 * differ. The voice is settled once at start, and the impact events layer a death voice over their
 * own sound by calling VoiceDeath.
 */
#include "game/people/CharacterInteractionSounds.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/IVoiceOwner.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc::GodGame {

namespace {

std::string Numbered(const char* base, int first, int last) {
  // RangeInt excludes its upper bound, hence the + 1: ("Hit", 1, 3) draws from 1 up to but not
  // including 4, giving Hit1, Hit2 or Hit3.
  return engine::Str(base, engine::Random::RangeInt(first, last + 1));
}

float Pitch(float lo, float hi) { return engine::Random::Range(lo, hi); }

}  // namespace

void CharacterInteractionSounds::OnStart() {
  if (auto* ci = GetComponent<CharacterInteraction>()) _isMan = ci->isMan;
  if (auto* figure = GetComponent<IVoiceOwner>()) _isMan = figure->IsMan();
}

void CharacterInteractionSounds::VoiceDeath() {
  // The ranges differ because the clip sets do: six numbers for men, four for women.
  std::string clip = _isMan ? Numbered("ManDeath", 1, 6) : Numbered("WomanDeath", 1, 4);
  PlayNotebookEffect(clip, 1.0f, Pitch(0.8f, 1.2f), 0.03f);
}

void CharacterInteractionSounds::WringNeckSound() {
  PlayNotebookEffect("Crack", 1.0f, 0.03f);
  VoiceDeath();
}

void CharacterInteractionSounds::HeartbeatSound() {
  PlayNotebookEffect("Heartbeat", 1.0f, 0.0f);
  VoiceDeath();
}

void CharacterInteractionSounds::ShockSound() {
  HitSound();
  VoiceDeath();
}

void CharacterInteractionSounds::StrangledSound() { VoiceDeath(); }

void CharacterInteractionSounds::HitSound() {
  PlayNotebookEffect(Numbered("Hit", 1, 3), 1.0f, Pitch(0.8f, 1.2f), 0.03f);
}

void CharacterInteractionSounds::VoiceWorried() {
  if (_isWorried) return;
  // Nothing in this class clears the flag, so an animation that loops over the event speaks once.
  _isWorried = true;
  std::string clip = _isMan ? Numbered("ManWorried", 1, 3) : Numbered("WomanWorried", 1, 3);
  PlayNotebookEffect(clip, 1.0f, Pitch(0.8f, 1.2f), 0.03f);
}

void CharacterInteractionSounds::Footstep1() { PlayNotebookEffect("Foot1", 0.5f, Pitch(0.8f, 1.2f), 0.03f); }

void CharacterInteractionSounds::Footstep2() { PlayNotebookEffect("Foot2", 0.25f, Pitch(0.3f, 1.2f), 0.03f); }

}  // namespace Brannoc::GodGame
