/*
 * Plays a person's death effects by name: creation copies the authored list into a map, and
 * playing looks the name up there. Changes to `_fxs` after creation therefore have no effect on
 * what plays.
 */
#include "game/people/CharacterFxs.h"

#include "engine/render/ParticleSystem.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

const char* FXNameName(CharacterFxs::FXName n) {
  switch (n) {
    case CharacterFxs::FXName::Poison:
      return "Poison";
    case CharacterFxs::FXName::Paf:
      return "Paf";
    case CharacterFxs::FXName::HeartAttack:
      return "HeartAttack";
    case CharacterFxs::FXName::Strangle:
      return "Strangle";
    case CharacterFxs::FXName::NeckSnap:
      return "NeckSnap";
    case CharacterFxs::FXName::None:
      return "None";
  }
  // Reached when an integer outside the enum was cast to FXName.
  return "?";
}

void CharacterFxs::OnCreate() {
  BNBehaviour::OnCreate();
  _fxDic.clear();
  for (const FX& fx : _fxs) {
    if (_fxDic.count(fx.fxName)) {
      engine::Log::Warning(engine::Str(gameObject()->Path(), ": CharacterFxs lists ", FXNameName(fx.fxName),
                                       " twice; the first entry is kept"));
      continue;
    }
    _fxDic.emplace(fx.fxName, fx);
  }
}

// The pointer leads into the map, so it holds until OnCreate clears the index.
const CharacterFxs::FX* CharacterFxs::Find(FXName fxName) const {
  auto it = _fxDic.find(fxName);
  return it == _fxDic.end() ? nullptr : &it->second;
}

void CharacterFxs::PlayFX(FXName fxName) {
  if (fxName == FXName::None) return;
  const FX* fx = Find(fxName);
  if (!fx) return;
  if (engine::GameObject* o = fx->fxObject.get()) {
    if (!o->activeSelf()) o->SetActive(true);
    if (auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play(true);
  }
  // Outside the object test, so an entry whose particle object is missing or destroyed still
  // sounds.
  if (!fx->sound.empty()) PlayNotebookEffect(fx->sound, 1.0f, 0.03f);
}

}  // namespace Brannoc
