#pragma once
// Crash proofs of the preference store, shared by the crash benchmark (1,000 kills) and its short
// version in the tests:
//
// - RunStoreKills: a forked child opens the store in a data folder and saves generation after
//   generation of writes (ints, floats, strings from empty to a few pages long, deletions), and
//   reports each generation on a pipe once its Save has returned true. The parent kills it with
//   SIGKILL after a random delay (from its start, so some kills land in the open and its recovery
//   of the last killed session), then checks the file: SQLite's integrity check must answer ok,
//   the store must open without an error, and it must hold exactly one whole generation, at least
//   the last one reported. The same folder is used by every run, so each child starts from what
//   the killed one before it left.
// - RunAutoplayKills: the deadline tool plays headless (`autoplay --data <folder>`) and is killed
//   with SIGKILL as soon as it prints the line of its k-th won level (k random); the store must
//   then be intact and hold the overall level after that Win (LEVEL1 >= the won level + 1).
//
// No test framework here: both answer figures, and what went wrong in `failure`.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace crashproof {

struct StoreFigures {
  int runs = 0;
  int corrupt = 0;    // integrity check not ok, or the store refused the file
  int lostSaved = 0;  // a generation whose Save returned is missing, or keys of two generations
  long long generationsSaved = 0;
  std::string failure;  // the harness itself could not run
};

struct AutoplayFigures {
  int runs = 0;
  int corrupt = 0;
  int winsLost = 0;  // killed after a reported Win whose level is not stored
  std::string failure;
};

// A folder under the system temp folder, removed with everything in it.
class Folder {
 public:
  explicit Folder(const char* what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("deadline-") + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return _path; }
  // Empties the folder (after a damaged store, so later runs start afresh).
  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_path, ec)) std::filesystem::remove_all(entry, ec);
  }

 private:
  std::string _path;
};

// "ok" from SQLite's full integrity check of the file at `path`, else what it said.
inline std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string why = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return why;
  }
  std::string answer;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (!answer.empty()) answer += "; ";
      answer += text != nullptr ? text : "";
    }
  } else {
    answer = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return answer;
}

// Whether a store of `folder` opens with no error and no file moved aside.
inline std::unique_ptr<engine::PrefStore> OpenCleanly(const std::string& folder) {
  const int errors = engine::Log::Count(engine::LogLevel::Error, "");
  auto store = engine::PrefStore::OpenFile(folder);
  bool movedAside = false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    movedAside = movedAside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
  if (movedAside || engine::Log::Count(engine::LogLevel::Error, "") != errors) return nullptr;
  return store;
}

// ---- the store under kills

constexpr int kSlots = 200;
constexpr int kWritesPerGeneration = 24;

// What generation g does to the slots: deterministic, so the parent can follow without the child.
struct Write {
  int slot;
  int kind;  // 0 int, 1 float, 2 string, 3 deletion
  int number;
  size_t length;
};
inline std::vector<Write> GenerationWrites(uint32_t g) {
  std::mt19937 random(g * 2654435761u + 1);
  std::vector<Write> writes;
  for (int i = 0; i < kWritesPerGeneration; ++i) {
    Write w;
    w.slot = static_cast<int>(random() % kSlots);
    w.kind = static_cast<int>(random() % 8);
    w.kind = w.kind < 3 ? w.kind : (w.kind < 7 ? 2 : 3);  // mostly strings, some deletions
    w.number = static_cast<int>(random());
    w.length = (random() % 4 == 0) ? random() % 9000 : random() % 200;  // now and then a few pages
    writes.push_back(w);
  }
  return writes;
}
inline std::string SlotKey(int slot) { return engine::Str("slot.", slot); }
inline std::string SlotText(uint32_t g, const Write& w) {
  std::string text = engine::Str("g", g, ":", w.number, ":");
  text.resize(std::max(text.size(), w.length), static_cast<char>('a' + g % 26));
  return text;
}

