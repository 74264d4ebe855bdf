/*
 * Turns JSON under the content folder into objects in a world, and fills the layer and tag tables.
 * Loading has two stages: the text is parsed into ObjectDesc values, then BuildObjects makes
 * detached roots from them, and the world is touched once both have succeeded. Validation runs the
 * same two stages and drops the result. Errors are reported under the path relative to the content
 * folder, while the return value just tells the caller that something was wrong.
 */
#include "engine/assets/Scene.h"

#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
bool parseScene(const std::string& name, std::vector<ObjectDesc>& descs) {
  std::string rel = name + ".json";
  std::string file = (fs::path(Resources::ContentDir()) / rel).string();
  bool ok = false;
  std::string text = Resources::ReadTextFile(file, &ok);
  if (!ok) {
    ContentErrors::Report(rel, "", "", "scene file not found");
    return false;
  }
  Json j;
  if (!ParseContentJson(text, rel, j)) return false;
  if (!j.is_object()) {
    ContentErrors::Report(rel, "", "",
                          "a scene is {\"kind\": \"scene\", \"objects\": [...]}, found " + detail::JsonKind(j));
    return false;
  }
  auto kind = j.find("kind");
  if (kind == j.end() || !kind->is_string() || kind->get<std::string>() != "scene") {
    ContentErrors::Report(
        rel, "", "kind",
        "a scene has \"kind\": \"scene\", found " + (kind == j.end() ? std::string("nothing") : kind->dump()));
    return false;
  }
  // contains() runs first because operator[] on a non-const Json would insert a null member for a
  // missing key.
  if (!j.contains("objects") || !j["objects"].is_array()) {
    ContentErrors::Report(rel, "", "objects", "a scene is {\"kind\": \"scene\", \"objects\": [...]}");
    return false;
  }
  // A bad object does not end the loop, so one run reports the errors of the whole list. `descs`
  // may then be partly filled, and both callers drop it when this returns false.
  bool good = true;
  for (const auto& o : j["objects"]) {
    ObjectDesc d;
    if (ParseObject(o, d, rel, "", kSceneScope))
      descs.push_back(std::move(d));
    else
      good = false;
  }
  return good;
}
}  // namespace

bool LoadScene(World& world, const std::string& name) {
  std::vector<ObjectDesc> descs;
  if (!parseScene(name, descs)) {
    Log::Error(Str("LoadScene: ", name, " has content errors; nothing is loaded"));
    return false;
  }
  std::vector<const ObjectDesc*> ptrs;
  // The pointers refer into `descs`, which must not grow or go away before BuildObjects returns.
  for (const auto& d : descs) ptrs.push_back(&d);
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!BuildObjects(ptrs, roots)) {
    Log::Error(Str("LoadScene: ", name, " has content errors; nothing is loaded"));
    return false;
  }
  // Reached once every root is built; after a failure the roots made so far are freed with the
  // local vector.
  world.MakeCurrent();
  world.AttachRoots(std::move(roots));
  return true;
}

bool ValidateScene(const std::string& name) {
  std::vector<ObjectDesc> descs;
  if (!parseScene(name, descs)) return false;
  std::vector<const ObjectDesc*> ptrs;
  for (const auto& d : descs) ptrs.push_back(&d);
  std::vector<std::unique_ptr<GameObject>> roots;
  return BuildObjects(ptrs, roots);
}

bool LoadSettings() {
  bool good = true;
  auto readList = [&](const std::string& rel, const char* key, std::vector<std::string>& out) {
    std::string file = (fs::path(Resources::ContentDir()) / rel).string();
    bool ok = false;
    std::string text = Resources::ReadTextFile(file, &ok);
    // A missing file is not an error: `good` stays true and the table keeps its present names.
    if (!ok) return false;
    Json j;
    if (!ParseContentJson(text, rel, j)) {
      good = false;
      return false;
    }
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) {
      ContentErrors::Report(rel, "", key, std::string("expected {\"") + key + "\": [names]}");
      good = false;
      return false;
    }
    for (const auto& v : j[key]) {
      if (!v.is_string()) {
        ContentErrors::Report(rel, "", key, "names must be strings");
        good = false;
        return false;
      }
      out.push_back(v.get<std::string>());
    }
    return true;
  };
  std::vector<std::string> layers, tags;
  if (readList("Settings/layers.json", "layers", layers)) {
    // Too many names reject the whole list instead of cutting it short; the tags are still read
    // afterwards.
    if (layers.size() > static_cast<size_t>(Layers::kCount)) {
      ContentErrors::Report("Settings/layers.json", "", "layers", "at most 32 layers");
      good = false;
    } else {
      Layers::SetNames(layers);
    }
  }
  if (readList("Settings/tags.json", "tags", tags)) Tags::SetTags(tags);
  return good;
}

}  // namespace engine
