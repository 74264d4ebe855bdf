// `deadline backend` as the game's services meet it: the real process on 127.0.0.1 (started by
// tests/support/BackendProcess.h), spoken to over HTTP, its database read with SQLite.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/BackendProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
// Checks a local HTTP backend from the outside: a test sends requests, looks at the status and
// JSON of the replies, then reads the SQLite file to see what was kept. Tests on the Backend
// fixture have a server process of their own, and the exact row counts they compare rely on its
// database holding nothing but what that test sent. The BackendCommand tests run the tool to its
// end through RunTool, or start a server with arguments of their own. Two fixture tests end the
// server and start it again on the same object, expecting the earlier sessions to be known still.
constexpr size_t kMaxBody = size_t(1) << 20;

// The client's encoding of a query value: letters, digits and "-._~" as they are, every other
// byte %XX.
std::string Escape(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte is taken as unsigned so that values above 0x7F stay valid arguments for isalnum and
  // shift down to an index from 0 to 15. As a negative char, c >> 4 would index before the table.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low half: 0xC3 gives index 12 and then 3, so "%C3", and é (C3 A9)
      // becomes "%C3%A9".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A session document shaped like the game's (a few members of each kind, one finished game).
json Session(const std::string& key, const std::string& deviceKey = "device-1") {
  // A braced list made only of pairs that begin with a string becomes a JSON object, so events is
  // an object with one member. json::array keeps games an array, here with a single object in it.
  return json{{"device_key", deviceKey},
              {"device_platform", 2},
              {"device_model", "Pixel Test"},
              {"game_key", "deadline-dev"},
              {"game_version", "1.0"},
              {"session",
               {{"key", key},
                {"is_first", true},
                {"nb_start", 0},
                {"nb_win", 1},
                {"playtime", 61000},
                {"events", {{"interstitial_show", 2}}},
                {"games", json::array({{{"level", 3}, {"score", 12.5}, {"status", "WIN"}, {"playtime", 4200}}})}}}};
}

// Read-only queries on the backend's database while it runs (WAL lets readers in).
class Db {
 public:
  // SQLite can hand back a handle even when opening fails, so it is closed here too. The null left
  // behind makes Rows report the failure, and closing null in the destructor does nothing.
  explicit Db(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(_db);
      _db = nullptr;
    }
  }
  ~Db() { sqlite3_close(_db); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  // Each row's columns as text ("NULL" for null), joined with "|".
  std::vector<std::string> Rows(const std::string& sql, const std::vector<std::string>& values = {}) const {
    std::vector<std::string> rows;
    sqlite3_stmt* s = nullptr;
    if (_db == nullptr || sqlite3_prepare_v2(_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      // Records a failure without leaving the test, so the caller carries on with an empty list,
      // which Count turns into -1.
      ADD_FAILURE() << "cannot query: " << sql << ": " << (_db ? sqlite3_errmsg(_db) : "no database");
      return rows;
    }
    // SQL parameters count from 1, so values[0] goes to the first "?". SQLITE_TRANSIENT has SQLite
    // take its own copy of the text.
    for (size_t i = 0; i < values.size(); ++i)
      sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c > 0) row += "|";
        // SQLite converts numbers to text here, so a score of 12.5 reads "12.5". The pointer holds
        // only until the next step, hence the copy into row.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        row += text != nullptr ? text : "NULL";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(s);
    return rows;
  }
  // A table name cannot be bound as a parameter, so it is joined into the SQL. The -1 of a failed
  // query differs from any real count, so a check for 0 rows cannot pass on a table that is
  // missing.
  int Count(const std::string& table) const {
    std::vector<std::string> rows = Rows("SELECT COUNT(*) FROM " + table);
    return rows.empty() ? -1 : std::stoi(rows[0]);
  }

 private:
  sqlite3* _db = nullptr;
};

// GoogleTest builds a new fixture object for each test, and with it a new BackendProcess.
class Backend : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the bodies can take a started
  // server for granted.
  void SetUp() override { ASSERT_TRUE(backend.started()) << backend.error(); }
  httplib::Result Post(const std::string& body) {
    return Client().Post("/v6/analytics/session", body, "application/json");
  }
  httplib::Result Get(const std::string& pathAndQuery) { return Client().Get(pathAndQuery.c_str()); }
  // Each call makes a new client, so no connection is carried from one request to the next or
  // across a restart. The 20 second limit turns a server that hangs into an empty Result.
  httplib::Client Client() const {
    httplib::Client c(backend.url());
    c.set_read_timeout(20, 0);
    return c;
  }
  // The promotion record of an ads/request reply (fails the test on any other reply).
  json Request(const std::string& query) {
    // Callers start their query with "&", so the server sees "?&game_key=..." and has to cope with
    // an empty first parameter.
    auto r = Get("/v6/ads/request?" + query);
    if (!r || r->status != 200) {
      ADD_FAILURE() << "ads/request?" << query << " answered " << (r ? std::to_string(r->status) : "nothing");
      return json::object();
    }
    // A reply without "data" makes at() throw, which GoogleTest reports as a failure of the
    // running test.
    return json::parse(r->body).at("data");
  }

  testsupport::BackendProcess backend;
};

