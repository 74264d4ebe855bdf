/*
 * Keeps the backend's sessions, devices, promotion records and their counts in one SQLite
 * database. Open() creates the schema, prepares the statements and fills an empty promotion table;
 * later calls reuse those statements for as long as the object lives. They share one connection,
 * so the calls made on an open store hold _mutex while they bind, step and read. Writes of several
 * rows run in one transaction, so a failure leaves the earlier contents as they were.
 */
#include "tools/backend/BackendStore.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <utility>

namespace deadline::backend {

namespace {

// IF NOT EXISTS lets Open() run this on a database that already has its tables; a table definition
// changed here does not alter the table in such a file. promo_counts has no reference to promos,
// so counts outlive the records that ReplacePromos() deletes.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sessions (
  id INTEGER PRIMARY KEY,
  key TEXT NOT NULL UNIQUE,
  device_key TEXT NOT NULL,
  game_key TEXT NOT NULL,
  received_ms INTEGER NOT NULL,
  json TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS session_games (
  session_id INTEGER NOT NULL REFERENCES sessions(id),
  position INTEGER NOT NULL,
  level INTEGER,
  score REAL,
  status TEXT,
  playtime INTEGER,
  PRIMARY KEY (session_id, position)
);
CREATE TABLE IF NOT EXISTS devices (
  id INTEGER PRIMARY KEY,
  device_key TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS promos (
  id INTEGER PRIMARY KEY,
  game_key TEXT NOT NULL,
  game_id INTEGER NOT NULL,
  video_id INTEGER NOT NULL,
  link TEXT NOT NULL,
  video TEXT NOT NULL,
  name TEXT NOT NULL,
  UNIQUE (game_id, video_id)
);
CREATE TABLE IF NOT EXISTS promo_counts (
  game_id INTEGER NOT NULL,
  video_id INTEGER NOT NULL,
  displays INTEGER NOT NULL DEFAULT 0,
  clicks INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (game_id, video_id)
);
)sql";

// Resets a statement when it goes out of scope, so each use starts from a clean state.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : _statement(statement) {}
  // Clearing matters as much as the reset, which keeps old bindings: a game without a score would
  // otherwise store the score of the game before it.
  ~Use() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return _statement; }

 private:
  sqlite3_stmt* _statement;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
  // step. An empty string is bound as empty text and not as NULL, which the NOT NULL columns
  // accept.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its byte count, since the fetch may convert the value and change
  // its length. NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

bool StepDone(sqlite3_stmt* statement) { return sqlite3_step(statement) == SQLITE_DONE; }

}  // namespace

const std::vector<PromoRecord>& BackendStore::DevelopmentPromos() {
  static const std::vector<PromoRecord> records = {
      {"dev-paper-planes", 101, 1, "https://play.example.com/store/apps/details?id=com.brannoc.paperplanes",
       "https://cdn.example.com/promo/paper-planes.mp4", "Paper Planes"},
      {"dev-tiny-heist", 102, 2, "https://play.example.com/store/apps/details?id=com.brannoc.tinyheist",
       "https://cdn.example.com/promo/tiny-heist.mp4", "Tiny Heist"},
      {"dev-word-garden", 103, 3, "https://play.example.com/store/apps/details?id=com.brannoc.wordgarden",
       "https://cdn.example.com/promo/word-garden.mp4", "Word Garden"},
  };
  return records;
}

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  // From here the store owns db, so each early return closes it. The message is copied into
  // `error` first, while the connection is still open.
  std::unique_ptr<BackendStore> store(new BackendStore(db));
  if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=NORMAL") ||
      !store->Exec("PRAGMA foreign_keys=ON") || !store->Exec(kSchema) || !store->Prepare()) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  // Promos() locks _mutex itself, so the lock is taken only after it returns; the mutex is not
  // recursive. A table emptied through ReplacePromos() is filled again at the next Open().
  if (store->Promos().empty()) {
    std::lock_guard<std::mutex> lock(store->_mutex);
    const bool ok = store->Exec("BEGIN IMMEDIATE") && store->InsertPromos(DevelopmentPromos()) && store->Exec("COMMIT");
    if (!ok) {
      error = sqlite3_errmsg(db);
      return nullptr;
    }
  }
  return store;
}

// Expects the caller to hold _mutex and an open transaction. It stops at the first row that fails,
// for example a repeated (game_id, video_id), and leaves the undoing to the caller.
bool BackendStore::InsertPromos(const std::vector<PromoRecord>& records) {
  for (const PromoRecord& r : records) {
    Use insert(_insertPromo);
    BindText(*insert, 1, r.game_key);
    sqlite3_bind_int64(*insert, 2, r.game_id);
    sqlite3_bind_int64(*insert, 3, r.video_id);
    BindText(*insert, 4, r.link);
    BindText(*insert, 5, r.video);
    BindText(*insert, 6, r.name);
    if (!StepDone(*insert)) return false;
  }
  return true;
}

