#pragma once
// LogFile: a text file that lines are appended to (a journal's JSON lines), kept to a bounded
// size on disk by rotation. Before a line would take the file past maxBytes, the file is moved
// aside and a new one started:
//   audio.jsonl -> audio.1.jsonl -> audio.2.jsonl -> (dropped)       (keep = 2)
// so at most maxBytes * (keep + 1) bytes are on disk, the newest lines in the file itself and
// older ones in .1, .2 ... (newest first). A single line longer than maxBytes is still written,
// alone in its file. keep = 0 keeps no old file: the file starts over. A file that exists when
// it is opened (a data folder used again) is appended to and counts towards the limit.
//
// The file is opened (and its folder made) at the first line, or by Open(). Every line is
// flushed as it is written. A file that cannot be opened stays failed until the next SetPath:
// lines are then refused (Append answers false) without trying again.
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

struct LogFileLimits {
  uint64_t maxBytes = uint64_t(1) << 20;  // 1 MiB
  int keep = 2;                           // old files kept beside the current one
};

class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Writes to `path` from the next line on ("" = nowhere). Closes the current file.
  void SetPath(const std::string& path, LogFileLimits limits = {});
  // Opens the file now, making it (and its folder) when missing. False when it cannot.
  bool Open();
  // Writes `line` and a newline, rotating first when needed. False when nothing was written
  // (no path, or the file cannot be opened).
  bool Append(const std::string& line);
  void Close();

  const std::string& path() const { return path_; }
  const LogFileLimits& limits() const { return limits_; }
  bool failed() const { return failed_; }
  // Bytes in the current file (including what it held when opened).
  uint64_t bytes() const { return bytes_; }

  // The name of old file n (n >= 1) of `path`: "dir/audio.jsonl", 2 -> "dir/audio.2.jsonl"; a
  // name without an extension gets the number at its end ("log" -> "log.2").
  static std::string RotatedPath(const std::string& path, int n);

 private:
  void Rotate();
  std::string path_;
  LogFileLimits limits_;
  std::ofstream out_;
  uint64_t bytes_ = 0;
  bool failed_ = false;
};

}  // namespace engine