TEST_F(Backend, AnswersHealthAndRefusesUnknownPaths) {
  // A Result is false when no reply arrived at all, so it is asserted before -> reads it. The
  // other tests follow the same pattern.
  auto health = Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok");
  // Near misses of real routes: a plural in place of a singular and another version number, so
  // matching by prefix or ignoring the version would show up here.
  for (const char* path : {"/", "/v6/analytics/sessions", "/v5/analytics/session", "/v6/ads/requests"}) {
    auto r = Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
  // The path exists for POST; asking for it with GET must give the same 404 as an unknown path.
  auto getSession = Get("/v6/analytics/session");
  ASSERT_TRUE(getSession);
  EXPECT_EQ(getSession->status, 404) << "sessions are posted, never fetched";
}

TEST_F(Backend, StoresASessionOncePerKey) {
  const std::string body = Session("5f0c6a52-3c4e-4b8e-9a51-0d5b8e2b7c11").dump();
  auto first = Post(body);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(json::parse(first->body), json({{"stored", true}}));
  // The same bytes again, as a client would send them after losing a reply. The repeat still
  // answers 200 and only "stored" tells it apart, so a retry counts as a success.
  auto repeat = Post(body);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->status, 200);
  EXPECT_EQ(json::parse(repeat->body), json({{"stored", false}}));
  auto other = Post(Session("0b7e3f9a-1d2c-4e5f-8a6b-7c8d9e0f1a2b").dump());
  ASSERT_TRUE(other);
  EXPECT_EQ(json::parse(other->body), json({{"stored", true}}));

  Db db(backend.db());
  EXPECT_EQ(db.Count("sessions"), 2);
  // "json = ?" is 1 when the stored document equals the posted text exactly, so the last column
  // fails if the backend writes the document anew with other spacing or member order.
  EXPECT_EQ(db.Rows("SELECT device_key, game_key, json = ? FROM sessions WHERE key = ?",
                    {body, "5f0c6a52-3c4e-4b8e-9a51-0d5b8e2b7c11"}),
            std::vector<std::string>{"device-1|deadline-dev|1"});
  // The bound is in milliseconds. A clock value stored in seconds would be about a thousand times
  // smaller and leave the count at 0.
  EXPECT_EQ(db.Rows("SELECT COUNT(*) FROM sessions WHERE received_ms > 1700000000000"), std::vector<std::string>{"2"});
  // Session's single game, found through its session's row: position counts from 0, then level,
  // score, status and playtime as they were posted.
  EXPECT_EQ(db.Rows("SELECT g.position, g.level, g.score, g.status, g.playtime FROM session_games g "
                    "JOIN sessions s ON s.id = g.session_id WHERE s.key = ?",
                    {"5f0c6a52-3c4e-4b8e-9a51-0d5b8e2b7c11"}),
            std::vector<std::string>{"0|3|12.5|WIN|4200"});
  // Two stored sessions with one game each make 2; a repeat that still inserted its games would
  // make 3.
  EXPECT_EQ(db.Count("session_games"), 2) << "the repeat added no games";
}