// The store's content after generation g, followed generation by generation.
class Model {
 public:
  uint32_t generation() const { return _generation; }
  void AdvanceTo(uint32_t g) {
    if (g < _generation) *this = Model();
    for (uint32_t next = _generation + 1; next <= g; ++next) {
      for (const Write& w : GenerationWrites(next)) {
        const std::string key = SlotKey(w.slot);
        if (w.kind == 0) _values[key] = w.number;
        if (w.kind == 1) _values[key] = static_cast<float>(w.number % 100000) / 7.0f;
        if (w.kind == 2) _values[key] = SlotText(next, w);
        if (w.kind == 3) _values.erase(key);
      }
    }
    _generation = g;
  }
  // Keys of the store that disagree with the model.
  int Mismatches(const engine::PrefStore& store) const {
    int wrong = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string key = SlotKey(slot);
      const auto it = _values.find(key);
      const engine::PrefValue* stored = store.Find(key);
      if (it == _values.end() || stored == nullptr) {
        wrong += (it == _values.end()) != (stored == nullptr);
        continue;
      }
      wrong += !(*stored == it->second);
    }
    return wrong;
  }

 private:
  uint32_t _generation = 0;
  std::map<std::string, engine::PrefValue> _values;
};

// The child: saves generations until it is killed; reports each one whose Save returned true.
[[noreturn]] inline void SaveGenerationsUntilKilled(const std::string& folder, int reportFd) {
  auto store = engine::PrefStore::OpenFile(folder);
  const int found = store->GetInt("generation", 0);
  for (uint32_t g = static_cast<uint32_t>(found) + 1;; ++g) {
    for (const Write& w : GenerationWrites(g)) {
      const std::string key = SlotKey(w.slot);
      if (w.kind == 0) store->SetInt(key, w.number);
      if (w.kind == 1) store->SetFloat(key, static_cast<float>(w.number % 100000) / 7.0f);
      if (w.kind == 2) store->SetString(key, SlotText(g, w));
      if (w.kind == 3) store->DeleteKey(key);
    }
    store->SetInt("generation", static_cast<int>(g));
    if (!store->Save()) _exit(3);
    if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(4);
  }
}

