/*
 * Keeps unsent analytics sessions as one JSON value in the preference store. Nothing is cached:
 * Put and Remove load the whole list, change it and save it again, so the store holds the only
 * copy between calls. Save is also what removes the preference key once the list is empty.
 */
#include "game/services/SessionStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Brannoc::Quillkit {

std::vector<SessionStore::Entry> SessionStore::Load() {
  std::vector<Entry> out;
  auto& store = engine::PlayerPrefs::Store();
  if (!store.HasKey(KEY)) return out;
  // With exceptions turned off, broken text yields a discarded value instead of throwing, and the
  // array test below rejects it.
  nlohmann::json list = nlohmann::json::parse(store.GetString(KEY, ""), nullptr, false);
  if (!list.is_array()) {
    engine::Log::Warning("[Quillkit] the stored analytics sessions are unreadable; they are dropped");
    return out;
  }
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    auto k = item.find("key");
    auto b = item.find("body");
    if (k == item.end() || b == item.end() || !k->is_string() || !b->is_string()) continue;
    out.push_back({k->get<std::string>(), b->get<std::string>()});
  }
  return out;
}

void SessionStore::Save(const std::vector<Entry>& entries) {
  auto& store = engine::PlayerPrefs::Store();
  if (entries.empty()) {
    store.DeleteKey(KEY);
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries) list.push_back({{"key", e.key}, {"body", e.body}});
  // dump() throws on text that is not valid UTF-8, so keys and bodies must be valid UTF-8.
  if (!store.SetString(KEY, list.dump()))
    engine::Log::Error("[Quillkit] the analytics sessions could not be kept in the preference store");
}

void SessionStore::Put(const std::string& key, const std::string& body) {
  std::vector<Entry> entries = Load();
  for (Entry& e : entries) {
    if (e.key == key) {
      // Replacing in place keeps the session's age, so an updated session does not move to the
      // back of the list.
      e.body = body;
      Save(entries);
      return;
    }
  }
  entries.push_back({key, body});
  // With 50 kept, a new one makes 51 and the first is erased; a longer stored list is cut to 50 as
  // well.
  if (entries.size() > kMaxSessions)
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - kMaxSessions));
  Save(entries);
}

void SessionStore::Remove(const std::string& key) {
  std::vector<Entry> entries = Load();
  size_t before = entries.size();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->key == key) {
      entries.erase(it);
      break;
    }
  }
  // An unknown key leaves the size unchanged, and the store is not written.
  if (entries.size() != before) Save(entries);
}

bool SessionStore::Contains(const std::string& key) {
  for (const Entry& e : Load())
    if (e.key == key) return true;
  return false;
}

}  // namespace Brannoc::Quillkit