TEST_F(Backend, RefusesBadSessionsAndStoresNone) {
  // The three documents start out valid and have one thing removed or changed, so the refusal can
  // only come from that.
  json noKey = Session("k");
  noKey["session"].erase("key");
  json numberKey = Session("k");
  numberKey["session"]["key"] = 42;
  json noSession = Session("k");
  noSession.erase("session");
  struct Case {
    const char* what;
    std::string body;
  };
  // 129 bytes is one over the longest accepted key. In the UTF-8 case 0xC3 opens a two-byte
  // character and 0x28 cannot continue it; that body is put together by hand because dump() throws
  // on invalid UTF-8. The nesting case is well-formed JSON, 100 arrays deep, so only its depth can
  // be refused.
  const Case cases[] = {
      {"empty body", ""},
      {"truncated JSON", Session("k1").dump().substr(0, 40)},
      {"not JSON", "session=k1"},
      {"an array", "[" + Session("k2").dump() + "]"},
      {"a string", "\"k3\""},
      {"no session", noSession.dump()},
      {"a session that is not an object", R"({"session": ["key", "k4"]})"},
      {"no key", noKey.dump()},
      {"a number as key", numberKey.dump()},
      {"an empty key", Session("").dump()},
      {"a key of 129 bytes", Session(std::string(129, 'k')).dump()},
      {"invalid UTF-8", R"({"session": {"key": "k5", "name": ")" + std::string("\xC3\x28") + "\"}}"},
      {"nested too deeply",
       R"({"session": {"key": "k6", "x": )" + std::string(100, '[') + std::string(100, ']') + "}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Post(c.body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // With exceptions off, a reply that is not JSON parses to a discarded value, for which
    // contains() is false, so the check fails and prints the body instead of throwing.
    EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error")) << r->body;
  }
  // One count after all the cases covers them together. It has to come before the next post, which
  // does store a session.
  EXPECT_EQ(Db(backend.db()).Count("sessions"), 0);

  // The other side of the 129-byte case: together they pin the limit at exactly 128.
  auto longest = Post(Session(std::string(128, 'k')).dump());
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->status, 200) << "a key of 128 bytes is accepted";
}

TEST_F(Backend, RefusesBodiesOverOneMebibyteAndStoresNone) {
  // The same document padded to a given size: only its size can be wrong.
  auto padded = [](const std::string& key, size_t size) {
    json doc = Session(key);
    doc["padding"] = "";
    // Measured with the padding member present but empty, so its name and quotes are counted
    // already. Each 'p' then adds exactly one byte: with 400 bare bytes, a size of 1048576 takes
    // 1048176 of them. The size asked for must not be below the bare size, or the subtraction
    // wraps around.
    const size_t bare = doc.dump().size();
    doc["padding"] = std::string(size - bare, 'p');
    std::string text = doc.dump();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a lambda that returns a string.
    EXPECT_EQ(text.size(), size);
    return text;
  };
  auto atLimit = Post(padded("at-limit", kMaxBody));
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit->status, 200) << "exactly 1 MiB is accepted";

  auto over = Post(padded("over-limit", kMaxBody + 1));
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 413);

  // Without a Content-Length (chunked), the size is counted as the body arrives.
  const std::string chunkedBody = padded("chunked-over-limit", kMaxBody + 100);
  auto chunked = Client().Post(
      "/v6/analytics/session",
      [&chunkedBody](size_t offset, httplib::DataSink& sink) {
        // The client calls this again with a growing offset. The body has 1048676 bytes, so 16
        // pieces of 65536 bring it exactly to the limit and the last piece of 100 bytes goes over
        // it.
        const size_t n = std::min<size_t>(64 * 1024, chunkedBody.size() - offset);
        sink.write(chunkedBody.data() + offset, n);
        // Tells the client that the body is complete; a chunked request has no length that would
        // end it.
        if (offset + n == chunkedBody.size()) sink.done();
        return true;
      },
      "application/json");
  // The refusal must reach the client as a reply, not as a dropped connection, although the client
  // may still be sending.
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 413);

  Db db(backend.db());
  // Looks at the keys and not just their number, so that it is the accepted document that was kept
  // and neither of the two refused ones.
  EXPECT_EQ(db.Rows("SELECT key FROM sessions"), std::vector<std::string>{"at-limit"});
}

