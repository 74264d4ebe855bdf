/*
 * Turns typed reads and writes into calls on the shared preference store, with the caller's key
 * run through GetKey first. Plain accessors pass the value straight on, and bools travel as ints.
 * Counters take a stricter path: GetCounter inspects the raw stored value and repairs it, and
 * StepCounter builds on that to add, clamp, write and read back.
 */
#include "game/frame/ADataManager.h"

#include <algorithm>
#include <climits>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"

namespace Brannoc {

using engine::PlayerPrefs::Store;

// The version is appended as plain digits with no separator, so key A1 at version 1 and key A at
// version 11 both give A11.
std::string ADataManager::GetKey(const std::string& key) const { return _prefix + key + std::to_string(_version); }
bool ADataManager::HasKey(const std::string& key) const { return Store().HasKey(GetKey(key)); }
void ADataManager::DeleteKey(const std::string& key) { Store().DeleteKey(GetKey(key)); }
// Clears the whole store, including keys under other prefixes and versions; with false it does
// nothing.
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

namespace {
// What a stored value is, for a log line.
std::string Describe(const engine::PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const float* real = std::get_if<float>(&value)) return engine::Str("the float ", *real);
  return engine::Str("the text \"", std::get<std::string>(value), "\"");
}
}  // namespace

int ADataManager::GetCounter(const std::string& key, int defaultValue, int minimum) {
  const std::string stored = GetKey(key);
  const engine::PrefValue* value = Store().Find(stored);
  // An absent key is answered without writing the default.
  if (value == nullptr) return defaultValue;
  const int* number = std::get_if<int>(value);
  if (number != nullptr && *number >= minimum) return *number;
  // With minimum 1, a stored -3 becomes 1, while a stored text becomes the default.
  const int repaired = number != nullptr ? minimum : defaultValue;
  engine::Log::Error(engine::Str("[DataManager] stored ", stored, " holds ", Describe(*value), ", not a count from ",
                                 minimum, "; using ", repaired));
  SetInt(key, repaired);
  return repaired;
}

int ADataManager::StepCounter(const std::string& key, int defaultValue, int minimum, int step) {
  const int current = GetCounter(key, defaultValue, minimum);
  int next = 0;
  // The builtin reports overflow instead of wrapping: INT_MAX plus 1 gives INT_MAX, and a sum
  // below INT_MIN gives INT_MIN, which the next line raises to the minimum.
  if (__builtin_add_overflow(current, step, &next)) next = step > 0 ? INT_MAX : INT_MIN;
  SetInt(key, std::max(next, minimum));
  return GetCounter(key, defaultValue, minimum);
}

}  // namespace Brannoc
