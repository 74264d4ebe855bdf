#include "game/frame/ADataManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Brannoc {

using engine::PlayerPrefs::Store;

std::string ADataManager::GetKey(const std::string& key) const { return _prefix + key + std::to_string(_version); }
bool ADataManager::HasKey(const std::string& key) const { return Store().HasKey(GetKey(key)); }
void ADataManager::DeleteKey(const std::string& key) { Store().DeleteKey(GetKey(key)); }
void ADataManager::DeleteAll(bool forceDeletion) {
  if (forceDeletion) Store().DeleteAll();
}
void ADataManager::ForceSave() { Store().Save(); }

int ADataManager::GetInt(const std::string& key, int defaultValue) const {
  return Store().GetInt(GetKey(key), defaultValue);
}
bool ADataManager::SetInt(const std::string& key, int value) { return Store().SetInt(GetKey(key), value); }
bool ADataManager::GetBool(const std::string& key, bool defaultValue) const {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}
bool ADataManager::SetBool(const std::string& key, bool value) { return SetInt(key, value ? 1 : 0); }
float ADataManager::GetFloat(const std::string& key, float defaultValue) const {
  return Store().GetFloat(GetKey(key), defaultValue);
}
bool ADataManager::SetFloat(const std::string& key, float value) { return Store().SetFloat(GetKey(key), value); }
std::string ADataManager::GetString(const std::string& key, const std::string& value) const {
  return Store().GetString(GetKey(key), value);
}
bool ADataManager::SetString(const std::string& key, const std::string& value) {
  return Store().SetString(GetKey(key), value);
}

}  // namespace Brannoc
