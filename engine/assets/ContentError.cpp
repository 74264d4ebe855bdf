/*
 * Logs content errors and keeps them in one process-wide list guarded by a mutex. All returns a
 * copy, so a caller can walk it while other threads report more.
 */
#include "engine/assets/ContentError.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
// Built on first use; callers must hold g_mutex while they use the reference.
std::vector<ContentErrorRecord>& records() {
  static std::vector<ContentErrorRecord> r;
  return r;
}
}  // namespace

std::string ContentErrorRecord::Text() const {
  return Str("content error: ", file.empty() ? "?" : file, ": ", object.empty() ? "-" : object, ": ",
             field.empty() ? "-" : field, ": ", message);
}

namespace ContentErrors {
void Report(const std::string& file, const std::string& object, const std::string& field, const std::string& message) {
  ContentErrorRecord rec{file, object, field, message};
  // Logged before locking, so slow output does not hold up other users of the list.
  Log::Error(rec.Text());
  std::lock_guard<std::mutex> lock(g_mutex);
  records().push_back(std::move(rec));
}
std::vector<ContentErrorRecord> All() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return records();
}
int Count() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return static_cast<int>(records().size());
}
void Clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  records().clear();
}
}  // namespace ContentErrors

}  // namespace engine
