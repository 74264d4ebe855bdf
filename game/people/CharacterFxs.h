#pragma once
// CharacterFxs: the death effects of a person, one entry per effect name. Each entry names a
// particle object under the person (played in place, never copied) and an optional sound.
//
// - At creation the entries are indexed by name; a name authored twice keeps its first entry
//   (logged as a content fault).
// - PlayFX(None) does nothing; a name without an entry plays nothing. Otherwise every particle
//   system on the entry's object and below it plays (an inactive effect object is activated
//   first), then the entry's sound, if any, at volume 1, empty key, delta 0.03.
#include <map>
#include <string>
#include <vector>

#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class CharacterFxs : public BNBehaviour {
 public:
  enum class FXName : int32_t { Poison = 0, Paf = 1, HeartAttack = 2, Strangle = 3, NeckSnap = 4, None = 5 };

  struct FX {
    FXName fxName = FXName::None;
    engine::Ref<engine::GameObject> fxObject;
    std::string sound;
  };

  std::vector<FX> _fxs;

  void PlayFX(FXName fxName);
  // The indexed entry for a name, or nullptr.
  const FX* Find(FXName fxName) const;

 protected:
  void OnCreate() override;

 private:
  std::map<FXName, FX> _fxDic;
};

const char* FXNameName(CharacterFxs::FXName n);

}  // namespace Brannoc
