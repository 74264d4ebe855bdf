/*
 * Serves reads from an in-memory map and remembers pending changes by key, with a flag for
 * DeleteAll, so that Save can build one batch from the map's current content. The three setters
 * share Put, which checks the quota before it touches anything. Writes and deletions must keep the
 * map, its byte total, the pending state and the change count in step. For a store with a backend,
 * Save drops the pending state only once Commit succeeds.
 */
#include "engine/prefs/PrefStore.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kNumberBytes = 4;  // an int or a float, in the quota's count

template <class T>
const T* FindAs(const PrefMap& values, const std::string& key) {
  const auto it = values.find(key);
  // get_if gives null for another type, so a type mismatch and a missing key look the same to the
  // getters.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore({}, nullptr, {})); }

PrefStore::PrefStore(std::string path, std::unique_ptr<PrefBackend> backend, PrefMap values,
                     std::vector<std::string> skippedKeys)
    : _path(std::move(path)), _backend(std::move(backend)), _values(std::move(values)) {
  for (const auto& [key, value] : _values) _usedBytes += SizeOf(key, value);
  // Unreadable rows are absent from the map, so the next save removes them from the file.
  for (std::string& key : skippedKeys) _dirty.insert(std::move(key));
}

PrefStore::~PrefStore() {
  if (HasPending()) Save();
}

bool PrefStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

const PrefValue* PrefStore::Find(const std::string& key) const {
  const auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
  const int* value = FindAs<int>(_values, key);
  return value != nullptr ? *value : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = FindAs<float>(_values, key);
  return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = FindAs<std::string>(_values, key);
  return value != nullptr ? *value : defaultValue;
}

bool PrefStore::SetInt(const std::string& key, int value) { return Put(key, value); }
bool PrefStore::SetFloat(const std::string& key, float value) { return Put(key, value); }
bool PrefStore::SetString(const std::string& key, const std::string& value) { return Put(key, value); }

bool PrefStore::Put(const std::string& key, PrefValue value) {
  const auto it = _values.find(key);
  const size_t oldSize = it != _values.end() ? SizeOf(key, it->second) : 0;
  const size_t newSize = SizeOf(key, value);
  // The old size is part of the total, so the unsigned subtraction cannot wrap. With 20 bytes
  // used, changing "hp" from an int (2 + 4) to a 10-byte string (2 + 10) gives 20 - 6 + 12 = 26,
  // refused under a quota of 24. The newSize test below still lets a value shrink when the total
  // is already over a lowered quota.
  const size_t newTotal = _usedBytes - oldSize + newSize;
  if (_quotaBytes != 0 && newSize > oldSize && newTotal > _quotaBytes) {
    Log::Error(Str("PrefStore: write of key '", key, "' refused: the store would hold ", newTotal,
                   " bytes, over its quota of ", _quotaBytes));
    return false;
  }
  if (it != _values.end()) {
    it->second = std::move(value);
  } else {
    _values.emplace(key, std::move(value));
  }
  _usedBytes = newTotal;
  _dirty.insert(key);
  ++_changeCount;
  return true;
}

void PrefStore::DeleteKey(const std::string& key) {
  const auto it = _values.find(key);
  // A key absent from the map is absent from the file too, or its removal is already pending.
  if (it == _values.end()) return;
  _usedBytes -= SizeOf(key, it->second);
  _values.erase(it);
  _dirty.insert(key);
  ++_changeCount;
}

void PrefStore::DeleteAll() {
  _values.clear();
  // Earlier per-key changes are covered by the clear. Keys written afterwards become pending again
  // and survive, because Commit clears first and then applies the changes.
  _dirty.clear();
  _clearAll = true;
  _usedBytes = 0;
  ++_changeCount;
}

bool PrefStore::Save() {
  if (!HasPending()) return true;
  if (_backend == nullptr) {
    if (_path.empty()) {  // an in-memory store has nothing to write
      _dirty.clear();
      _clearAll = false;
      return true;
    }
    Log::Error(Str("PrefStore: ", _path, " could not be opened; changes are kept in memory only"));
    return false;
  }

  std::vector<PrefChange> changes;
  changes.reserve(_dirty.size());
  // Values are looked up now, so several writes to one key cost one change, and a key no longer in
  // the map becomes a removal. The pointers lead into _dirty and _values, so neither may change
  // until Commit returns.
  for (const std::string& key : _dirty) {
    const auto it = _values.find(key);
    changes.push_back({&key, it != _values.end() ? &it->second : nullptr});
  }
  if (!_backend->Commit(_clearAll, changes)) {
    Log::Error(Str("PrefStore: saving ", _path, " failed; ", changes.size(), " change(s) stay pending"));
    return false;
  }
  _dirty.clear();
  _clearAll = false;
  return true;
}

// Existing values stay even when they exceed the new limit; only later writes that grow an entry
// are checked against it.
void PrefStore::SetQuotaBytes(size_t bytes) { _quotaBytes = bytes; }

std::string PrefStore::Path() const { return _path; }

size_t PrefStore::SizeOf(const std::string& key, const PrefValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return key.size() + (text != nullptr ? text->size() : kNumberBytes);
}

}  // namespace engine
