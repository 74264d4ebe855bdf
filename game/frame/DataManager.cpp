#include "game/frame/DataManager.h"

#include <algorithm>

namespace Brannoc {

int DataManager::GetLevel() { return GetInt(LEVEL, DEFAULT_LEVEL); }
// The counters answer what the store holds after the write: a refused write leaves the old
// value, and that is what the caller gets.
int DataManager::NextLevel() {
  SetInt(LEVEL, GetLevel() + 1);
  return GetLevel();
}
int DataManager::PrevLevel() {
  SetInt(LEVEL, std::max(GetLevel() - 1, 1));
  return GetLevel();
}
int DataManager::GetMiniLevel(const std::string& minigame) { return GetInt(minigame, DEFAULT_LEVEL); }
int DataManager::NextMiniLevel(const std::string& minigame) {
  SetInt(minigame, GetMiniLevel(minigame) + 1);
  return GetMiniLevel(minigame);
}
int DataManager::PrevMiniLevel(const std::string& minigame) {
  SetInt(minigame, std::max(GetMiniLevel(minigame) - 1, 1));
  return GetMiniLevel(minigame);
}
std::string DataManager::GetPseudo() { return GetString(PSEUDO, "Player"); }
void DataManager::SetPseudo(const std::string& pseudo) { SetString(PSEUDO, pseudo); }
int DataManager::GetAvatar() { return GetInt(AVATAR, 0); }
void DataManager::SetAvatar(int avatar) { SetInt(AVATAR, avatar); }
int DataManager::GetProgression() { return GetInt(PROGRESSION, 0); }
void DataManager::SetProgression(int progression) { SetInt(PROGRESSION, progression); }
int DataManager::GetNumCharacter() { return GetInt(NUMCHARACTER, -1); }
void DataManager::SetNumCharacter(int num) { SetInt(NUMCHARACTER, num); }
void DataManager::UnlockNumCharacter(int num) { SetInt(NUMCHARACTER + std::to_string(num), 1); }
bool DataManager::IsUnlockNumCharacter(int num) {
  UnlockNumCharacter(0);
  return GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}
int DataManager::GetKillCount() { return GetInt(KILLCOUNT, 0); }
void DataManager::AddKillCount(int kills) { SetInt(KILLCOUNT, kills + GetKillCount()); }

}  // namespace Brannoc