// `runs` kills at random moments within the first `maxDelayUs` microseconds of each child.
inline StoreFigures RunStoreKills(int runs, uint32_t seed, int maxDelayUs = 25000) {
  StoreFigures figures;
  Folder folder("crash-store");
  if (folder.path().empty()) {
    figures.failure = "no temporary folder";
    return figures;
  }
  std::mt19937 random(seed);
  Model model;
  const std::string file = folder.path() + "/prefs.sqlite";
  for (int run = 0; run < runs; ++run) {
    int fds[2];
    if (pipe(fds) != 0) {
      figures.failure = "pipe failed";
      return figures;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      figures.failure = "fork failed";
      return figures;
    }
    if (pid == 0) {
      close(fds[0]);
      SaveGenerationsUntilKilled(folder.path(), fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % static_cast<uint32_t>(maxDelayUs)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    uint32_t reported = 0, token = 0;
    while (read(fds[0], &token, sizeof token) == static_cast<ssize_t>(sizeof token)) reported = token;
    close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      figures.failure = "the child stopped before it was killed (status " + std::to_string(status) + ")";
      return figures;
    }
    ++figures.runs;

    const bool exists = std::filesystem::exists(file);
    if (exists && IntegrityCheck(file) != "ok") {
      ++figures.corrupt;
      folder.Clear();
      model = Model();
      continue;
    }
    auto store = OpenCleanly(folder.path());
    if (store == nullptr) {
      ++figures.corrupt;
      folder.Clear();
      model = Model();
      continue;
    }
    const int stored = store->GetInt("generation", 0);
    const uint32_t generation = stored > 0 ? static_cast<uint32_t>(stored) : 0;
    figures.generationsSaved += generation > model.generation() ? generation - model.generation() : 0;
    model.AdvanceTo(generation);
    if (generation < reported || model.Mismatches(*store) != 0) ++figures.lostSaved;
  }
  return figures;
}

// ---- autoplay under kills

// `tool autoplay --data <folder> --levels <levels> --log-level none` in a child process, its stdout
// read line by line through a pipe (its stderr goes nowhere).
class AutoplayProcess {
 public:
  // `env`: variables set in the child before the tool starts.
  AutoplayProcess(const std::string& tool, const std::string& folder, int levels,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string count = std::to_string(levels);
    _pid = fork();
    if (_pid < 0) return;
    if (_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      execl(tool.c_str(), tool.c_str(), "autoplay", "--data", folder.c_str(), "--levels", count.c_str(), "--log-level",
            "none", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    _out = fds[0];
  }
  ~AutoplayProcess() {
    if (_pid > 0 && !_waited) {
      kill(_pid, SIGKILL);
      Wait();
    }
    if (_out >= 0) close(_out);
  }
  AutoplayProcess(const AutoplayProcess&) = delete;
  AutoplayProcess& operator=(const AutoplayProcess&) = delete;

  bool started() const { return _pid > 0 && _out >= 0; }
  // The next line of its stdout; false at the end of it.
  bool ReadLine(std::string& line) {
    for (;;) {
      const size_t end = _pending.find('\n');
      if (end != std::string::npos) {
        line = _pending.substr(0, end);
        _pending.erase(0, end + 1);
        return true;
      }
      char buffer[4096];
      const ssize_t n = read(_out, buffer, sizeof buffer);
      if (n <= 0) return false;
      _pending.append(buffer, static_cast<size_t>(n));
    }
  }
  void Signal(int signal) const { kill(_pid, signal); }
  // Waits for the process to end; answers its raw wait status.
  int Wait() {
    if (!_waited) waitpid(_pid, &_status, 0);
    _waited = true;
    return _status;
  }

 private:
  pid_t _pid = -1;
  int _out = -1;
  bool _waited = false;
  int _status = 0;
  std::string _pending;
};

// The level of a "level=<n> ... result=WIN ..." line, or 0 for any other line.
inline int WonLevel(const std::string& line) {
  int level = 0;
  if (line.find("result=WIN") == std::string::npos || std::sscanf(line.c_str(), "level=%d", &level) != 1) return 0;
  return level;
}

// Plays until the `killAtWin`-th Win line and kills the tool with SIGKILL at once; answers that
// Win's level (0, with `failure` set, when the play ended before it).
inline int PlayUntilWinThenKill(const std::string& tool, const std::string& folder, int killAtWin,
                                std::string& failure) {
  AutoplayProcess play(tool, folder, 1000);
  if (!play.started()) {
    failure = "the tool could not be started";
    return 0;
  }
  int wins = 0;
  for (std::string line; play.ReadLine(line);) {
    const int level = WonLevel(line);
    if (level == 0 || ++wins < killAtWin) continue;
    play.Signal(SIGKILL);  // at once: the line is out and the next level is already being played
    play.Wait();
    return level;
  }
  failure = "autoplay ended before its Win number " + std::to_string(killAtWin);
  return 0;
}

inline AutoplayFigures RunAutoplayKills(const std::string& tool, int runs, uint32_t seed) {
  AutoplayFigures figures;
  Folder folder("crash-autoplay");
  if (folder.path().empty()) {
    figures.failure = "no temporary folder";
    return figures;
  }
  std::mt19937 random(seed);
  const std::string file = folder.path() + "/prefs.sqlite";
  for (int run = 0; run < runs; ++run) {
    const int killAtWin = 1 + static_cast<int>(random() % 3);
    const int won = PlayUntilWinThenKill(tool, folder.path(), killAtWin, figures.failure);
    if (won == 0) return figures;
    ++figures.runs;
    if (IntegrityCheck(file) != "ok") {
      ++figures.corrupt;
      ++figures.winsLost;
      folder.Clear();
      continue;
    }
    auto store = OpenCleanly(folder.path());
    if (store == nullptr) {
      ++figures.corrupt;
      ++figures.winsLost;
      folder.Clear();
      continue;
    }
    if (store->GetInt("LEVEL1", 0) < won + 1) ++figures.winsLost;
  }
  return figures;
}

}  // namespace crashproof
