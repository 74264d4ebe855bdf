#pragma once
// Storage behind PrefStore. The store keeps every value in memory and hands the backend one batch
// of changes per save; the backend's only job is to apply that batch atomically and durably.
// The desktop build uses SqlitePrefBackend; other platforms (browser storage) plug in here.
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// A stored preference: exactly one of int, float or string. The alternative is the value's type.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::unordered_map<std::string, PrefValue>;

// One key of a batch. Both pointers are borrowed for the duration of the Commit call only.
struct PrefChange {
  const std::string* key = nullptr;
  const PrefValue* value = nullptr;  // null: the key is removed
};

class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  // Applies one batch as a single all-or-nothing update: when `clearAll` is set every stored key is
  // removed first, then each change is written or removed. Returns true only once the whole batch
  // is durable; on false nothing of the batch has been applied and the caller may retry it later.
  virtual bool Commit(bool clearAll, const std::vector<PrefChange>& changes) = 0;
};

}  // namespace engine
