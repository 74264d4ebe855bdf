/*
 * Finds, loads and caches assets by path below the Resources folder. Loaders are registered per
 * asset type, and a lookup tries their extensions in registration order; for most JSON loaders a
 * probe of the file's "kind" decides whether the loader applies. LoadAny does the actual loading
 * and fills the cache, and the series, folder and whole-tree loads all go through it. Loaders,
 * cache, probes and the set of files being loaded share one State object, which has no locking, so
 * calls must not overlap between threads. Unloading drops entries that only the cache still holds,
 * either at once or at the end of a frame.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct Loader {
  // Used in messages, and compared with a data asset's "type" when LoadEverything picks a loader.
  std::string typeName;
  std::vector<std::string> extensions;
  // "*" accepts a .json file whatever its kind, so lookups for such a loader skip the probe.
  std::string kind;
  Resources::LoaderFn fn;
};

// What a JSON file says about itself: its "kind", or why it has none.
struct KindProbe {
  bool readable = false;
  bool malformed = false;    // not JSON, or nested too deep
  std::string error;         // for a malformed file
  std::string kind;          // "" when missing or not a string
  bool kindNotText = false;  // a "kind" that is not a string
  std::string type;          // a data asset's "type"
};

struct State {
  // Without the macro the folder is relative, so it is resolved against the process's working
  // directory.
  std::string contentDir =
#ifdef DEADLINE_SOURCE_CONTENT_DIR
      DEADLINE_SOURCE_CONTENT_DIR;
#else
      "content";
#endif
  std::unordered_map<std::type_index, std::vector<Loader>> loaders;
  // The type is part of the key, so one JSON file can be cached twice, for example as a prefab and
  // as text. The pointer held here counts as one owner, which ReleaseUnused relies on.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
  // Its size doubles as the current nesting depth, because LoadAny removes each file when its
  // loader returns.
  std::set<std::string> loading;  // files being loaded (cycle detection)
  // What each JSON file said about its kind, with a hash of the text it was read from: finding
  // an asset probes every candidate file, and parsing is the costly part.
  struct Probed {
    // Tells a filled entry from the blank one that operator[] creates on first access.
    bool known = false;
    size_t hash = 0, size = 0;
    KindProbe probe;
  };
  std::unordered_map<std::string, Probed> probes;
  bool unloadRequested = false;
  int unloadsServed = 0;
  bool builtins = false;
};
// Built on first use, so loaders can be registered from static initialisers in other source files
// whatever order those run in.
State& S() {
  static State s;
  return s;
}

// Reads the file on every call and saves only the parse, so an edited file is noticed as soon as
// its hash or size differs. An unreadable file returns a default probe and leaves no entry behind.
KindProbe probeKind(const std::string& absoluteFile) {
  KindProbe p;
  bool ok = false;
  std::string text = Resources::ReadTextFile(absoluteFile, &ok);
  if (!ok) return p;
  const size_t hash = std::hash<std::string>{}(text);
  State::Probed& known = S().probes[absoluteFile];
  if (known.known && known.hash == hash && known.size == text.size()) return known.probe;
  p.readable = true;
  Json j;
  // Valid JSON that is not an object, such as [1, 2], is not malformed; it just ends up with an
  // empty kind.
  if (!ParseJsonText(text, j, p.error)) {
    p.malformed = true;
  } else if (j.is_object()) {
    auto k = j.find("kind");
    if (k != j.end() && k->is_string()) p.kind = k->get<std::string>();
    p.kindNotText = k != j.end() && !k->is_string();
    auto t = j.find("type");
    if (t != j.end() && t->is_string()) p.type = t->get<std::string>();
  }
  known = {true, hash, text.size(), p};
  return p;
}

// The path relative to the content folder, for messages. Lexical first: a path through a
// broken or looping link has no canonical form.
std::string relativeToContent(const std::string& abs) {
  // With the content folder "content", "content/Resources/a.json" becomes "Resources/a.json". A
  // result that is empty or starts with ".." falls through to fs::relative, which resolves links,
  // and if that fails too the path is returned unchanged.
  fs::path lex = fs::path(abs).lexically_relative(S().contentDir);
  if (!lex.empty() && *lex.begin() != "..") return lex.generic_string();
  std::error_code ec;
  auto rel = fs::relative(abs, S().contentDir, ec);
  return ec || rel.empty() ? abs : rel.generic_string();
}

// The starting folder has depth 0, so folders at depth 64 are still read and those at depth 65 are
// reported.
constexpr int kMaxFolderDepth = 64;

// Every regular file under `dir`, sorted. Nothing here throws: a folder that cannot be read, a
// link that leads nowhere (or round in a circle) and a folder tree deeper than kMaxFolderDepth
// are content errors naming the path, and the walk goes on with the rest. Links to files are
// read; links to folders are followed unless they lead back to a folder already walked.
std::vector<fs::path> walkFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::set<std::string> visited;
  std::error_code ec;
  fs::path start = fs::canonical(dir, ec);
  // Folders are remembered by canonical path, so different links to one folder compare equal.
  // Seeding the set with the start catches a link that leads back to it.
  visited.insert(ec ? dir.string() : start.string());
  std::vector<std::pair<fs::path, int>> pending{{dir, 0}};
  auto problem = [](const fs::path& p, const std::string& what) {
    ContentErrors::Report(relativeToContent(p.string()), "", "", what);
  };
  while (!pending.empty()) {
    // The pair is copied out, so folder stays valid after pop_back.
    auto [folder, depth] = pending.back();
    pending.pop_back();
    fs::directory_iterator it(folder, ec);
    if (ec) {
      problem(folder, "cannot read the folder: " + ec.message());
      continue;
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& p = it->path();
      // Kept apart from ec, which controls the loop: a failure on one entry skips that entry,
      // while a failure to advance ends this folder.
      std::error_code sec;
      // symlink_status describes the link itself; the target is looked up only for links, so both
      // are known below.
      fs::file_status own = it->symlink_status(sec);
      if (sec) {
        problem(p, "cannot read: " + sec.message());
        continue;
      }
      fs::file_status target = own;
      if (fs::is_symlink(own)) {
        target = fs::status(p, sec);
        if (sec) {
          problem(p, "a symbolic link that leads nowhere: " + sec.message());
          continue;
        }
      }
      if (fs::is_regular_file(target)) {
        files.push_back(p);
      } else if (fs::is_directory(target)) {
        fs::path real = fs::canonical(p, sec);
        if (sec) {
          problem(p, "cannot read the folder: " + sec.message());
        } else if (!visited.insert(real.string()).second) {
          // A real folder can also be in the set already, when a link led to it first. It is
          // skipped silently, since it was dealt with under the link's path.
          if (fs::is_symlink(own)) problem(p, "a symbolic link back to a folder already read (a loop); not followed");
        } else if (depth + 1 > kMaxFolderDepth) {
          problem(p, Str("folders nested deeper than ", kMaxFolderDepth, " levels; not read"));
        } else {
          pending.emplace_back(p, depth + 1);
        }
      }
    }
    // Reached with ec set when advancing the iterator failed; files found before that are kept.
    if (ec) problem(folder, "cannot read the folder: " + ec.message());
    ec.clear();
  }
  // Directory order is unspecified, so sorting gives the same load and report order on every run.
  std::sort(files.begin(), files.end());
  return files;
}

std::shared_ptr<Asset> loadPrefab(const std::string& file, const std::string& path) {
  bool ok = false;
  std::string rel = relativeToContent(file);
  std::string text = Resources::ReadTextFile(file, &ok);
  if (!ok) {
    ContentErrors::Report(rel, "", "", "cannot read the file");
    return nullptr;
  }
  Json j;
  if (!ParseContentJson(text, rel, j)) return nullptr;
  if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
    ContentErrors::Report(rel, "", "root", "a prefab needs a \"root\" object");
    return nullptr;
  }
  // An unknown key fails the load, so a misspelled key cannot be silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "kind" && it.key() != "root") {
      ContentErrors::Report(rel, "", it.key(), "unknown key in a prefab file");
      return nullptr;
    }
  auto asset = std::make_shared<PrefabAsset>();
  asset->path = path;
  asset->file = rel;
  if (!ParseObject(j["root"], asset->root, rel, "", -1)) return nullptr;
  // A dry build checks types, fields, values, references and asset paths once, at load.
  std::vector<std::unique_ptr<GameObject>> roots;
  // The built objects are discarded on return; the asset keeps only the parsed description in
  // root.
  if (!BuildObjects({&asset->root}, roots)) return nullptr;
  return asset;
}

std::shared_ptr<Asset> loadText(const std::string& file, const std::string& path) {
  bool ok = false;
  auto asset = std::make_shared<TextAsset>();
  asset->text = Resources::ReadTextFile(file, &ok);
  if (!ok) {
    ContentErrors::Report(relativeToContent(file), "", "", "cannot read the file");
    return nullptr;
  }
  asset->path = path;
  asset->file = relativeToContent(file);
  return asset;
}

// Runs on the first lookup, not at startup. RegisterLoader replaces an entry with the same type,
// extensions and kind, so a replacement for a built-in has to be registered after this has run, or
// the built-in overwrites it.
void ensureBuiltins() {
  if (S().builtins) return;
  S().builtins = true;
  Resources::RegisterLoader(typeid(PrefabAsset), "prefab", {".json"}, "prefab", loadPrefab);
  Resources::RegisterLoader(typeid(TextAsset), "text", {".txt", ".json"}, "*", loadText);
}

// The pointer leads into the registry. Adding a loader for the same type may reallocate that
// vector, so a loader must not do so while LoadAny is still using the list.
const std::vector<Loader>* loadersFor(std::type_index type) {
  ensureBuiltins();
  auto it = S().loaders.find(type);
  return it == S().loaders.end() ? nullptr : &it->second;
}

bool validPath(const std::string& path) {
  // A leading slash is refused because joining an absolute path with fs::path would discard the
  // Resources folder. The ".." test matches anywhere in the text, so a name like "a..b" is refused
  // too. The empty test must come before path[0].
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path.find('\\') != std::string::npos)
    return false;
  return true;
}

}  // namespace

// Cached assets and probes belong to the old folder, so both go; registered loaders stay, and
// assets held by callers live on.
void Resources::SetContentDir(const std::string& dir) {
  S().contentDir = dir;
  S().cache.clear();
  S().probes.clear();
}
std::string Resources::ContentDir() { return S().contentDir; }
std::string Resources::ResourcesDir() { return (fs::path(S().contentDir) / "Resources").string(); }

// Registration order is lookup priority. A matching entry has only its function replaced, keeping
// its place and its type name.
void Resources::RegisterLoader(std::type_index type, const std::string& typeName, std::vector<std::string> extensions,
                               std::string kind, LoaderFn loader) {
  auto& list = S().loaders[type];
  for (auto& l : list)
    if (l.extensions == extensions && l.kind == kind) {
      l.fn = std::move(loader);
      return;
    }
  list.push_back({typeName, std::move(extensions), std::move(kind), std::move(loader)});
}

std::string Resources::ReadTextFile(const std::string& absoluteFile, bool* ok) {
  // Binary mode keeps line endings as they are on disk.
  std::ifstream in(absoluteFile, std::ios::binary);
  if (!in) {
    if (ok) *ok = false;
    return "";
  }
  std::ostringstream ss;
  // Streaming an empty file sets the fail bit on ss, but ok depends only on opening, so an empty
  // file reads successfully as "".
  ss << in.rdbuf();
  if (ok) *ok = true;
  return ss.str();
}

// Tries candidates in the same order as LoadAny, so both settle on the same file. For text,
// "a.txt" wins over "a.json".
std::string Resources::FindFile(std::type_index type, const std::string& path) {
  const auto* list = loadersFor(type);
  if (!list || !validPath(path)) return "";
  fs::path base = fs::path(ResourcesDir()) / path;
  for (const auto& l : *list)
    for (const auto& ext : l.extensions) {
      std::string f = base.string() + ext;
      std::error_code ec;
      if (!fs::is_regular_file(f, ec)) continue;
      if (ext == ".json" && l.kind != "*") {
        // A broken file counts as one of this type's: loading it says what is wrong.
        KindProbe probe = probeKind(f);
        if (!probe.malformed && probe.kind != l.kind) continue;
      }
      return f;
    }
  return "";
}

// A cache hit returns before the disk is touched, so a changed file is not seen until its entry is
// dropped. Failures are not cached: each further call tries again and reports again.
std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  auto cached = S().cache.find(key);
  if (cached != S().cache.end()) return cached->second;
  const auto* list = loadersFor(type);
  if (!list || !validPath(path)) return nullptr;
  fs::path base = fs::path(ResourcesDir()) / path;
  // A mismatch is only noted here, because a later loader or extension may still fit; it is
  // reported once all have been tried.
  bool otherKind = false;
  for (const auto& l : *list) {
    for (const auto& ext : l.extensions) {
      std::string f = base.string() + ext;
      std::error_code ec;
      if (!fs::is_regular_file(f, ec)) continue;
      if (ext == ".json" && l.kind != "*") {
        KindProbe probe = probeKind(f);
        if (probe.malformed) {
          ContentErrors::Report(relativeToContent(f), "", "", probe.error);
          return nullptr;
        }
        if (probe.kind != l.kind) {
          otherKind = true;
          continue;
        }
      }
      // Checked by file, not by type, so a cycle passing through different asset types is caught
      // as well.
      if (S().loading.count(f)) {
        ContentErrors::Report(relativeToContent(f), "", "", "the asset refers to itself (circular include)");
        return nullptr;
      }
      if (S().loading.size() >= static_cast<size_t>(kMaxAssetNesting)) {
        ContentErrors::Report(relativeToContent(f), "", "",
                              Str("assets nested deeper than ", kMaxAssetNesting,
                                  " levels (a prefab placing a prefab placing ...); not loaded"));
        return nullptr;
      }
      // Must be in the set before the loader runs, since a loader may call LoadAny for other
      // assets. It is removed before the null check so that a failed file can be tried again.
      S().loading.insert(f);
      std::shared_ptr<Asset> a = l.fn(f, path);
      S().loading.erase(f);
      if (!a) return nullptr;
      // Fills these in for loaders that leave them blank.
      if (a->path.empty()) a->path = path;
      if (a->file.empty()) a->file = relativeToContent(f);
      S().cache[key] = a;
      return a;
    }
  }
  if (otherKind) {
    // Only .json files are probed for a kind, so the mismatching file must have that extension.
    ContentErrors::Report(
        relativeToContent(base.string() + ".json"), "", "kind",
        "a resource of another type is at \"" + path + "\" (expected " + list->front().typeName + ")");
  }
  return nullptr;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder) {
  std::vector<std::string> out;
  // An empty folder means all of Resources, so it has to bypass validPath, which refuses empty
  // paths.
  if (!folder.empty() && !validPath(folder)) return out;
  fs::path dir = fs::path(ResourcesDir()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  std::set<std::string> seen;
  for (const auto& f : walkFiles(dir)) {
    fs::path rel = f.lexically_relative(ResourcesDir());
    // Only the last extension is removed: "a.b.json" gives "a.b", and lookups append ".json" to
    // that again. The set merges "a.txt" and "a.json" into one path.
    seen.insert(rel.replace_extension("").generic_string());
  }
  out.assign(seen.begin(), seen.end());
  return out;
}

// Skips the kind probe, which lets LoadIteratorAny tell a real gap from a file that is there but
// does not load.
std::string Resources::FindAnyFile(std::type_index type, const std::string& path) {
  const auto* list = loadersFor(type);
  if (!list || !validPath(path)) return "";
  fs::path base = fs::path(ResourcesDir()) / path;
  for (const auto& l : *list)
    for (const auto& ext : l.extensions) {
      std::string f = base.string() + ext;
      std::error_code ec;
      if (fs::is_regular_file(f, ec)) return f;
    }
  return "";
}

std::vector<std::shared_ptr<Asset>> Resources::LoadIteratorAny(std::type_index type, const std::string& path,
                                                               int start) {
  std::vector<std::shared_ptr<Asset>> out;
  // A negative start counts from 0, and numbers are not padded: "Level" with start 3 tries
  // "Level3", then "Level4". The upper bound keeps ++i from overflowing.
  for (int i = std::max(start, 0); i < std::numeric_limits<int>::max(); ++i) {
    std::string p = path + std::to_string(i);
    if (auto a = LoadAny(type, p)) {
      out.push_back(a);
      continue;
    }
    std::string file = FindAnyFile(type, p);
    if (!file.empty())
      ContentErrors::Report(
          relativeToContent(file), "", "",
          Str("the numbered series \"", path, "\" stops here, after ", out.size(), " assets: this file does not load"));
    break;
  }
  return out;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAny(std::type_index type, const std::string& folder) {
  std::vector<std::string> paths = ListFolder(folder);
  // Asset name order, then path.
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    // Takes the part after the last slash, so "b/alpha" sorts before "a/beta".
    auto na = a.substr(a.rfind('/') == std::string::npos ? 0 : a.rfind('/') + 1);
    auto nb = b.substr(b.rfind('/') == std::string::npos ? 0 : b.rfind('/') + 1);
    return na != nb ? na < nb : a < b;
  });
  std::vector<std::shared_ptr<Asset>> out;
  for (const auto& p : paths) {
    // Without this filter LoadAny would report a content error for every JSON asset of another
    // kind in a mixed folder. Malformed files pass it, so LoadAny reports them.
    if (FindFile(type, p).empty()) continue;
    if (auto a = LoadAny(type, p)) out.push_back(a);
  }
  return out;
}

namespace {
// Serves deferred unloads at the end of each frame of the world that asked for one.
class DeferredUnloadSystem : public Subsystem {
 public:
  // The world is not kept, because the request flag and the cache are shared by all worlds.
  explicit DeferredUnloadSystem(World&) {}
  void EndFrame() override { Resources::ProcessDeferredUnload(); }
};
}  // namespace

int Resources::LoadEverything() {
  // Needed here because the loop below reads the registry directly instead of through loadersFor.
  ensureBuiltins();
  int n = 0;
  std::error_code ec;
  fs::path dir = ResourcesDir();
  if (!fs::is_directory(dir, ec)) {
    ContentErrors::Report("Resources", "", "", "the Resources folder is missing");
    return 0;
  }
  std::vector<fs::path> files = walkFiles(dir);
  for (const auto& f : files) {
    std::string ext = f.extension().string();
    std::string path = f.lexically_relative(dir).replace_extension("").generic_string();
    std::string kind, dataType;
    if (ext == ".json") {
      KindProbe probe = probeKind(f.string());
      if (probe.malformed) {
        // Files rejected early are counted too, so the result is files examined, not assets
        // loaded.
        ++n;
        ContentErrors::Report(relativeToContent(f.string()), "", "", probe.error);
        continue;
      }
      if (probe.kindNotText) {
        ++n;
        ContentErrors::Report(relativeToContent(f.string()), "", "kind", "expected a string naming the asset kind");
        continue;
      }
      kind = probe.kind;
      dataType = probe.type;
    }
    // Every registered data type has a "data" loader: a data asset goes to the one of its "type"
    // (any of them when none matches; it then reports the unknown type).
    const std::type_index* chosen = nullptr;
    // False while chosen is only a fallback. For kind "data" and type "Enemy", the first data
    // loader met is taken provisionally, and the search goes on until a loader named "Enemy"
    // replaces it and ends the loop.
    bool exact = false;
    for (const auto& [type, list] : S().loaders) {
      for (const auto& l : list) {
        bool extOk = std::find(l.extensions.begin(), l.extensions.end(), ext) != l.extensions.end();
        if (!extOk) continue;
        // A "*" loader takes only JSON without a kind here, so a misspelled kind is reported as
        // unknown instead of passing as text.
        if (ext == ".json" && l.kind != kind && !(l.kind == "*" && kind.empty())) continue;
        if (!chosen || (kind == "data" && l.typeName == dataType)) {
          chosen = &type;
          exact = kind != "data" || l.typeName == dataType;
        }
        break;
      }
      if (chosen && exact) break;
    }
    ++n;
    if (!chosen) {
      if (ext == ".json" && !kind.empty())
        ContentErrors::Report(relativeToContent(f.string()), "", "kind", "unknown asset kind \"" + kind + "\"");
      else if (ext == ".json" || ext == ".txt")
        LoadAny(typeid(TextAsset), path);
      else
        ContentErrors::Report(relativeToContent(f.string()), "", "", "no loader reads \"" + ext + "\" files");
      continue;
    }
    LoadAny(*chosen, path);
  }
  return n;
}

// Sets only a flag, so repeated requests in a frame collapse into one unload. With no current
// world, the request waits until ProcessDeferredUnload is next called.
void Resources::UnloadUnusedAssets() {
  S().unloadRequested = true;
  if (World* w = World::Current()) w->System<DeferredUnloadSystem>();
}

int Resources::ReleaseUnused() {
  int n = 0;
  bool again = true;
  while (again) {  // dropping one asset may release the last hold on another
    again = false;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
      // A count of 1 means the cache is the sole owner. If A holds the last outside reference to B
      // and B is visited first, B has count 2 and survives this pass; dropping A brings it to 1,
      // and the next pass removes it.
      if (it->second.use_count() == 1) {
        it = S().cache.erase(it);
        ++n;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return n;
}

void Resources::ProcessDeferredUnload() {
  if (!S().unloadRequested) return;
  S().unloadRequested = false;
  // Counts requests served, even when nothing could be dropped.
  ++S().unloadsServed;
  ReleaseUnused();
}
int Resources::UnloadRequestsServed() { return S().unloadsServed; }
// Drops entries still in use as well, unlike ReleaseUnused. Callers keep their pointers, but the
// next load of the same path creates a second instance.
void Resources::ClearCache() {
  S().cache.clear();
  S().probes.clear();
}
int Resources::CachedCount() { return static_cast<int>(S().cache.size()); }

}  // namespace engine
