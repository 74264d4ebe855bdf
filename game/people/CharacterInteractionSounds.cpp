#include "game/people/CharacterInteractionSounds.h"

#include "engine/assets/Reflection.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc::GodGame {

namespace {

std::string Numbered(const char* base, int first, int last) {
  return engine::Str(base, engine::Random::RangeInt(first, last + 1));
}

float Pitch(float lo, float hi) { return engine::Random::Range(lo, hi); }

// Reads the bool "isMan" of the god game's walker on `go` through the type registry, so this
// module needs no compile-time link to that game. False when there is none.
bool WalkerIsMan(engine::GameObject* go, bool& isMan) {
  auto& reg = engine::TypeRegistry::Instance();
  for (int i = 0; i < go->componentCount(); ++i) {
    engine::Component* c = go->GetComponentAt(i);
    if (!c->IsAlive() || c->TypeName() != "Guy") continue;
    const engine::TypeInfo* info = reg.FindFor(c);
    const engine::FieldInfo* f = info ? info->FindField("isMan") : nullptr;
    void* self = info && info->fromComponent ? info->fromComponent(c) : nullptr;
    if (!f || !self) return false;
    engine::WriteContext ctx;
    engine::Json v = f->write(self, ctx);
    if (!v.is_boolean()) return false;
    isMan = v.get<bool>();
    return true;
  }
  return false;
}

}  // namespace

void CharacterInteractionSounds::OnStart() {
  if (auto* ci = GetComponent<CharacterInteraction>()) _isMan = ci->isMan;
  bool walker = false;
  if (WalkerIsMan(gameObject(), walker)) _isMan = walker;
}

void CharacterInteractionSounds::VoiceDeath() {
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
  _isWorried = true;
  std::string clip = _isMan ? Numbered("ManWorried", 1, 3) : Numbered("WomanWorried", 1, 3);
  PlayNotebookEffect(clip, 1.0f, Pitch(0.8f, 1.2f), 0.03f);
}

void CharacterInteractionSounds::Footstep1() { PlayNotebookEffect("Foot1", 0.5f, Pitch(0.8f, 1.2f), 0.03f); }

void CharacterInteractionSounds::Footstep2() { PlayNotebookEffect("Foot2", 0.25f, Pitch(0.3f, 1.2f), 0.03f); }

}  // namespace Brannoc::GodGame