TEST_F(Backend, OffersPromotionRecordsWithEveryMember) {
  std::set<int64_t> seen;
  // -1 stands for holding nothing: the first request leaves out ads_game_id, and each later one
  // names the record just received.
  int64_t held = -1;
  for (int i = 0; i < 6; ++i) {
    const std::string query = "&game_key=deadline-dev&device_key=d1" +
                              (held >= 0 ? "&ads_game_key=x&ads_game_id=" + std::to_string(held) : std::string());
    json ad = Request(query);
    SCOPED_TRACE(ad.dump());
    ASSERT_TRUE(ad.is_object());
    EXPECT_TRUE(ad["game_key"].is_string() && !ad["game_key"].get<std::string>().empty());
    EXPECT_TRUE(ad["game_id"].is_number_integer());
    EXPECT_TRUE(ad["video_id"].is_number_integer());
    EXPECT_TRUE(ad["device_id"].is_number_integer());
    // rfind with position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(ad["link"].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_EQ(ad["video"].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_FALSE(ad["name"].get<std::string>().empty());
    // held still has the id sent with this request; it is replaced only on the next line.
    EXPECT_NE(ad["game_id"].get<int64_t>(), held) << "the record the client holds is not offered again";
    held = ad["game_id"].get<int64_t>();
    seen.insert(held);
  }
  // Two ids are the least that offers without a repeat in a row can give, for example 101, 102,
  // 101.
  EXPECT_GE(seen.size(), 2u);

  // A game is never offered its own promotion.
  const json first = Request("&game_key=deadline-dev");
  // Asked six times, so that a choice that varies between requests cannot pass on one lucky pick.
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(Request("&game_key=" + Escape(first["game_key"].get<std::string>()))["game_key"], first["game_key"]);
}

TEST_F(Backend, CountsDisplaysAndClicksPerGameAndVideo) {
  struct Hit {
    const char* route;
    int game, video, times;
  };
  // Seven requests over three pairs of game and video. 101 comes with videos 1 and 7, so counting
  // by game alone would merge two rows.
  for (const Hit& h :
       {Hit{"display", 101, 1, 3}, Hit{"click", 101, 1, 2}, Hit{"display", 102, 2, 1}, Hit{"display", 101, 7, 1}}) {
    for (int i = 0; i < h.times; ++i) {
      auto r = Get(std::string("/v6/ads/") + h.route + "?&game_key=deadline-dev&ads_game_key=k&ads_game_id=" +
                   std::to_string(h.game) + "&ads_device_id=1&ads_video_id=" + std::to_string(h.video));
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, 200);
      EXPECT_EQ(r->body, "{}");
    }
  }
  // Each id missing in turn, then text, a fraction, an empty value, and "%2B1", which decodes to
  // "+1": a sign is refused although many number parsers accept it.
  const char* bad[] = {"",
                       "&ads_game_id=101",
                       "&ads_video_id=1",
                       "&ads_game_id=abc&ads_video_id=1",
                       "&ads_game_id=101&ads_video_id=1.5",
                       "&ads_game_id=101&ads_video_id=",
                       "&ads_game_id=%2B1&ads_video_id=1"};
  for (const char* query : bad) {
    for (const char* route : {"display", "click"}) {
      SCOPED_TRACE(std::string(route) + "?" + query);
      auto r = Get(std::string("/v6/ads/") + route + "?" + query);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, 400);
    }
  }
  // Read after the refused requests, so it also shows that they counted nothing. A pair that was
  // displayed but not clicked has 0 clicks, not NULL.
  EXPECT_EQ(Db(backend.db()).Rows("SELECT game_id, video_id, displays, clicks FROM promo_counts ORDER BY 1, 2"),
            (std::vector<std::string>{"101|1|3|2", "101|7|1|0", "102|2|1|0"}));
}

