#pragma once
// Resources: assets loaded by path (no extension) from <content>/Resources.
//
// - Load<T>(path): the asset of type T at path, loaded once and cached; nullptr when no file of
//   T's kinds exists there (callers log their own message), or when the file is malformed (a
//   content error is reported naming the file). A file of another kind at that path is "a
//   resource of another type": nullptr and a content error.
// - LoadAll<T>(folder): every asset of type T in the folder and its subfolders, ordered by
//   asset name (then path).
// - LoadIterator<T>(path, start): path+start, path+start+1, ... up to the first gap. A file in
//   the series that exists but does not load ends it too, with a content error against that
//   file saying that the series stops there (besides the loader's own error).
// - UnloadUnusedAssets(): drops cached assets nobody else holds, at the end of the current frame
//   (any number of requests in one frame cause one unload); ReleaseUnused() does it now.
// Loaders are registered per asset type with the file extensions they read; JSON assets carry a
// "kind" that the loader checks. A ".json" file that is not JSON (or nests too deep, see
// ContentJson.h) counts as a file of every JSON kind: Exists<T> is true and Load<T> reports
// "malformed JSON at byte N" against it, so a broken file never looks like a missing one.
// Assets loading other assets nest at most kMaxAssetNesting deep.
//
// Folders are walked without throwing: unreadable folders, links that lead nowhere, links back
// to a folder already walked (a loop) and folder trees deeper than 64 levels are content errors
// naming the path; the rest of the walk goes on.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Resources {
 public:
  using LoaderFn = std::function<std::shared_ptr<Asset>(const std::string& absoluteFile, const std::string& path)>;

  // The content folder (holding Resources/, Scenes/, Settings/). Clears the cache.
  static void SetContentDir(const std::string& dir);
  static std::string ContentDir();
  static std::string ResourcesDir();

  // Registers a loader for T reading files with one of `extensions` (".json", ".png", ...).
  // For ".json", `kind` is the value of the file's "kind" member that this loader accepts.
  static void RegisterLoader(std::type_index type, const std::string& typeName, std::vector<std::string> extensions,
                             std::string kind, LoaderFn loader);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAllAny(typeid(T), folder))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
    return out;
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int start) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadIteratorAny(typeid(T), path, start))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
    return out;
  }
  // Whether a file of T's kinds exists at path (no load).
  template <class T>
  static bool Exists(const std::string& path) {
    return !FindFile(typeid(T), path).empty();
  }

  static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& path);
  static std::vector<std::shared_ptr<Asset>> LoadAllAny(std::type_index type, const std::string& folder);
  static std::vector<std::shared_ptr<Asset>> LoadIteratorAny(std::type_index type, const std::string& path, int start);
  static std::string FindFile(std::type_index type, const std::string& path);
  // A file with one of T's extensions at path, whatever its kind ("" when none).
  static std::string FindAnyFile(std::type_index type, const std::string& path);
  // Resource paths (no extension) of every file under folder, sorted.
  static std::vector<std::string> ListFolder(const std::string& folder);

  // Loads every asset file under Resources with the loader of its kind (validation); returns
  // the number of files examined. Problems are reported as content errors.
  static int LoadEverything();

  static void UnloadUnusedAssets();     // deferred to the end of the frame
  static int ReleaseUnused();           // now; returns how many assets were dropped
  static void ProcessDeferredUnload();  // called at the end of each frame
  static int UnloadRequestsServed();    // how many deferred unloads have run (for tests)
  static void ClearCache();
  static int CachedCount();

  // Extra registration that holds the asset cache alive for tests that cross worlds.
  static std::string ReadTextFile(const std::string& absoluteFile, bool* ok);
};

}  // namespace engine
