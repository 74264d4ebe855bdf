#pragma once
// Shared helpers for the preference store tests: temporary data folders, file bytes, checks that
// a store holds a value with its exact type, and a child process that is killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace prefs_test {

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deadline-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    _path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Names of the moved-aside store files in `dir` (without their -wal/-shm companions), sorted.
inline std::vector<std::string> CorruptFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
    if (name.starts_with("prefs.sqlite.corrupt-") && !companion) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline bool Write(engine::PrefStore& store, const std::string& key, const engine::PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return store.SetInt(key, *number);
  if (const float* real = std::get_if<float>(&value)) return store.SetFloat(key, *real);
  return store.SetString(key, std::get<std::string>(value));
}

// Checks that `key` holds `expected` with its type: the matching getter returns it (floats bit for
// bit) and ignores a default chosen to differ from it, and the other getters return their default.
inline void ExpectHolds(const engine::PrefStore& store, const std::string& key, const engine::PrefValue& expected) {
  SCOPED_TRACE("key '" + key + "'");
  ASSERT_TRUE(store.HasKey(key));
  const int intDefault = -424242;
  const float floatDefault = 0.8125f;
  const std::string stringDefault = "<default>";
  if (const int* number = std::get_if<int>(&expected)) {
    EXPECT_EQ(store.GetInt(key, *number == intDefault ? 0 : intDefault), *number);
    EXPECT_EQ(Bits(store.GetFloat(key, floatDefault)), Bits(floatDefault));
    EXPECT_EQ(store.GetString(key, stringDefault), stringDefault);
  } else if (const float* real = std::get_if<float>(&expected)) {
    const float otherDefault = Bits(*real) == Bits(floatDefault) ? 0.5f : floatDefault;
    EXPECT_EQ(Bits(store.GetFloat(key, otherDefault)), Bits(*real));
    EXPECT_EQ(store.GetInt(key, intDefault), intDefault);
    EXPECT_EQ(store.GetString(key, stringDefault), stringDefault);
  } else {
    const std::string& text = std::get<std::string>(expected);
    EXPECT_EQ(store.GetString(key, text + "#"), text);
    EXPECT_EQ(store.GetInt(key, intDefault), intDefault);
    EXPECT_EQ(Bits(store.GetFloat(key, floatDefault)), Bits(floatDefault));
  }
}

// A scripted sequence of writes, applied both to a store and to a plain map that models it.
struct Op {
  enum Kind { Set, Delete, DeleteAll } kind;
  std::string key;
  engine::PrefValue value;
};
using Ops = std::vector<Op>;
using Model = std::map<std::string, engine::PrefValue>;

inline bool Apply(engine::PrefStore& store, const Ops& ops) {
  for (const Op& op : ops) {
    if (op.kind == Op::Set && !Write(store, op.key, op.value)) return false;
    if (op.kind == Op::Delete) store.DeleteKey(op.key);
    if (op.kind == Op::DeleteAll) store.DeleteAll();
  }
  return true;
}

inline Model Apply(Model model, const Ops& ops) {
  for (const Op& op : ops) {
    if (op.kind == Op::Set) model[op.key] = op.value;
    if (op.kind == Op::Delete) model.erase(op.key);
    if (op.kind == Op::DeleteAll) model.clear();
  }
  return model;
}

// Checks that the store holds exactly `model` as far as the keys named in `ops` go.
inline void ExpectMatches(const engine::PrefStore& store, const Model& model, const Ops& ops) {
  for (const Op& op : ops) {
    if (op.kind == Op::DeleteAll || model.count(op.key)) continue;
    EXPECT_FALSE(store.HasKey(op.key)) << "key '" << op.key << "'";
  }
  for (const auto& [key, value] : model) ExpectHolds(store, key, value);
}

