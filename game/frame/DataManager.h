#pragma once
// DataManager: the game's progress store (prefix "", version 1): the overall level, one level
// counter per mode (keyed by the mode's name), the player's name, avatar, progression,
// selected and unlocked characters, and the lifetime kill count.
// Next/Prev of a counter return the value the store holds afterwards: when the store refuses the
// write (its quota is full), the counter keeps its old value and that value is returned.
// The level counters are at least 1 and the kill count at least 0: a stored value below that or
// of another type (text, float) is logged and replaced by 1 (0); counters stop at INT_MAX.
#include "game/frame/ADataManager.h"

namespace Brannoc {

class DataManager : public ADataManager {
 public:
  static inline const std::string PSEUDO = "PSEUDO";
  static inline const std::string LEVEL = "LEVEL";
  static inline const std::string NUMCHARACTER = "NUMCHARACTER";
  static inline const std::string KILLCOUNT = "KILLCOUNT";
  static inline const std::string AVATAR = "AVATAR";
  static inline const std::string PROGRESSION = "PROGRESSION";
  static constexpr int DEFAULT_LEVEL = 1;

  DataManager() : ADataManager("", 1) {}

  int GetLevel();
  int NextLevel();
  int PrevLevel();
  int GetMiniLevel(const std::string& minigame);
  int NextMiniLevel(const std::string& minigame);
  int PrevMiniLevel(const std::string& minigame);
  std::string GetPseudo();
  void SetPseudo(const std::string& pseudo);
  int GetAvatar();
  void SetAvatar(int avatar);
  int GetProgression();
  void SetProgression(int progression);
  int GetNumCharacter();
  void SetNumCharacter(int num);
  void UnlockNumCharacter(int num);
  bool IsUnlockNumCharacter(int num);
  int GetKillCount();
  void AddKillCount(int kills);
};

}  // namespace Brannoc