bool BackendStore::ReplacePromos(const std::vector<PromoRecord>& records, std::string& error) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!Exec("BEGIN IMMEDIATE")) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  // The delete and the inserts commit together, so a failed insert brings the old records back.
  if (Exec("DELETE FROM promos") && InsertPromos(records) && Exec("COMMIT")) return true;
  // Read before the ROLLBACK, which would replace the message.
  error = sqlite3_errmsg(_db);
  Exec("ROLLBACK");
  return false;
}

bool BackendStore::ParsePromos(const std::string& text, std::vector<PromoRecord>& records, std::string& error) {
  using nlohmann::json;
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    error = "not a JSON array of promotion records";
    return false;
  }
  // Cleared only once the text is known to be an array. When a later record is refused, `records`
  // still holds those before it, so use it only on true. An empty array is accepted and gives no
  // records.
  records.clear();
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& r = doc[i];
    const std::string where = "record " + std::to_string(i) + ": ";
    auto textOf = [&r](const char* name) -> std::optional<std::string> {
      auto it = r.is_object() ? r.find(name) : r.end();
      if (it == r.end() || !it->is_string()) return std::nullopt;
      return it->get<std::string>();
    };
    auto numberOf = [&r](const char* name) -> std::optional<int64_t> {
      auto it = r.is_object() ? r.find(name) : r.end();
      if (it == r.end() || !it->is_number_integer()) return std::nullopt;
      return it->get<int64_t>();
    };
    PromoRecord record;
    for (auto [name, field] : {std::pair{"game_key", &record.game_key}, std::pair{"name", &record.name}}) {
      std::optional<std::string> value = textOf(name);
      if (!value || value->empty()) {
        error = where + name + " must be a non-empty string";
        return false;
      }
      *field = *value;
    }
    for (auto [name, field] : {std::pair{"link", &record.link}, std::pair{"video", &record.video}}) {
      std::optional<std::string> value = textOf(name);
      if (!value || value->rfind("https://", 0) != 0 || value->size() == 8) {
        error = where + name + " must be an https:// address";
        return false;
      }
      *field = *value;
    }
    for (auto [name, field] : {std::pair{"game_id", &record.game_id}, std::pair{"video_id", &record.video_id}}) {
      std::optional<int64_t> value = numberOf(name);
      if (!value) {
        error = where + name + " must be a whole number";
        return false;
      }
      *field = *value;
    }
    records.push_back(std::move(record));
  }
  return true;
}

BackendStore::BackendStore(sqlite3* db) : _db(db) {}

BackendStore::~BackendStore() {
  // Statements go before the connection: sqlite3_close refuses to close while one is still
  // unfinalized.
  for (sqlite3_stmt* s : {_insertSession, _insertGame, _countSessions, _selectPromos, _insertDevice, _selectDevice,
                          _countDisplay, _countClick, _selectCounts, _begin, _commit, _rollback, _insertPromo})
    sqlite3_finalize(s);
  sqlite3_close(_db);
}

bool BackendStore::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool BackendStore::Prepare() {
  // Placeholders count from 1 and result columns from 0, and the methods below use those positions
  // as plain numbers, so a changed column order has to be followed there.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_insertSession,
       "INSERT INTO sessions (key, device_key, game_key, received_ms, json) VALUES (?, ?, ?, ?, ?) "
       "ON CONFLICT (key) DO NOTHING"},
      {&_insertGame,
       "INSERT INTO session_games (session_id, position, level, score, status, playtime) VALUES (?, ?, ?, ?, ?, ?)"},
      {&_countSessions, "SELECT COUNT(*) FROM sessions"},
      {&_selectPromos, "SELECT game_key, game_id, video_id, link, video, name FROM promos ORDER BY id"},
      {&_insertDevice, "INSERT INTO devices (device_key) VALUES (?) ON CONFLICT (device_key) DO NOTHING"},
      {&_selectDevice, "SELECT id FROM devices WHERE device_key = ?"},
      {&_countDisplay,
       "INSERT INTO promo_counts (game_id, video_id, displays) VALUES (?, ?, 1) "
       "ON CONFLICT (game_id, video_id) DO UPDATE SET displays = displays + 1"},
      {&_countClick,
       "INSERT INTO promo_counts (game_id, video_id, clicks) VALUES (?, ?, 1) "
       "ON CONFLICT (game_id, video_id) DO UPDATE SET clicks = clicks + 1"},
      {&_selectCounts, "SELECT displays, clicks FROM promo_counts WHERE game_id = ? AND video_id = ?"},
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
      {&_insertPromo, "INSERT INTO promos (game_key, game_id, video_id, link, video, name) VALUES (?, ?, ?, ?, ?, ?)"},
  };
  for (const auto& [statement, sql] : statements)
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) return false;
  return true;
}

