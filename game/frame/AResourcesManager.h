#pragma once
// AResourcesManager: loading assets from the game's resources by path (one asset, a whole
// folder, a numbered series, a JSON text), with deferred unloading (carried out on the
// component's next frame; any number of requests within one frame cause one unload) and a
// diagnostic log switched by the resource-load category of the services configuration.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AResourcesManager : public BNBehaviour {
 public:
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  // Every asset of type T in the folder, by asset name; when two share a name the later wins.
  template <class T>
  std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path, const std::string& typeName) {
    std::map<std::string, std::shared_ptr<T>> out;
    auto all = engine::Resources::LoadAll<T>(path);
    for (auto& a : all) out[a->name()] = a;
    DebugLog(engine::Str("[", path, "] : ", all.size(), " ", typeName, " load !"));
    return out;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int startIndex, const std::string& typeName) {
    auto all = engine::Resources::LoadIterator<T>(path, startIndex);
    DebugLog(engine::Str("[", path, "] : ", all.size(), " ", typeName, " load !"));
    return all;
  }
  // The text asset `file` decoded as JSON into T; none (and a log line) when there is no asset.
  template <class T>
  std::optional<T> LoadJson(const std::string& file) {
    auto text = engine::Resources::Load<engine::TextAsset>(file);
    if (!text) {
      DebugLog("[JSON]: " + file + " not found !");
      return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded()) {
      engine::Log::Error("[JSON]: " + file + " is not valid JSON");
      return std::nullopt;
    }
    try {
      return j.get<T>();
    } catch (const std::exception& e) {
      engine::Log::Error(engine::Str("[JSON]: ", file, " does not decode: ", e.what()));
      return std::nullopt;
    }
  }
  void UnloadUnusedAssets() { _needUnload = true; }
  // How many unloads this loader has carried out.
  int unloadsDone() const { return _unloadsDone; }

 protected:
  void OnUpdate() override;
  void DebugLog(const std::string& message) const;

  bool _needUnload = false;
  int _unloadsDone = 0;
};

}  // namespace Brannoc
