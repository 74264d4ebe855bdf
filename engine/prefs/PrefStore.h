#pragma once
// PrefStore: the game's key-value preference store (int, float and string values).
//
// Call order. Open a store once at start-up (OpenFile for the player's data folder, InMemory for
// tests and tools), read and write it from the main thread for the whole session, and destroy it
// at quit. The store is not thread-safe.
//
// Reads never fail and never touch the disk: every value lives in an in-memory map loaded at open.
// A missing key reads as the default passed by the caller.
//
// Type rule. Each key holds one value of one type: the type of its last successful write. Reading
// a key with a getter of another type returns the default (an int key read with GetFloat or
// GetString gives the default, and so on); there is no conversion. HasKey is true whatever the
// type. Writing a key with another setter replaces the value and its type.
//
// Durability rule. Writes and deletions change the map at once and are remembered as pending.
// Save writes everything pending to the store file in one transaction: once Save returns true,
// every write made so far survives the process being killed (SIGKILL), and a power loss too on
// storage that honours fsync; a crash during a save leaves the file as it was before that save or
// after it, never in between. When Save fails it returns false, logs an error and keeps the
// changes pending, so a later Save retries them. The destructor saves what is pending. In a game
// the world's PrefsSystem (PlayerPrefs.h) calls Save at the end of every frame in which a value
// changed, when the application is paused and when the world quits; ChangeCount tells it whether
// anything changed.
//
// Corruption rule. A row that does not hold a value this store writes (an unknown type, an int
// beyond 32 bits, a float stored as text, a key that is not text) is skipped with one error naming
// its key; every other row is kept, and the skipped row is removed from the file by the next save
// (a write of the same key replaces it). A store file that SQLite cannot read as a store (not
// SQLite, damaged or truncated, or with tables that are not this store's) is renamed to
// `prefs.sqlite.corrupt-<unix time>` (with `-<n>` appended when that name is taken), so it is kept
// and never deleted; an error naming both paths is logged and the session starts from an empty
// store at the usual path. When the store file cannot be opened at all (for example an unwritable
// data folder), an error is logged and the session runs in memory only: Save returns false
// whenever a change is pending.
//
// Quota rule. SetQuotaBytes bounds the total size of the store, counted as the bytes of every key
// plus its value (4 for an int or a float, the length for a string). A write that would grow the
// total beyond the quota is refused: the setter returns false, logs an error and leaves the key as
// it was. Deletions and writes that do not grow the total are always accepted. 0 means unlimited.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/prefs/PrefBackend.h"

namespace engine {

class PrefStore {
 public:
  // Opens (or creates) `<dataDir>/prefs.sqlite`, creating dataDir when missing.
  static std::unique_ptr<PrefStore> OpenFile(const std::string& dataDir);
  // A store that never touches the disk; its Save always succeeds and keeps nothing.
  static std::unique_ptr<PrefStore> InMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(const std::string& key) const;
  // The stored value with its type, or null when the key is absent. Valid until the next write.
  const PrefValue* Find(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // Each returns false (and logs an error) when the write is refused by the quota.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Makes every write so far durable; see the durability rule above.
  bool Save();
  // Whether writes or deletions are waiting for a Save.
  bool HasPending() const { return _clearAll || !_dirty.empty(); }
  // Grows by one with every accepted write, deletion and DeleteAll; never goes back.
  uint64_t ChangeCount() const { return _changeCount; }
  // False for a store whose file could not be opened: its Save can only fail (and log).
  bool CanSave() const { return _backend != nullptr || _path.empty(); }

  void SetQuotaBytes(size_t bytes);
  // The store file's path; empty for an in-memory store.
  std::string Path() const;

 private:
  PrefStore(std::string path, std::unique_ptr<PrefBackend> backend, PrefMap values,
            std::vector<std::string> skippedKeys = {});

  bool Put(const std::string& key, PrefValue value);
  static size_t SizeOf(const std::string& key, const PrefValue& value);

  std::string _path;
  std::unique_ptr<PrefBackend> _backend;  // null: nothing is persisted
  PrefMap _values;
  std::unordered_set<std::string> _dirty;  // keys written or deleted since the last save
  bool _clearAll = false;                  // DeleteAll since the last save
  size_t _usedBytes = 0;
  size_t _quotaBytes = 0;
  uint64_t _changeCount = 0;
};

}  // namespace engine
