#pragma once
// ADataManager: typed access to the preference store under the stored-key rule
// prefix + key + version (DataManager: "" and 1, so LEVEL is stored as LEVEL1).
// Bools are stored as int 1 / 0 and read as true exactly when the stored int is 1.
// Reads never fail (an absent key yields the default); a write the store refuses returns false,
// logs, and stores nothing.
// Counters (levels, kills, the services' counts) go through GetCounter / StepCounter: a stored
// value of another type or below the counter's minimum is logged and replaced by the nearest valid
// value, and steps saturate at the int limits instead of wrapping.
#include <nlohmann/json.hpp>
#include <string>

#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ADataManager : public BNBehaviour {
 public:
  ADataManager(std::string prefix = "", int version = 1) : _version(version), _prefix(std::move(prefix)) {}

  std::string GetKey(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll(bool forceDeletion);
  void ForceSave();

  int GetInt(const std::string& key, int defaultValue) const;
  bool SetInt(const std::string& key, int value);
  bool GetBool(const std::string& key, bool defaultValue) const;
  bool SetBool(const std::string& key, bool value);
  float GetFloat(const std::string& key, float defaultValue) const;
  bool SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& value) const;
  bool SetString(const std::string& key, const std::string& value);

  // JSON objects stored as text. A stored text that is not valid JSON for T reads as the
  // default text `value` decoded (logged).
  template <class T>
  T GetObject(const std::string& key, const std::string& value) const {
    std::string text = GetString(key, value);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      engine::Log::Error(engine::Str("[DataManager] stored object ", GetKey(key), " is not JSON; using the default"));
      j = nlohmann::json::parse(value, nullptr, false);
    }
    T out{};
    try {
      if (!j.is_discarded()) out = j.get<T>();
    } catch (const std::exception& e) {
      engine::Log::Error(engine::Str("[DataManager] stored object ", GetKey(key), " does not decode: ", e.what()));
    }
    return out;
  }
  template <class T>
  bool SetObject(const std::string& key, const T& value) {
    return SetString(key, nlohmann::json(value).dump());
  }

 protected:
  // The counter under `key` (`defaultValue` when absent). A stored value that is not an int, or is
  // below `minimum`, is logged, stored as the nearest valid value (the default for another type,
  // `minimum` below it) and answered as that.
  int GetCounter(const std::string& key, int defaultValue, int minimum);
  // Stores GetCounter(...) + step, saturated at INT_MAX and at `minimum`, and answers what the
  // store then holds (the old value when it refuses the write).
  int StepCounter(const std::string& key, int defaultValue, int minimum, int step);

  int _version = 1;
  std::string _prefix;
};

}  // namespace Brannoc
