#pragma once
// ADataManager: typed access to the preference store under the stored-key rule
// prefix + key + version (DataManager: "" and 1, so LEVEL is stored as LEVEL1).
// Bools are stored as int 1 / 0 and read as true exactly when the stored int is 1.
// Reads never fail (an absent key yields the default); a write the store refuses returns false,
// logs, and stores nothing.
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
  int _version = 1;
  std::string _prefix;
};

}  // namespace Brannoc