TEST_F(Backend, DecodesPercentEncodedQueryValues) {
  const std::string awkward = "a&b=c d\xC3\xA9+%";  // "&", "=", a space, é, "+" and "%"
  const json one = Request("&game_key=deadline-dev&device_key=" + Escape(awkward));
  const json again = Request("&game_key=deadline-dev&device_key=" + Escape(awkward));
  // "a" is what the awkward key would shrink to if the query were decoded before it is split at
  // "&". The two would then share a device id.
  const json other = Request("&game_key=deadline-dev&device_key=" + Escape("a"));
  EXPECT_EQ(one["device_id"], again["device_id"]);
  EXPECT_NE(one["device_id"], other["device_id"]);
  Db db(backend.db());
  // Three requests leave two rows, the repeated key having reused its own, and the first row holds
  // the decoded bytes and not their %XX form.
  EXPECT_EQ(db.Rows("SELECT device_key FROM devices ORDER BY id"), (std::vector<std::string>{awkward, "a"}));

  // Encoded digits are numbers like any other.
  auto r = Get("/v6/ads/click?&ads_game_id=%31%30%33&ads_video_id=%33");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // %31%30%33 is "103" and %33 is "3", so the click lands on game 103, video 3.
  EXPECT_EQ(db.Rows("SELECT game_id, video_id, clicks FROM promo_counts"), std::vector<std::string>{"103|3|1"});
}

