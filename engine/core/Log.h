#pragma once
// Logging: info, warning and error lines go to stderr (when echo is on) and to an in-memory ring
// that tests read. The system's own lines are passed through exactly as given.
#include <cstddef>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Lines at or above this level are echoed to stderr (default Info). The ring keeps every line.
  static void SetEchoLevel(LogLevel level);
  static LogLevel EchoLevel();

  // The ring holds the most recent lines (default capacity 4096).
  static std::vector<LogEntry> Entries();
  static void Clear();
  // Number of ring lines that contain `needle` (optionally only of one level).
  static int Count(const std::string& needle);
  static int Count(LogLevel level, const std::string& needle);
  static bool Contains(const std::string& needle) { return Count(needle) > 0; }
};

// Concatenates its arguments through a stream: Str("level=", 3, " x=", 1.5f).
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream os;
  (os << ... << args);
  return os.str();
}

// Fixed-point text with `decimals` digits after the point, locale-independent.
std::string Fixed(double value, int decimals);

}  // namespace engine
