#include "engine/prefs/SqlitePrefBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;
// Another process holding the write lock (a second copy of the game) is waited for this long
// before a save gives up and stays pending.
constexpr int kBusyTimeoutMs = 500;

// The `type` column.
enum StoredType : int { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

// Damage or a foreign file, as opposed to I/O trouble, locks or permissions.
bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a statement that yields at most one row; `text` receives that row's first column.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    text = rc == SQLITE_ROW ? ColumnString(statement, 0) : std::string();
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// Reads one row into `values`; otherwise answers why the row is not one this store writes.
std::string ReadRow(sqlite3_stmt* row, PrefMap& values) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "the key is not text";
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return "the type column is not an integer";
  std::string key = ColumnString(row, 0);
  const sqlite3_int64 type = sqlite3_column_int64(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  const sqlite3_int64 number = sqlite3_column_int64(row, 2);
  if (type == kStoredInt) {
    if (storage != SQLITE_INTEGER) return "an int stored as another kind of value";
    if (number < INT_MIN || number > INT_MAX)
      return Str("the int ", static_cast<long long>(number), " is beyond 32 bits");
    values.emplace(std::move(key), static_cast<int>(number));
  } else if (type == kStoredFloat) {
    if (storage != SQLITE_INTEGER) return "a float stored as another kind of value";
    if (number < 0 || number > static_cast<sqlite3_int64>(UINT32_MAX)) return "the float's bits are beyond 32 bits";
    const auto bits = static_cast<uint32_t>(number);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    values.emplace(std::move(key), value);
  } else if (type == kStoredString) {
    if (storage != SQLITE_TEXT) return "a string stored as another kind of value";
    values.emplace(std::move(key), ColumnString(row, 2));
  } else {
    return Str("unknown value type ", static_cast<long long>(type));
  }
  return {};
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC: the text outlives the statement's next reset, which follows every step.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    return sqlite3_bind_int(statement, 2, kStoredInt) == SQLITE_OK &&
           sqlite3_bind_int64(statement, 3, *number) == SQLITE_OK;
  }
  if (const float* real = std::get_if<float>(&value)) {
    uint32_t bits;
    std::memcpy(&bits, real, sizeof bits);
    return sqlite3_bind_int(statement, 2, kStoredFloat) == SQLITE_OK &&
           sqlite3_bind_int64(statement, 3, bits) == SQLITE_OK;
  }
  return sqlite3_bind_int(statement, 2, kStoredString) == SQLITE_OK &&
         BindText(statement, 3, std::get<std::string>(value));
}

bool Occupied(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

SqlitePrefBackend::OpenResult SqlitePrefBackend::Open(const std::string& path) {
  OpenResult result;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    result.status = IsUnreadable(rc) ? Status::Unreadable : Status::Unavailable;
    result.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return result;
  }
  // From here the backend owns the connection, and closes it on every path out: a file that turns
  // out to be unreadable is closed before the caller moves it aside.
  std::unique_ptr<SqlitePrefBackend> backend(new SqlitePrefBackend(db));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing normally copies the write-ahead log into the main file. Until the file has proved
  // readable, it must not: a damaged file is moved aside together with its log, both untouched.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  result.status = backend->Setup(result);
  if (result.status == Status::Ok) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.backend = std::move(backend);
  } else {
    result.values.clear();
    result.skipped.clear();
  }
  return result;
}

SqlitePrefBackend::Status SqlitePrefBackend::Setup(OpenResult& result) {
  std::string& error = result.error;
  auto failed = [&](int rc, const char* what) {
    error = Str(what, ": ", sqlite3_errmsg(_db));
    return IsUnreadable(rc) ? Status::Unreadable : Status::Unavailable;
  };
  auto unreadable = [&](std::string why) {
    error = std::move(why);
    return Status::Unreadable;
  };

  // The file is checked and read before anything is written to it, so that a file that has to be
  // moved aside is kept exactly as it was found.
  std::string text;
  int rc = QueryText(_db, "PRAGMA quick_check", text);
  if (rc != SQLITE_OK) return failed(rc, "checking the file");
  if (text != "ok") return unreadable("integrity check failed: " + text);

  rc = QueryText(_db, "PRAGMA user_version", text);
  if (rc != SQLITE_OK) return failed(rc, "reading the schema version");
  const int version = std::atoi(text.c_str());
  if (version == 0) {
    rc = QueryText(_db, "SELECT count(*) FROM sqlite_master", text);
    if (rc != SQLITE_OK) return failed(rc, "reading the schema");
    if (text != "0") return unreadable("the file holds tables that are not a preference store");
  } else if (version == kSchemaVersion) {
    const Status loaded = Load(result);
    if (loaded != Status::Ok) return loaded;
  } else {
    return unreadable(Str("unknown schema version ", version));
  }

  rc = QueryText(_db, "PRAGMA journal_mode=WAL", text);
  if (rc != SQLITE_OK) return failed(rc, "setting the journal mode");
  if (text != "wal") {
    // Still atomic and durable with the rollback journal, only slower.
    Log::Warning(Str("PrefStore: write-ahead log unavailable, journal mode is ", text));
  }
  rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc, "setting the synchronous mode");

  if (version == 0) {
    rc = sqlite3_exec(_db,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
                      " type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
                      "PRAGMA user_version=1;"
                      "COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const Status status = failed(rc, "creating the store");
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return status;
    }
  }

  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
      {&_clear, "DELETE FROM prefs"},
      {&_upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&_remove, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v2(_db, s.sql, -1, s.statement, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "preparing statements");
  }
  return Status::Ok;
}

