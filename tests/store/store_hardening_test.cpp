// The saved store against what a hostile or unlucky disk gives it: folders that cannot even be
// examined, files with their own SQL, odd rows, a log that would outgrow the settings, and files
// other users could read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/event_log.h"
#include "platform/core/log.h"
#include "platform/store/open_key_store.h"
#include "state/keys.h"
#include "store_test_support.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// Faces openKeyStore with folders it cannot look into, files that carry foreign SQL or odd rows,
// and long runs of writes, and looks at the result from outside the store. Small helpers use their
// own SQLite connection or file calls, so what the store says about itself is checked against the
// disk. The tests close the store before altering or counting rows in its file, and keep it open
// while looking at the log's size or the modes of the log files.
constexpr uid_t kNobody = 65534;

// Returns empty text on success and the error otherwise, so callers compare with "" and see the
// message when that fails. The message is copied before it is freed.
std::string rawSql(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return "cannot open " + db.string();
    char* err = nullptr;
    std::string out;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) out = err ? err : "error";
    sqlite3_free(err);
    sqlite3_close(h);
    return out;
}

// Opens read-only so that counting cannot change the file. If the query fails the result is -1,
// which no real count equals.
int rowCount(const fs::path& db) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(h, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

// Keeps the nine permission bits; -1 for a missing file matches no expected mode.
int modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

struct Unexaminable {
    const char* name;
    // Makes the folder under `scratch` and returns the data folder to open.
    std::function<std::string(const test::ScratchDir&)> make;
    bool asAnotherUser = false;
};

// File systems in common use allow 255 bytes in a name, so the first entry is one too long.
const Unexaminable kUnexaminable[] = {
    {"NameTooLong", [](const test::ScratchDir& d) { return (d.path() / std::string(256, 'q')).string(); }},
    {"SymlinkLoop",
     [](const test::ScratchDir& d) {
         // Each link points to the other, so following either one never arrives and the system
         // gives up with an error.
         fs::create_symlink(d / "b", d / "a");
         fs::create_symlink(d / "a", d / "b");
         return (d.path() / "a" / "quadrace").string();
     }},
    {"InsideAFolderThePlayerMayNotEnter",
     [](const test::ScratchDir& d) {
         fs::create_directory(d / "other-home");
         // Only the owner may enter, so the path below it cannot even be examined by another user.
         fs::permissions(d / "other-home", fs::perms::owner_all, fs::perm_options::replace);
         return (d.path() / "other-home" / "share" / "quadrace").string();
     },
     true},
};

class UnexaminableDataFolder : public ::testing::TestWithParam<Unexaminable> {};

// The store never throws: one line, and the game plays on in memory.
TEST_P(UnexaminableDataFolder, PlaysOnInMemoryWithOneLine) {
    test::ScratchDir dir;
    const std::string dataDir = GetParam().make(dir);
    // Returns its finding as text, because the same steps also run in a child process. An
    // exception becomes text as well and so fails the comparison with "".
    auto attempt = [&]() -> std::string {
        try {
            OpenedStore o = openKeyStore(dataDir);
            if (o.disk) return "the store is on disk";
            if (o.errors.size() != 1) return "expected one error line, got " + std::to_string(o.errors.size());
            if (o.errors[0].find("Cannot create the data folder") == std::string::npos) return o.errors[0];
            o.store->setInt(saved::kLevelNumber, 30);
            return o.store->getInt(saved::kLevelNumber) == 30 ? "" : "the value set is not read back";
        } catch (const std::exception& e) {
            return std::string("threw: ") + e.what();
        }
    };
    if (!GetParam().asAnotherUser) {
        EXPECT_EQ(attempt(), "");
        return;
    }
    // The folder is the scratch owner's own with mode 0700; another user may not enter it.
    EXPECT_EQ(test::inChild([&]() -> std::string {
                  if (geteuid() == 0) {
                      // The group has to change first: once the user is no longer root, the
                      // process may not change it any more.
                      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return "cannot become another user";
                  } else {
                      // Without root there is no other user to become, so the owner's own
                      // permissions are taken away, which locks out this process just the same.
                      fs::permissions(dir.path() / "other-home", fs::perms::none, fs::perm_options::replace);
                  }
                  return attempt();
              }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Each, UnexaminableDataFolder, ::testing::ValuesIn(kUnexaminable),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HostileSettingsFile, ATriggerNeverRunsAndItsFileKeepsItsValues) {
    test::ScratchDir dir;
    {
        OpenedStore o = openKeyStore(dir.str());
        for (int i = 0; i < 10; ++i) o.store->setInt(SavedKey{"k" + std::to_string(i)}, i);
        o.store->setInt(saved::kLevelNumber, 30);
    }
    ASSERT_EQ(rawSql(dir / "prefs.db", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"), "");
    OpenedStore o = openKeyStore(dir.str());
    ASSERT_NE(o.disk, nullptr);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("trigger 'wipe'"), std::string::npos) << o.errors[0];
    o.store->setInt(saved::kCoins, 5);
    // Closes the new store so that the row count below sees its finished file.
    o.store.reset();
    fs::path broken;
    for (auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // Log files moved aside with the database share the prefix, and only the database can be
        // counted.
        if (name.starts_with("prefs.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            broken = e.path();
    }
    ASSERT_FALSE(broken.empty());
    // Ten numbered keys and the level number make 11. A single insert into this file would have
    // fired the trigger and left fewer.
    EXPECT_EQ(rowCount(broken), 11);
    EXPECT_EQ(rowCount(dir / "prefs.db"), 1);
}

// Rows written past the table's own checks by another program.
void saveAndSpoil(const test::ScratchDir& dir, int spoiled) {
    {
        OpenedStore o = openKeyStore(dir.str());
        o.store->setInt(saved::kLevelNumber, 30);
        o.store->setString(saved::kPlayerName, "Ann");
        for (int i = 0; i < spoiled; ++i) o.store->setInt(SavedKey{"odd" + std::to_string(i)}, i);
    }
    // With the checks switched off, the rows get a kind the table would refuse. The INSERT adds
    // one more with a blob as its key, so `spoiled` odd settings make spoiled + 1 odd rows.
    EXPECT_EQ(rawSql(dir / "prefs.db",
                     "PRAGMA ignore_check_constraints = 1; UPDATE prefs SET kind = 7 WHERE key LIKE 'odd%';"
                     "INSERT INTO prefs VALUES (x'6b0a1b5b33316d', 0, 1)"),
              "");
}

TEST(OddRows, AreSkippedWithALineAndTheRestIsKept) {
    test::ScratchDir dir;
    saveAndSpoil(dir, 1);
    OpenedStore o = openKeyStore(dir.str());
    ASSERT_NE(o.disk, nullptr) << (o.errors.empty() ? "" : o.errors[0]);
    ASSERT_EQ(o.errors.size(), 2u);
    EXPECT_NE(o.errors[0].find("key 'odd0' is not of a kind the game knows"), std::string::npos) << o.errors[0];
    // The blob key's control characters are shown escaped, never sent to the terminal.
    EXPECT_NE(o.errors[1].find("key 'k\\x0a\\x1b[31m'"), std::string::npos) << o.errors[1];
    EXPECT_EQ(o.store->getInt(saved::kLevelNumber), 30);
    EXPECT_EQ(o.store->getString(saved::kPlayerName), "Ann");
    EXPECT_FALSE(o.store->has(SavedKey{"odd0"}));
    // Odd rows do not count as damage: the file stays in place and keeps its other values.
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.broken-")) << e.path();
    // Writing the key again replaces the odd row.
    o.store->setInt(SavedKey{"odd0"}, 4);
    o.store.reset();
    OpenedStore again = openKeyStore(dir.str());
    EXPECT_EQ(again.store->getInt(SavedKey{"odd0"}), 4);
}

TEST(OddRows, ManyOfThemTakeAFewLines) {
    test::ScratchDir dir;
    saveAndSpoil(dir, 500);
    OpenedStore o = openKeyStore(dir.str());
    ASSERT_NE(o.disk, nullptr);
    // 501 rows are odd, 500 settings and the blob key. Three are named in a line each and the
    // fourth line sums up the other 498.
    ASSERT_EQ(o.errors.size(), 4u);
    EXPECT_NE(o.errors[3].find("498 more values of an unknown kind are skipped"), std::string::npos) << o.errors[3];
    EXPECT_EQ(o.store->getInt(saved::kLevelNumber), 30);
}

// The error code version does not throw. A missing file counts as empty, which matters because
// SQLite deletes the log when the last connection closes.
std::uintmax_t sizeOr0(const fs::path& p) {
    std::error_code ec;
    auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

TEST(SettingsFileSize, StaysNearWhatItHolds) {
    test::ScratchDir dir;
    OpenedStore o = openKeyStore(dir.str());
    ASSERT_NE(o.disk, nullptr);
    // About 12 KB of settings, each written again and again as a long session would.
    std::uintmax_t largestLog = 0;
    for (int round = 0; round < 60; ++round) {
        // 60 rounds of 40 texts with 300 bytes are 720000 bytes, well above the limit of 409600,
        // so the test fails unless the log is folded in or reused along the way.
        for (int k = 0; k < 40; ++k)
            o.store->setString(SavedKey{"setting" + std::to_string(k)},
                               std::string(300, static_cast<char>('a' + round % 26)));
        // Taken after every round, because the largest size counts and not the last one.
        largestLog = std::max(largestLog, sizeOr0(dir / "prefs.db-wal"));
    }
    EXPECT_LT(largestLog, 400u * 1024) << "the write-ahead log grew to " << largestLog << " bytes";
    o.store->compact();
    EXPECT_EQ(sizeOr0(dir / "prefs.db-wal"), 0u);
    // The live values are 40 times 300, or 12000 bytes; earlier rounds may not pile up in the
    // file.
    EXPECT_LT(sizeOr0(dir / "prefs.db"), 64u * 1024);
}

TEST(SettingsFileSize, ClosingLeavesNoLog) {
    test::ScratchDir dir;
    {
        OpenedStore o = openKeyStore(dir.str());
        for (int k = 0; k < 200; ++k) o.store->setInt(SavedKey{"k" + std::to_string(k)}, k);
    }
    EXPECT_EQ(sizeOr0(dir / "prefs.db-wal"), 0u);
    // k199 was written last, so reading it shows that the log was folded in and not just thrown
    // away.
    EXPECT_EQ(openKeyStore(dir.str()).store->getInt(SavedKey{"k199"}), 199);
}

TEST(PlayerFiles, AreTheirOwnersAlone) {
    test::ScratchDir dir;
    // Neither folder exists yet, so the store has to create both.
    const fs::path data = dir / "share" / "quadrace";
    // Under this mask new folders and files would commonly get 0755 and 0644, so the stricter
    // modes below must come from the code that creates them. The mask belongs to the whole process
    // and is put back at the end.
    const mode_t old = umask(022);
    {
        OpenedStore o = openKeyStore(data.string());
        ASSERT_NE(o.disk, nullptr);
        o.store->setInt(saved::kLevelNumber, 3);
        EXPECT_EQ(modeOf(data), 0700);
        EXPECT_EQ(modeOf(data / "prefs.db"), 0600);
        // Checked while the store is open, since closing it may delete the two log files.
        EXPECT_EQ(modeOf(data / "prefs.db-wal"), 0600);
        EXPECT_EQ(modeOf(data / "prefs.db-shm"), 0600);
        Log log;
        EventLog events(log, data / "analytics.jsonl");
        events.record("level_start", {});
        EXPECT_EQ(modeOf(data / "analytics.jsonl"), 0600);
    }
    umask(old);
}

}  // namespace
}  // namespace qr
