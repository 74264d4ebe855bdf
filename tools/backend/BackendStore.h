#pragma once
// The development backend's database: one SQLite file in WAL mode, opened once and shared by the
// server's worker threads behind one mutex. Every statement is a prepared statement with bound
// values; nothing that arrives over HTTP is ever pasted into SQL text.
//
// Tables:
//   sessions       one row per posted session: its key (UNIQUE), the device and game keys of the
//                  document, the time it was received (ms since the epoch) and the document itself
//   session_games  the session's `games`, one row each (position, level, score, status, playtime)
//   devices        the device keys the cross-promotion requests named, each with a small id
//   promos         the cross-promotion records (seeded with three development records)
//   promo_counts   displays and clicks per (game_id, video_id)
//
// A session and its games are written in one transaction: a reader, or the file after a kill,
// sees the whole session or none of it. Once AddSession returns, the session is committed (WAL
// with synchronous=NORMAL: it survives the process being killed; a power cut may lose the last
// commits).
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace deadline::backend {

struct PromoRecord {
  std::string game_key;
  int64_t game_id = 0;
  int64_t video_id = 0;
  std::string link;
  std::string video;
  std::string name;
};

struct PromoCounts {
  int64_t displays = 0;
  int64_t clicks = 0;
};

// One game of a posted session (the members that are present and of the right type).
struct SessionGame {
  std::optional<int64_t> level;
  std::optional<double> score;
  std::optional<std::string> status;
  std::optional<int64_t> playtime;
};

struct SessionRow {
  std::string key;
  std::string device_key;
  std::string game_key;
  int64_t received_ms = 0;
  std::string json;  // the posted document, as received
  std::vector<SessionGame> games;
};

class BackendStore {
 public:
  enum class AddResult { Stored, Repeat, Failed };

  // Opens (creating when needed) the database at `path`, sets WAL and makes the tables. The
  // promotion table is seeded with the development records when it is empty. nullptr, with the
  // reason in `error`, when the file cannot be used.
  static std::unique_ptr<BackendStore> Open(const std::string& path, std::string& error);
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  // Stores a session once per key: Repeat (nothing written) when the key is already stored.
  AddResult AddSession(const SessionRow& row);
  int64_t SessionCount();

  // The promotion records in id order.
  std::vector<PromoRecord> Promos();
  // The id of a device key, made on first use.
  std::optional<int64_t> DeviceId(const std::string& deviceKey);
  bool CountDisplay(int64_t gameId, int64_t videoId);
  bool CountClick(int64_t gameId, int64_t videoId);
  PromoCounts Counts(int64_t gameId, int64_t videoId);

  // Replaces every promotion record with `records` in one transaction (nothing changes when it
  // fails: a (game_id, video_id) pair twice, for one). An empty list leaves the table empty
  // until the next Open, which seeds it again.
  bool ReplacePromos(const std::vector<PromoRecord>& records, std::string& error);

  // The development records put in an empty promotion table.
  static const std::vector<PromoRecord>& DevelopmentPromos();
  // Promotion records from a JSON array of objects with the members of PromoRecord: a non-empty
  // game_key and name, whole game_id and video_id, https:// link and video. False, with what is
  // wrong and where in `error`, for anything else.
  static bool ParsePromos(const std::string& text, std::vector<PromoRecord>& records, std::string& error);

 private:
  explicit BackendStore(sqlite3* db);
  bool Prepare();
  bool Exec(const char* sql);
  bool Count(sqlite3_stmt* statement, int64_t gameId, int64_t videoId);
  bool InsertPromos(const std::vector<PromoRecord>& records);

  std::mutex _mutex;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _insertSession = nullptr;
  sqlite3_stmt* _insertGame = nullptr;
  sqlite3_stmt* _countSessions = nullptr;
  sqlite3_stmt* _selectPromos = nullptr;
  sqlite3_stmt* _insertDevice = nullptr;
  sqlite3_stmt* _selectDevice = nullptr;
  sqlite3_stmt* _countDisplay = nullptr;
  sqlite3_stmt* _countClick = nullptr;
  sqlite3_stmt* _selectCounts = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _insertPromo = nullptr;
};

}  // namespace deadline::backend
