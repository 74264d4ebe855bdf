/*
 * Appends lines to a file and rotates it by size. Append opens the file on demand, rotates if the
 * line would not fit, then writes and flushes. bytes_ follows the size in memory, so the disk is
 * asked only on opening, and failed_ blocks further tries until SetPath.
 */
#include "engine/core/LogFile.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// Only the last extension is split off: "audio.old.jsonl" with 1 gives "audio.old.1.jsonl".
std::string LogFile::RotatedPath(const std::string& path, int n) {
  fs::path p(path);
  std::string out;
  if (p.has_extension())
    out = (p.parent_path() / p.stem()).string();
  else
    out = path;
  out += '.';
  out += std::to_string(n);
  if (p.has_extension()) out += p.extension().string();
  return out;
}

void LogFile::SetPath(const std::string& path, LogFileLimits limits) {
  Close();
  path_ = path;
  limits_ = limits;
  if (limits_.keep < 0) limits_.keep = 0;
  failed_ = false;
}

bool LogFile::Open() {
  if (out_.is_open()) return true;
  if (path_.empty() || failed_) return false;
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  // An error here is not checked, since the open that follows fails if the folder is missing.
  if (!parent.empty()) fs::create_directories(parent, ec);
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_) {
    failed_ = true;
    return false;
  }
  uintmax_t size = fs::file_size(path_, ec);
  bytes_ = ec ? 0 : static_cast<uint64_t>(size);
  return true;
}

void LogFile::Close() {
  if (out_.is_open()) out_.close();
  bytes_ = 0;
}

void LogFile::Rotate() {
  out_.close();
  std::error_code ec;
  if (limits_.keep == 0) {
    fs::remove(path_, ec);
  } else {
    fs::remove(RotatedPath(path_, limits_.keep), ec);
    // Goes from the oldest down so that each target name is already free: with keep = 3, .3 is
    // removed, .2 becomes .3, then .1 becomes .2.
    for (int n = limits_.keep - 1; n >= 1; --n) {
      std::string from = RotatedPath(path_, n);
      if (fs::exists(from, ec)) fs::rename(from, RotatedPath(path_, n + 1), ec);
    }
    fs::rename(path_, RotatedPath(path_, 1), ec);
  }
  // Whatever the renames did, the lines go on into a fresh file (truncating one a failed
  // rename left behind, so the size stays bounded).
  out_.open(path_, std::ios::trunc | std::ios::binary);
  bytes_ = 0;
  if (!out_) failed_ = true;
}

bool LogFile::Append(const std::string& line) {
  if (!Open()) return false;
  const uint64_t size = line.size() + 1;
  // With maxBytes 100 and 90 bytes held, a 9-character line plus newline still fits; 10 characters
  // rotate. An empty file takes a line of any length.
  if (bytes_ > 0 && bytes_ + size > limits_.maxBytes) {
    Rotate();
    if (failed_) return false;
  }
  out_ << line << '\n';
  out_.flush();
  bytes_ += size;
  return static_cast<bool>(out_);
}

}  // namespace engine
