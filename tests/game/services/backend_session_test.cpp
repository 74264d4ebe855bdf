// The analytics session against the real development backend (`deadline backend`): a session
// whose post failed while the backend was down is posted at the next start and stored once.
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "game/services/SessionStore.h"
#include "tests/game/services/ServicesNet.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/TempDir.h"

using namespace Brannoc::Quillkit;
using test::NetServicesFixture;

namespace {

// Rows of the backend's sessions table with `key`, read from its database file (-1 on error).
int StoredRows(const std::string& db, const std::string& key) {
  sqlite3* handle = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM sessions WHERE key = ?", -1, &statement, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) rows = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
  return rows;
}

}  // namespace

TEST_F(NetServicesFixture, ASessionPostedWhileTheBackendWasDownIsStoredOnceAfterTheNextStart) {
  testsupport::BackendProcess backend;
  ASSERT_TRUE(backend.started()) << backend.error();
  RequestManager::SetBackendOverride(backend.url());
  testsupport::TempDir dir("backend-session");
  backend.Stop();

  std::string key;
  {
    engine::World first({.dataDir = dir.path().string()});
    BNManager* root = BuildRoot(first);
    first.StepFrames(1);
    root->OnGameStarted(5);
    first.StepSeconds(1);
    root->OnGameFinished(true, 7);
    key = root->analyticsManager()->GetSession().key;
    first.Quit();  // refused: the session stays kept
  }
  ASSERT_TRUE(backend.Start()) << backend.error();
  EXPECT_EQ(StoredRows(backend.db(), key), 0);

  std::optional<std::string> repeat;
  {
    engine::World second({.dataDir = dir.path().string()});
    ASSERT_EQ(SessionStore::Count(), 1u);
    const std::string body = SessionStore::Load()[0].body;
    BNManager* root = BuildRoot(second);
    second.StepFrames(1);
    ASSERT_TRUE(PumpUntilIdle(second));
    EXPECT_EQ(SessionStore::Count(), 0u) << "the backend's 2xx forgets the kept copy";
    EXPECT_EQ(StoredRows(backend.db(), key), 1);

    // The same document again (as after a reply lost on the way back) is not stored twice.
    bool done = false;
    root->requestManager()->SendPost(AnalyticsManager::GetUrlEmpty("session"), body,
                                     [&](const std::optional<std::string>& reply) {
                                       repeat = reply;
                                       done = true;
                                     });
    ASSERT_TRUE(net_test::PumpUntil(second, [&] { return done; }));
  }
  ASSERT_TRUE(repeat.has_value());
  EXPECT_EQ(nlohmann::json::parse(*repeat, nullptr, false), nlohmann::json::parse(R"({"stored": false})"));
  EXPECT_EQ(StoredRows(backend.db(), key), 1);
}
