/*
 * Builds a throwaway content folder and a list of strings, then lets each input be dropped into
 * that folder as a file. All of it hangs on one State object reached through S(), where a
 * non-empty dir marks the set-up as done. SetUpContent must run before PutFile, which writes under
 * dir, and before Dictionary, whose list is empty until then.
 */
#include "fuzz/FuzzContent.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

struct State {
  fs::path dir;
  std::unique_ptr<engine::World> world;  // for assets that look for a current world
  std::vector<std::string> dictionary;
};

State& S() {
  static State s;
  return s;
}

void removeCopy() {
  std::error_code ec;
  if (!S().dir.empty()) fs::remove_all(S().dir, ec);
}

fs::path sourceContent() {
  if (const char* env = std::getenv("DEADLINE_FUZZ_CONTENT")) return env;
  return DEADLINE_SOURCE_CONTENT_DIR;
}

void buildDictionary() {
  auto& d = S().dictionary;
  for (const auto& p : engine::Resources::ListFolder("")) d.push_back(p);
  for (const auto& t : engine::TypeRegistry::Instance().TypeNames()) d.push_back(t);
  for (const char* k : {"prefab", "scene", "controller", "data", "sdk-simulation", "material", "ref", "prefab",
                        "children", "components", "overrides", "path", "type", "index", "fields", "root", "objects"})
    d.push_back(k);
  for (int i = 0; i < engine::Layers::kCount; ++i) {
    std::string n = engine::Layers::LayerToName(i);
    if (!n.empty()) d.push_back(n);
  }
}

}  // namespace

void SetUpContent() {
  if (!S().dir.empty()) return;
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  Brannoc::RegisterGameTypes();
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "deadline-fuzz-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) std::abort();
  S().dir = buf.data();
  // S() was first called above, so its static is already built; exit work runs in reverse order,
  // and removeCopy still finds dir intact.
  std::atexit(removeCopy);
  fs::copy(sourceContent(), S().dir, fs::copy_options::recursive, ec);
  if (ec) std::abort();
  // The folder must be set before LoadSettings and buildDictionary: the latter lists its resource
  // paths and reads the layer names that the settings supply.
  engine::Resources::SetContentDir(S().dir.string());
  S().world = std::make_unique<engine::World>();
  engine::LoadSettings();
  buildDictionary();
}

void PutFile(const std::string& relative, const uint8_t* data, size_t size) {
  fs::path file = S().dir / relative;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  {
    // The inner block closes the stream, so the bytes are flushed to the file before a loader
    // opens it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Resources::ClearCache();
  engine::ContentErrors::Clear();
  engine::Log::Clear();
}

const std::vector<std::string>& Dictionary() { return S().dictionary; }

}  // namespace fuzz
