#pragma once
// SessionStore: the analytics sessions written but not yet accepted by the backend, kept in the
// preference store under "BN_PENDING_SESSIONS" as one JSON array of {"key", "body"} records,
// oldest first, at most kMaxSessions (adding one more drops the oldest). A session is put here
// before it is posted and removed when the backend has answered for it.
//
// A stored value that is not such an array is logged and treated as empty (the next Put
// replaces it); records without a text key and body are skipped.
#include <cstddef>
#include <string>
#include <vector>

namespace Brannoc::Quillkit {

class SessionStore {
 public:
  static inline const std::string KEY = "BN_PENDING_SESSIONS";
  static constexpr size_t kMaxSessions = 50;

  struct Entry {
    std::string key;
    std::string body;
  };

  // Every kept session, oldest first.
  static std::vector<Entry> Load();
  // Keeps `body` under `key` (replacing a session with the same key in place).
  static void Put(const std::string& key, const std::string& body);
  static void Remove(const std::string& key);
  static size_t Count() { return Load().size(); }
  static bool Contains(const std::string& key);

 private:
  static void Save(const std::vector<Entry>& entries);
};

}  // namespace Brannoc::Quillkit