TEST_F(Backend, StopsOnSigtermAndComesBackWithItsData) {
  auto r = Post(Session("before-stop").dump());
  ASSERT_TRUE(r);
  // Copied before the stop, to compare with the address after the restart.
  const std::string url = backend.url();
  const int status = backend.Stop();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  // SIGTERM is 15, so this is 143. The backend has to catch the signal and exit by itself; a
  // process ended by the signal would already fail WIFEXITED above.
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_NE(backend.output().find("backend: stopped by SIGTERM"), std::string::npos) << backend.output();
  EXPECT_FALSE(Get("/health")) << "nothing answers while it is down";

  ASSERT_TRUE(backend.Start()) << backend.error();
  // Clients keep the address they were given, so a restart must come back on the same port.
  EXPECT_EQ(backend.url(), url);
  auto repeat = Post(Session("before-stop").dump());
  ASSERT_TRUE(repeat);
  // "stored" is false because the key was already in the database, which shows that the first post
  // outlived the stop.
  EXPECT_EQ(json::parse(repeat->body), json({{"stored", false}}));
  // SQLite answers with the single row "ok" when it finds no damage, and otherwise with a row for
  // each problem.
  EXPECT_EQ(Db(backend.db()).Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(Backend, AKillMidRunLosesNoAcknowledgedSession) {
  // Guards acknowledged, which the four client threads fill while the main thread watches its
  // size.
  std::mutex mutex;
  std::vector<std::string> acknowledged;
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    // c is captured by value because the loop changes it while the threads run. It is part of
    // every key, as in "kill-2-17", so no two threads send the same one.
    clients.emplace_back([&, c] {
      httplib::Client client(backend.url());
      for (int i = 0; !stop; ++i) {
        const std::string key = "kill-" + std::to_string(c) + "-" + std::to_string(i);
        auto r = client.Post("/v6/analytics/session", Session(key).dump(), "application/json");
        if (!r) break;  // the backend is gone
        // Only a confirmed session counts as acknowledged. One whose reply was cut off by the kill
        // may be stored or not, and either is allowed.
        if (r->status == 200 && r->body == R"({"stored":true})") {
          std::lock_guard<std::mutex> lock(mutex);
          acknowledged.push_back(key);
        }
      }
    });
  }
  // Waits for 200 confirmations, at most 2000 times 5 ms or about 10 seconds, so a slow backend
  // fails the size check below instead of hanging the test.
  for (int waited = 0; waited < 2000; ++waited) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (acknowledged.size() >= 200) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // stop is set only after the kill; the other way round the clients could be idle and no write
  // would be interrupted.
  const int status = backend.Kill();  // while the clients are still posting
  stop = true;
  // Joined before any ASSERT: returning from the test with a running std::thread would end the
  // whole test program. From here on acknowledged is read without the lock.
  for (std::thread& t : clients) t.join();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  ASSERT_GE(acknowledged.size(), 200u);

  Db db(backend.db());
  EXPECT_EQ(db.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  std::set<std::string> stored;
  for (const std::string& key : db.Rows("SELECT key FROM sessions")) stored.insert(key);
  int lost = 0;
  // Adds 1 for each confirmed key that is not in the database. Extra stored keys do not matter,
  // since a session can be written just before its reply is lost.
  for (const std::string& key : acknowledged) lost += stored.count(key) == 0;
  EXPECT_EQ(lost, 0) << "of " << acknowledged.size() << " acknowledged sessions";
  // Each session was posted with one game, so a session without any would be a write that was only
  // half kept.
  EXPECT_EQ(db.Rows("SELECT COUNT(*) FROM sessions s WHERE NOT EXISTS "
                    "(SELECT 1 FROM session_games g WHERE g.session_id = s.id)"),
            std::vector<std::string>{"0"})
      << "every stored session has its game";

  // The database left by the kill must also serve a new run, and front() exists because at least
  // 200 keys were asserted.
  ASSERT_TRUE(backend.Start()) << backend.error();
  auto repeat = Post(Session(acknowledged.front()).dump());
  ASSERT_TRUE(repeat);
  EXPECT_EQ(json::parse(repeat->body), json({{"stored", false}}));
}

// `deadline backend ARGS` with its output (both streams) and wait status.
std::pair<int, std::string> RunTool(const std::string& args) {
  // If a bad argument were accepted, the server would run on and the read below would wait for it;
  // timeout ends it after 60 seconds. "2>&1" puts the error stream into the pipe as well.
  const std::string cmd = "timeout 60 " + std::string(DEADLINE_TOOL) + " backend " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string said;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  // pclose waits for the command and returns a wait status, which callers must take apart with
  // WIFEXITED and WEXITSTATUS.
  return {pclose(pipe), said};
}

TEST(BackendCommand, RefusesPortsOutOfRangeInOneLine) {
  // One below and one above the range of port numbers, then a word and a fraction. A parser that
  // stops at the first odd character would take "80.5" as 80.
  for (const char* port : {"-1", "65536", "http", "80.5"}) {
    SCOPED_TRACE(port);
    const auto [status, said] = RunTool(std::string("--port ") + port);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("--port"), std::string::npos) << said;
    // The refusal must come before the server opens a port.
    EXPECT_EQ(said.find("listening"), std::string::npos) << said;
  }
}

TEST(BackendCommand, RefusesAPortInUse) {
  testsupport::BackendProcess first;
  ASSERT_TRUE(first.started()) << first.error();
  // The second server gets a database of its own, so the port is the only thing the two can clash
  // over.
  testsupport::TempDir dir("backend-port");
  const auto [status, said] =
      RunTool("--port " + std::to_string(first.port()) + " --db " + (dir.path() / "second.sqlite").string());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(said.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos) << said;
}

// The promotion records of a --seed file replace the database's.
TEST(BackendCommand, SeedsThePromotionRecordsFromAFile) {
  testsupport::TempDir dir("backend-seed");
  const std::string seed = (dir.path() / "promos.json").string();
  // Has no device_id: the reply adds that member, so the expected value below is this record with
  // a device_id put in.
  const json record = {{"game_key", "seeded-game"},
                       {"game_id", 7},
                       {"video_id", 70},
                       {"link", "https://store.example.com/seeded"},
                       {"video", "https://cdn.example.com/seeded.mp4"},
                       {"name", "Seeded \u00e9"}};
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // backend starts and reads it.
  std::ofstream(seed) << json::array({record}).dump();
  testsupport::BackendProcess backend({"--seed", seed});
  ASSERT_TRUE(backend.started()) << backend.error();
  httplib::Client client(backend.url());
  // The client says it holds game 7, which would normally rule that record out; with nothing else
  // to offer it must still come back, each time.
  for (int i = 0; i < 3; ++i) {
    auto r = client.Get("/v6/ads/request?&game_key=deadline-dev&ads_game_id=7");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << "the only record is offered even to the client that holds it";
    json expected = record;
    // The request names no device_key, and the reply then has 0 as its device_id.
    expected["device_id"] = 0;
    EXPECT_EQ(json::parse(r->body)["data"], expected);
  }
  auto own = client.Get("/v6/ads/request?&game_key=seeded-game");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->status, 404) << "no record but the asking game's own";

  // An empty array is a valid seed: this second server starts normally and answers 404 because it
  // has no record to offer.
  std::ofstream(seed) << "[]";
  testsupport::BackendProcess none({"--seed", seed});
  ASSERT_TRUE(none.started()) << none.error();
  auto empty = httplib::Client(none.url()).Get("/v6/ads/request?&game_key=deadline-dev");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 404);
}

