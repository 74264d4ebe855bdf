// PrefStore::OpenFile on the desktop: the store file on SQLite (SqlitePrefBackend.h). The web
// build has its own OpenFile in web/ (the page's local storage).
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefBackend.h"

namespace engine {
namespace {
constexpr const char* kFileName = "prefs.sqlite";
}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::string& dataDir) {
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  // A store that keeps its path but has no backend: this session's changes stay in memory.
  auto memoryOnly = [&](const std::string& why) {
    Log::Error(Str("PrefStore: ", why, "; preferences will not be saved this session"));
    return std::unique_ptr<PrefStore>(new PrefStore(path, nullptr, {}));
  };

  if (!dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return memoryOnly(Str("cannot create the data folder ", dataDir, ": ", ec.message()));
  }

  SqlitePrefBackend::OpenResult opened = SqlitePrefBackend::Open(path);
  if (opened.status == SqlitePrefBackend::Status::Unreadable) {
    std::string error;
    const std::string aside = SqlitePrefBackend::MoveAside(path, error);
    if (aside.empty()) {
      return memoryOnly(Str(path, " cannot be read as a preference store (", opened.error,
                            ") and could not be moved aside (", error, ")"));
    }
    Log::Error(Str("PrefStore: ", path, " cannot be read as a preference store (", opened.error, "); moved it to ",
                   aside, " and started an empty store"));
    opened = SqlitePrefBackend::Open(path);
  }
  if (opened.status != SqlitePrefBackend::Status::Ok) return memoryOnly(Str("cannot open ", path, ": ", opened.error));
  std::vector<std::string> removable;
  for (const SqlitePrefBackend::SkippedRow& row : opened.skipped) {
    Log::Error(Str("PrefStore: ", path, ": skipped the stored value of key '", row.key, "' (", row.why,
                   "); the other values are kept"));
    if (row.textKey) removable.push_back(row.key);
  }
  return std::unique_ptr<PrefStore>(
      new PrefStore(path, std::move(opened.backend), std::move(opened.values), std::move(removable)));
}

}  // namespace engine