// A saved state worth a few pages of file: ints, floats (NaN and -0 among them) and strings.
inline Ops BaseWrites() {
  Ops ops;
  for (int i = 0; i < 100; ++i) ops.push_back({Op::Set, engine::Str("level.", i), i * 7 - 300});
  for (int i = 0; i < 20; ++i) ops.push_back({Op::Set, engine::Str("volume.", i), i / 8.0f});
  for (int i = 0; i < 20; ++i)
    ops.push_back({Op::Set, engine::Str("name.", i), engine::Str("player ", i, std::string(200, '~'))});
  ops.push_back({Op::Set, "nan", FromBits(0x7fc00001u)});
  ops.push_back({Op::Set, "minus zero", -0.0f});
  return ops;
}

// Writes that follow a save of BaseWrites() without being saved themselves.
struct Tail {
  const char* name;
  Ops ops;
};
inline void PrintTo(const Tail& tail, std::ostream* out) { *out << tail.name; }
inline std::vector<Tail> UnsavedTails() {
  Ops mixed;
  for (int i = 0; i < 50; ++i) mixed.push_back({Op::Set, engine::Str("level.", i), -i});
  for (int i = 50; i < 60; ++i) mixed.push_back({Op::Delete, engine::Str("level.", i), 0});
  for (int i = 0; i < 20; ++i) mixed.push_back({Op::Set, engine::Str("new.", i), engine::Str("n", i)});
  mixed.push_back({Op::Set, "name.0", 5});  // another type
  return {
      {"Nothing", {}},
      {"OverwritesDeletesAndNewKeys", mixed},
      {"DeleteAllThenWrite", {{Op::DeleteAll, "", 0}, {Op::Set, "after", std::string("only me")}}},
  };
}

inline Ops Concat(Ops a, const Ops& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Saves BaseWrites() to a store in `dir` and closes it, so the whole store is in the main file.
inline void MakeStore(const TempDir& dir) {
  {
    auto store = engine::PrefStore::OpenFile(dir.path());
    ASSERT_TRUE(Apply(*store, BaseWrites()));
    ASSERT_TRUE(store->Save());
  }
  ASSERT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal"));
  ASSERT_GE(std::filesystem::file_size(dir / "prefs.sqlite"), 4u * 4096u);  // several pages
}

// Runs `sql` on the file at `path` with a connection of its own.
inline void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The first error line that contains every one of `needles`, or empty.
inline std::string ErrorNaming(const std::vector<std::string>& needles) {
  for (const engine::LogEntry& entry : engine::Log::Entries()) {
    if (entry.level != engine::LogLevel::Error) continue;
    bool all = true;
    for (const std::string& needle : needles) all = all && entry.text.find(needle) != std::string::npos;
    if (all) return entry.text;
  }
  return {};
}

// Blocks the calling child process until it is killed. Children call it after their last
// ready() so that nothing of theirs (above all a PrefStore destructor) runs after the signal.
[[noreturn]] inline void WaitForKill() {
  for (;;) pause();
}

// Runs `body` in a forked child and kills the child with SIGKILL. `body` reports progress through
// ready(token) and must never return once it has done what it was asked (it ends in WaitForKill()
// or an endless loop); returning means it failed, and the child then exits without being killed.
// `onReady` runs in the parent for every token and returns true to kill the child at once, so the
// child is cut off wherever it is after that ready(). Returns an empty string on success, else
// what went wrong.
inline std::string RunChildKilledWithSigkill(
    const std::function<void(const std::function<void(uint32_t)>& ready)>& body,
    const std::function<bool(uint32_t)>& onReady = [](uint32_t) { return true; }) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    body([&](uint32_t token) {
      if (write(fds[1], &token, sizeof token) != static_cast<ssize_t>(sizeof token)) _exit(4);
    });
    _exit(3);
  }
  close(fds[1]);
  std::string failure;
  for (;;) {
    uint32_t token = 0;
    if (read(fds[0], &token, sizeof token) != static_cast<ssize_t>(sizeof token)) {
      failure = "the child stopped before it was killed";
      break;
    }
    if (onReady(token)) break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  const pid_t waited = waitpid(pid, &status, 0);
  close(fds[0]);
  if (waited != pid) return "waitpid failed";
  if (!failure.empty()) {
    if (WIFEXITED(status)) failure += engine::Str(" (exit status ", WEXITSTATUS(status), ")");
    return failure;
  }
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "the child was not killed by SIGKILL";
  return {};
}

}  // namespace prefs_test