TEST(BackendCommand, RefusesAnUnusableSeedFileInOneLine) {
  testsupport::TempDir dir("backend-bad-seed");
  const json good = {{"game_key", "g"},
                     {"game_id", 1},
                     {"video_id", 1},
                     {"link", "https://a.example.com"},
                     {"video", "https://b.example.com/v.mp4"},
                     {"name", "G"}};
  // Both helpers change a copy of good, so each case differs from a valid record in one member.
  auto without = [&good](const char* member) {
    json r = good;
    r.erase(member);
    return json::array({r}).dump();
  };
  auto with = [&good](const char* member, const json& value) {
    json r = good;
    r[member] = value;
    return json::array({r}).dump();
  };
  // reason is a piece of text that the error line must contain, so a refusal for another cause
  // does not pass. The last case has two valid records with the same ids, which only the
  // database's UNIQUE rule can reject.
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "[{", "JSON array"},
      {"an object", good.dump(), "JSON array"},
      {"no link", without("link"), "link"},
      {"a plain http video", with("video", "http://b.example.com/v.mp4"), "video"},
      {"a text game id", with("game_id", "1"), "game_id"},
      {"an empty name", with("name", ""), "name"},
      {"a pair twice", json::array({good, good}).dump(), "UNIQUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string seed = (dir.path() / "promos.json").string();
    std::ofstream(seed) << c.text;
    // Port 0 leaves the choice of a free port to the system, so a busy port cannot be what ends
    // the run.
    const auto [status, said] = RunTool("--port 0 --db " + (dir.path() / "db.sqlite").string() + " --seed " + seed);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(seed), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
  // missing.json is never written, so this is the unreadable file, as opposed to the readable ones
  // with bad content above.
  const auto [status, said] = RunTool("--port 0 --db " + (dir.path() / "db.sqlite").string() + " --seed " +
                                      (dir.path() / "missing.json").string());
  EXPECT_EQ(WEXITSTATUS(status), 2) << said;
  EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
}

}  // namespace