BackendStore::AddResult BackendStore::AddSession(const SessionRow& row) {
  std::lock_guard<std::mutex> lock(_mutex);
  {
    Use begin(_begin);
    // IMMEDIATE takes the write lock at once, so a busy database is found here, before a row is
    // written.
    if (!StepDone(*begin)) return AddResult::Failed;
  }
  auto fail = [this] {
    Use rollback(_rollback);
    sqlite3_step(*rollback);
    return AddResult::Failed;
  };
  int64_t sessionId = 0;
  {
    Use insert(_insertSession);
    BindText(*insert, 1, row.key);
    BindText(*insert, 2, row.device_key);
    BindText(*insert, 3, row.game_key);
    sqlite3_bind_int64(*insert, 4, row.received_ms);
    BindText(*insert, 5, row.json);
    if (!StepDone(*insert)) return fail();
    // A key already stored inserts nothing and still ends in SQLITE_DONE; only the change count
    // tells it from a new one. The transaction ends here and the repeat's games are ignored.
    if (sqlite3_changes(_db) == 0) {
      Use rollback(_rollback);
      sqlite3_step(*rollback);
      return AddResult::Repeat;
    }
    // Taken before the games go in, since each of their inserts changes the connection's last row
    // id.
    sessionId = sqlite3_last_insert_rowid(_db);
  }
  for (size_t i = 0; i < row.games.size(); ++i) {
    const SessionGame& g = row.games[i];
    Use insert(_insertGame);
    sqlite3_bind_int64(*insert, 1, sessionId);
    sqlite3_bind_int64(*insert, 2, static_cast<int64_t>(i));
    // Unset members stay unbound and are stored as NULL, which keeps a missing score apart from a
    // score of 0.
    if (g.level) sqlite3_bind_int64(*insert, 3, *g.level);
    if (g.score) sqlite3_bind_double(*insert, 4, *g.score);
    if (g.status) BindText(*insert, 5, *g.status);
    if (g.playtime) sqlite3_bind_int64(*insert, 6, *g.playtime);
    if (!StepDone(*insert)) return fail();
  }
  Use commit(_commit);
  if (!StepDone(*commit)) return fail();
  return AddResult::Stored;
}

int64_t BackendStore::SessionCount() {
  std::lock_guard<std::mutex> lock(_mutex);
  Use count(_countSessions);
  return sqlite3_step(*count) == SQLITE_ROW ? sqlite3_column_int64(*count, 0) : 0;
}

std::vector<PromoRecord> BackendStore::Promos() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<PromoRecord> records;
  Use select(_selectPromos);
  while (sqlite3_step(*select) == SQLITE_ROW) {
    PromoRecord r;
    r.game_key = ColumnText(*select, 0);
    r.game_id = sqlite3_column_int64(*select, 1);
    r.video_id = sqlite3_column_int64(*select, 2);
    r.link = ColumnText(*select, 3);
    r.video = ColumnText(*select, 4);
    r.name = ColumnText(*select, 5);
    records.push_back(std::move(r));
  }
  return records;
}

std::optional<int64_t> BackendStore::DeviceId(const std::string& deviceKey) {
  std::lock_guard<std::mutex> lock(_mutex);
  {
    Use insert(_insertDevice);
    BindText(*insert, 1, deviceKey);
    if (!StepDone(*insert)) return std::nullopt;
  }
  // The insert does nothing for a known key, so the id comes from a lookup that serves both cases;
  // the last row id would belong to some other insert.
  Use select(_selectDevice);
  BindText(*select, 1, deviceKey);
  if (sqlite3_step(*select) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(*select, 0);
}

bool BackendStore::Count(sqlite3_stmt* statement, int64_t gameId, int64_t videoId) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The first display of a pair creates its row with 1 display and 0 clicks, and the second makes
  // it 2. A pair needs no matching record in promos.
  Use count(statement);
  sqlite3_bind_int64(*count, 1, gameId);
  sqlite3_bind_int64(*count, 2, videoId);
  return StepDone(*count);
}

bool BackendStore::CountDisplay(int64_t gameId, int64_t videoId) { return Count(_countDisplay, gameId, videoId); }
bool BackendStore::CountClick(int64_t gameId, int64_t videoId) { return Count(_countClick, gameId, videoId); }

PromoCounts BackendStore::Counts(int64_t gameId, int64_t videoId) {
  std::lock_guard<std::mutex> lock(_mutex);
  Use select(_selectCounts);
  sqlite3_bind_int64(*select, 1, gameId);
  sqlite3_bind_int64(*select, 2, videoId);
  PromoCounts counts;
  // A pair never counted has no row, and the PromoCounts comes back as constructed.
  if (sqlite3_step(*select) == SQLITE_ROW) {
    counts.displays = sqlite3_column_int64(*select, 0);
    counts.clicks = sqlite3_column_int64(*select, 1);
  }
  return counts;
}

}  // namespace deadline::backend
