/*
 * Info, Warning and Error go through Write, which appends to a bounded in-memory ring and then
 * echoes to stderr if the level is high enough. Readers copy or scan the ring under the same
 * mutex. Fixed stands apart and only formats numbers.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <iomanip>
#include <locale>

namespace engine {
namespace {
struct Ring {
  std::mutex mutex;
  std::deque<LogEntry> lines;
  size_t capacity = 4096;
  LogLevel echo = LogLevel::Info;
};
// Built at first use, so logging works from other static initializers too.
Ring& ring() {
  static Ring r;
  return r;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  Ring& r = ring();
  // The lock is held through the echo, so stderr shows lines in the order of the ring.
  std::lock_guard<std::mutex> lock(r.mutex);
  r.lines.push_back({level, text});
  while (r.lines.size() > r.capacity) r.lines.pop_front();
  // The test for None is needed because a line written with level None would otherwise pass 3 >=
  // 3.
  if (level >= r.echo && r.echo != LogLevel::None) {
    std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
  }
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(ring().mutex);
  ring().echo = level;
}
LogLevel Log::EchoLevel() {
  std::lock_guard<std::mutex> lock(ring().mutex);
  return ring().echo;
}

// Returns a copy, so the caller can walk it without the lock.
std::vector<LogEntry> Log::Entries() {
  std::lock_guard<std::mutex> lock(ring().mutex);
  return {ring().lines.begin(), ring().lines.end()};
}
void Log::Clear() {
  std::lock_guard<std::mutex> lock(ring().mutex);
  ring().lines.clear();
}
// Counts lines, not occurrences; an empty needle matches each line.
int Log::Count(const std::string& needle) {
  std::lock_guard<std::mutex> lock(ring().mutex);
  int n = 0;
  for (const auto& e : ring().lines)
    if (e.text.find(needle) != std::string::npos) ++n;
  return n;
}
int Log::Count(LogLevel level, const std::string& needle) {
  std::lock_guard<std::mutex> lock(ring().mutex);
  int n = 0;
  for (const auto& e : ring().lines)
    if (e.level == level && e.text.find(needle) != std::string::npos) ++n;
  return n;
}

std::string Fixed(double value, int decimals) {
  std::ostringstream os;
  // The classic locale keeps '.' as the decimal point and adds no digit grouping.
  os.imbue(std::locale::classic());
  os << std::fixed << std::setprecision(decimals) << value;
  return os.str();
}

}  // namespace engine