SqlitePrefBackend::Status SqlitePrefBackend::Load(OpenResult& result) {
  std::string& error = result.error;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (rc == SQLITE_ERROR) {  // a plain SQL error: the file lacks this store's table or columns
    error = Str("not this store's table: ", sqlite3_errmsg(_db));
    return Status::Unreadable;
  }
  if (rc != SQLITE_OK) {
    error = Str("reading the stored values: ", sqlite3_errmsg(_db));
    return IsUnreadable(rc) ? Status::Unreadable : Status::Unavailable;
  }
  // A row this store would not have written (another program's, or a bit flipped inside a value)
  // costs that key only; the file itself is still a readable store.
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string why = ReadRow(select, result.values);
    if (why.empty()) continue;
    const bool textKey = sqlite3_column_type(select, 0) == SQLITE_TEXT;
    _purgeForeignKeys = _purgeForeignKeys || !textKey;
    result.skipped.push_back({ColumnString(select, 0), std::move(why), textKey});
  }
  Status status = Status::Ok;
  if (rc != SQLITE_DONE) {
    error = Str("reading the stored values: ", sqlite3_errmsg(_db));
    status = IsUnreadable(rc) ? Status::Unreadable : Status::Unavailable;
  }
  sqlite3_finalize(select);
  return status;
}

SqlitePrefBackend::~SqlitePrefBackend() {
  for (sqlite3_stmt* statement : {_begin, _commit, _rollback, _clear, _upsert, _remove}) sqlite3_finalize(statement);
  // Closing the last connection checkpoints the write-ahead log into the file and removes it.
  if (sqlite3_close(_db) != SQLITE_OK)
    Log::Error(Str("PrefStore: closing the store file failed: ", sqlite3_errmsg(_db)));
}

bool SqlitePrefBackend::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void SqlitePrefBackend::Fail(const char* what) {
  Log::Error(Str("PrefStore: ", what, " failed: ", sqlite3_errmsg(_db)));
}

bool SqlitePrefBackend::Commit(bool clearAll, const std::vector<PrefChange>& changes) {
  if (!Step(_begin)) {
    Fail("starting the save");
    return false;
  }
  bool ok = !clearAll || Step(_clear);
  if (ok && _purgeForeignKeys)
    ok = sqlite3_exec(_db, "DELETE FROM prefs WHERE typeof(key) <> 'text'", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const PrefChange& change : changes) {
    if (!ok) break;
    if (change.value != nullptr) {
      ok = BindText(_upsert, 1, *change.key) && BindValue(_upsert, *change.value) && Step(_upsert);
    } else {
      ok = BindText(_remove, 1, *change.key) && Step(_remove);
    }
  }
  ok = ok && Step(_commit);
  if (ok) _purgeForeignKeys = false;
  if (!ok) {
    Fail("writing the save");
    // The whole batch is undone; the caller keeps it pending.
    if (sqlite3_get_autocommit(_db) == 0) Step(_rollback);
  }
  return ok;
}

std::string SqlitePrefBackend::MoveAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = Str(path, ".corrupt-", static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int n = 1; Occupied(target) || Occupied(target + "-wal") || Occupied(target + "-shm"); ++n)
    target = Str(base, "-", n);

  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = Str("renaming to ", target, ": ", ec.message());
    return {};
  }
  // The log files belong to the old file: a fresh store must not replay them, so they move with it.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!Occupied(path + suffix)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error = Str("renaming ", path, suffix, ": ", ec.message());
      return {};
    }
  }
  return target;
}

}  // namespace engine
