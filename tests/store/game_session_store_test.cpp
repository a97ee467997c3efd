// A game session on a data folder reports store problems in the engine's error log.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "app/game_session.h"
#include "state/keys.h"
#include "store_test_support.h"

namespace qr {
namespace {

// Opens sessions on a scratch folder and checks the two links between store and session: values
// written through store() come back in a later session, and store problems turn up as lines in
// engine().log(). Two tests disturb prefs.db from outside the session, one with garbage bytes
// before it opens and one with a second SQLite connection that holds a lock. The last one checks
// that loading a scene empties the -wal file.
TEST(GameSessionStore, SavedStorePersistsAcrossSessions) {
    test::ScratchDir dir;
    {
        auto session = GameSession::withSavedStore(dir.str());
        EXPECT_TRUE(session->engine().log().errorLines().empty());
        session->store().setInt(saved::kCoins, 1500);
    }
    // The first session was destroyed with the block above, so the 1500 can only come from the
    // folder.
    auto session = GameSession::withSavedStore(dir.str());
    EXPECT_EQ(session->store().getInt(saved::kCoins), 1500);
    EXPECT_EQ(GameSession::withFreshStore()->store().getInt(saved::kCoins), 0);
}

TEST(GameSessionStore, DamagedFileIsReportedInTheErrorLog) {
    test::ScratchDir dir;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the session opens the file.
    std::ofstream(dir / "prefs.db") << std::string(3000, '?');
    auto session = GameSession::withSavedStore(dir.str());
    const auto& errors = session->engine().log().errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("started with fresh settings"), std::string::npos) << errors[0];
    session->store().setInt(saved::kLevelNumber, 2);
    EXPECT_EQ(session->store().getInt(saved::kLevelNumber), 2);
}

TEST(GameSessionStore, LaterWriteFailuresReachTheErrorLog) {
    test::ScratchDir dir;
    auto session = GameSession::withSavedStore(dir.str());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    session->store().setInt(saved::kCoins, 10);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto& errors = session->engine().log().errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Could not save settings"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// A scene change is a quiet moment: the write-ahead log is folded into the settings file.
TEST(GameSessionStore, ASceneChangeEmptiesTheWriteLog) {
    test::ScratchDir dir;
    auto session = GameSession::withSavedStore(dir.str());
    for (int k = 0; k < 20; ++k) session->store().setString(SavedKey{"k" + std::to_string(k)}, std::string(500, 'x'));
    // Without this check the test would also pass if the log had been empty before the scene
    // change.
    ASSERT_GT(std::filesystem::file_size(dir / "prefs.db-wal"), 0u);
    session->engine().loadSceneNow("Menu");
    EXPECT_EQ(std::filesystem::file_size(dir / "prefs.db-wal"), 0u);
}

}  // namespace
}  // namespace qr
