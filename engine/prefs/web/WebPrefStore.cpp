// PrefStore::OpenFile in the browser: the whole store is one value of the page's local storage,
// under the key "deadline:<dataDir>:prefs", as JSON: {"key": {"i": int} | {"f": the float's 32
// bits as an int} | {"s": "text"}}. Floats keep their bits (NaN, infinities, negative zero)
// as in the desktop file. Each commit writes the whole store with one setItem, which the browser
// applies whole or not at all, so a batch is all-or-nothing; it is durable as the browser keeps
// its local storage (written to disk by the browser, surviving reloads and restarts, but not
// fsynced before Save returns, and gone when the player clears the site's data).
// - A stored value that is not this store's JSON is kept aside under "<key>.corrupt-<unix time>"
//   and the session starts from an empty store, as the desktop store moves its file aside.
// - An entry that holds no value this store writes is skipped with one error naming its key.
// - Storage the browser refuses (private browsing, blocked site data): one error, and the
//   session keeps its preferences in memory only (PrefStore::InMemory).
// - Storage that is full: the commit fails, the changes stay pending (PrefStore retries them).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefJson.h"
#include "engine/prefs/PrefStore.h"

extern "C" {
char* deadline_storage_get(const char* key, int* status);
int deadline_storage_set(const char* key, const char* value);
void deadline_storage_remove(const char* key);
}

namespace engine {
namespace {

using json = nlohmann::json;

class LocalStorageBackend final : public PrefBackend {
 public:
  LocalStorageBackend(std::string key, json stored) : key_(std::move(key)), stored_(std::move(stored)) {}

  bool Commit(bool clearAll, const std::vector<PrefChange>& changes) override {
    json next = clearAll ? json::object() : stored_;
    for (const PrefChange& c : changes) {
      if (c.value)
        next[*c.key] = EncodePrefValue(*c.value);
      else
        next.erase(*c.key);
    }
    const std::string text = next.dump(-1, ' ', false, json::error_handler_t::replace);
    const int status = deadline_storage_set(key_.c_str(), text.c_str());
    if (status != 0) {
      Log::Error(Str("PrefStore: the page's storage ", status == 2 ? "is full" : "is no longer available",
                     "; the changes stay pending"));
      return false;
    }
    stored_ = std::move(next);
    return true;
  }

 private:
  std::string key_;
  json stored_;
};

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::string& dataDir) {
  const std::string key = Str("deadline:", dataDir, ":prefs");
  int status = 0;
  char* raw = deadline_storage_get(key.c_str(), &status);
  if (status != 0) {
    Log::Error(
        "PrefStore: this browser gives the page no storage (private browsing or blocked site data); preferences "
        "are kept in memory only and are lost when the page closes");
    return InMemory();
  }
  json stored = json::object();
  if (raw) {
    stored = json::parse(raw, nullptr, false);
    if (!stored.is_object()) {
      const std::string aside = Str(key, ".corrupt-", static_cast<long long>(std::time(nullptr)));
      deadline_storage_set(aside.c_str(), raw);
      deadline_storage_remove(key.c_str());
      Log::Error(Str("PrefStore: the stored preferences at '", key,
                     "' cannot be read as a preference store; kept them at '", aside, "' and started an empty store"));
      stored = json::object();
    }
    std::free(raw);
  }
  PrefMap values;
  std::vector<std::string> skipped;
  for (const auto& [k, entry] : stored.items()) {
    PrefValue v;
    std::string why;
    if (DecodePrefValue(entry, v, why)) {
      values.emplace(k, std::move(v));
    } else {
      Log::Error(Str("PrefStore: ", key, ": skipped the stored value of key '", k, "' (", why,
                     "); the other values are kept"));
      skipped.push_back(k);
    }
  }
  return std::unique_ptr<PrefStore>(new PrefStore(key, std::make_unique<LocalStorageBackend>(key, std::move(stored)),
                                                  std::move(values), std::move(skipped)));
}

}  // namespace engine
