/*
 * Maps each piece of progress to a key and to one of two routes in ADataManager: levels and kills
 * use the self-repairing counters, the rest plain reads and writes without a range check. The
 * setters drop the store's success flag, so callers do not learn of a refused write.
 */
#include "game/frame/DataManager.h"

namespace Brannoc {

int DataManager::GetLevel() { return GetCounter(LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL); }
// The counters answer what the store holds after the write: a refused write leaves the old
// value, and that is what the caller gets. At INT_MAX a counter stays there.
int DataManager::NextLevel() { return StepCounter(LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL, 1); }
// At level 1 the step gives 0, which is raised back to 1.
int DataManager::PrevLevel() { return StepCounter(LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL, -1); }
// The mode's name is used as the key directly, so a mode called LEVEL would share the overall
// counter.
int DataManager::GetMiniLevel(const std::string& minigame) {
  return GetCounter(minigame, DEFAULT_LEVEL, DEFAULT_LEVEL);
}
int DataManager::NextMiniLevel(const std::string& minigame) {
  return StepCounter(minigame, DEFAULT_LEVEL, DEFAULT_LEVEL, 1);
}
int DataManager::PrevMiniLevel(const std::string& minigame) {
  return StepCounter(minigame, DEFAULT_LEVEL, DEFAULT_LEVEL, -1);
}
std::string DataManager::GetPseudo() { return GetString(PSEUDO, "Player"); }
void DataManager::SetPseudo(const std::string& pseudo) { SetString(PSEUDO, pseudo); }
int DataManager::GetAvatar() { return GetInt(AVATAR, 0); }
void DataManager::SetAvatar(int avatar) { SetInt(AVATAR, avatar); }
int DataManager::GetProgression() { return GetInt(PROGRESSION, 0); }
void DataManager::SetProgression(int progression) { SetInt(PROGRESSION, progression); }
// -1 stands for no stored choice.
int DataManager::GetNumCharacter() { return GetInt(NUMCHARACTER, -1); }
void DataManager::SetNumCharacter(int num) { SetInt(NUMCHARACTER, num); }
// Character 3 is stored as NUMCHARACTER31, apart from the selected one in NUMCHARACTER1.
void DataManager::UnlockNumCharacter(int num) { SetInt(NUMCHARACTER + std::to_string(num), 1); }
bool DataManager::IsUnlockNumCharacter(int num) {
  // Written on each query, so that character 0 reads as unlocked without an earlier unlock.
  UnlockNumCharacter(0);
  return GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}
int DataManager::GetKillCount() { return GetCounter(KILLCOUNT, 0, 0); }
void DataManager::AddKillCount(int kills) { StepCounter(KILLCOUNT, 0, 0, kills); }

}  // namespace Brannoc
