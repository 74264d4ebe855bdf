#pragma once
// The preference store's file on SQLite. One table, `prefs(key, type, value)`, schema version 1
// in the header's user_version. Ints are stored as INTEGER, strings as TEXT, and floats as the
// INTEGER holding their 32 bits, so that every float (negative zero, NaN, infinities) reads back
// bit for bit; SQLite's REAL would turn NaN into NULL and may drop the sign of zero.
//
// The file runs with journal_mode=WAL and synchronous=FULL: a commit is fsynced before it returns,
// and a commit interrupted by a crash is rolled back when the file is next opened. Each save is
// one transaction of prepared statements; keys and values are always bound as parameters.
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefBackend final : public PrefBackend {
 public:
  enum class Status {
    Ok,
    Unreadable,   // the file exists but is not a readable store: move it aside and start afresh
    Unavailable,  // the file could not be opened or read for another reason (I/O, permissions)
  };
  // A stored row that holds no value this store writes; it is left out of `values`.
  struct SkippedRow {
    std::string key;  // the key as text (a key stored as another type is shown converted)
    std::string why;
    bool textKey = true;  // false: the key is not text; the first save removes such rows itself
  };
  struct OpenResult {
    Status status = Status::Unavailable;
    std::unique_ptr<SqlitePrefBackend> backend;  // set when status is Ok
    PrefMap values;                              // every readable row, when status is Ok
    std::vector<SkippedRow> skipped;             // the unreadable rows, when status is Ok
    std::string error;                           // why, when status is not Ok
  };

  // Opens or creates the store file at `path` and reads every stored value. Rows that are not
  // this store's values are reported in `skipped`, never a reason to refuse the file.
  static OpenResult Open(const std::string& path);

  // Renames the store file at `path`, with its WAL and shared-memory files when present, to an
  // unused `<path>.corrupt-<unix time>[-<n>]`. Returns the new path of the store file, or an empty
  // string (and the reason in `error`) when it could not be moved.
  static std::string MoveAside(const std::string& path, std::string& error);

  ~SqlitePrefBackend() override;
  bool Commit(bool clearAll, const std::vector<PrefChange>& changes) override;

 private:
  explicit SqlitePrefBackend(sqlite3* db) : _db(db) {}
  Status Setup(OpenResult& result);
  Status Load(OpenResult& result);
  bool Step(sqlite3_stmt* statement);
  void Fail(const char* what);

  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _clear = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _remove = nullptr;
  bool _purgeForeignKeys = false;  // rows with a key that is not text wait for the next commit
};

}  // namespace engine
