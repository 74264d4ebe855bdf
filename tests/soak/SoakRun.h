#pragma once
// A soak: `deadline autoplay --levels N` run as a child process, its resident memory read from
// /proc/<pid>/status (VmRSS) each time a sampled level's line is printed, its level lines
// counted. Used by the soak test (a short run of the debug build) and the soak benchmark (a
// long run of the release build). Linux only.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace soak {

struct RssSample {
  int level = 0;   // levels played when sampled
  long rssKb = 0;  // resident memory then
};

struct SoakResult {
  bool started = false;
  int exitStatus = -1;  // the tool's exit status (-1: killed by a signal or not started)
  int levels = 0;       // level lines printed
  int wins = 0, losses = 0, other = 0;
  std::string firstOther;  // the first level line that was neither a win nor a loss
  std::string summary;     // the tool's "summary: ..." line
  std::vector<RssSample> samples;
  double seconds = 0;  // wall time of the whole run

  // Resident memory when `level` levels had been played (the first sample at or after it), or
  // 0 without such a sample.
  long RssAt(int level) const {
    for (const RssSample& s : samples)
      if (s.level >= level) return s.rssKb;
    return 0;
  }
  // Growth of resident memory from the sample at `from` levels to the last one, in percent of
  // the first; < 0 when it shrank, and 0 without samples.
  double GrowthPercent(int from) const {
    long a = RssAt(from);
    if (a <= 0 || samples.empty()) return 0;
    return 100.0 * static_cast<double>(samples.back().rssKb - a) / static_cast<double>(a);
  }
};

// Least-squares slope of resident memory over the samples taken at `from` levels or later, in
// KiB per level (0 with fewer than two such samples). Less moved by one noisy sample than the
// difference of two.
inline double SlopeKbPerLevel(const SoakResult& r, int from) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const RssSample& s : r.samples) {
    if (s.level < from) continue;
    const double x = s.level, y = static_cast<double>(s.rssKb);
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double d = n * sxx - sx * sx;
  return n < 2 || d == 0 ? 0.0 : (n * sxy - sx * sy) / d;
}

// VmRSS of process `pid`, in KiB (0 when it cannot be read).
inline long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, 6, "VmRSS:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Runs `tool autoplay --levels <levels> --data <dataDir> --log-level error`, sampling resident
// memory every `every` levels and after the last one. The child's stderr goes to ours.
inline SoakResult RunSoak(const std::string& tool, int levels, int every, const std::string& dataDir) {
  SoakResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const std::string count = std::to_string(levels);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(tool.c_str(), tool.c_str(), "autoplay", "--levels", count.c_str(), "--data", dataDir.c_str(), "--log-level",
          "error", static_cast<char*>(nullptr));
    _exit(127);
  }
  r.started = true;
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  std::string line;
  auto lineDone = [&] {
    if (line.compare(0, 6, "level=") == 0) {
      ++r.levels;
      if (line.find(" result=WIN") != std::string::npos)
        ++r.wins;
      else if (line.find(" result=LOSE") != std::string::npos)
        ++r.losses;
      else if (r.other++ == 0)
        r.firstOther = line;
      // Sampled while the child waits on the pipe or plays on: either way, between levels.
      if (r.levels % every == 0 || r.levels == levels) r.samples.push_back({r.levels, ResidentKb(pid)});
    } else if (line.compare(0, 8, "summary:") == 0) {
      r.summary = line;
    }
    line.clear();
  };
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c == '\n')
      lineDone();
    else
      line += static_cast<char>(c);
  }
  if (!line.empty()) lineDone();
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

}  // namespace soak
