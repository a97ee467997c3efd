// A saved settings file that cannot be used never stops the game: a damaged one is moved aside and
// replaced by a fresh one; one that cannot be written leaves the game running on memory.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/open_key_store.h"
#include "state/keys.h"
#include "store_test_support.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// Puts unusable settings files into a scratch folder, opens them through openKeyStore and checks
// the store that comes back, its disk part and its error lines. A table of damages drives one
// parameterised test that expects the bad file to be moved aside and replaced. Separate tests take
// away the folder's write permission and expect the values to live in memory. The WriteFailures
// fixture opens a good file instead and makes later writes fail through a lock or a size limit.
// Where saving matters the folder is opened a second time, since only that shows what reached the
// disk.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Goes around the store with a connection of its own, closed again before returning so that it
// holds no lock during the next open. sqlite3_open creates a missing file, which is how the cases
// with foreign tables get their database.
void rawSql(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// Saved settings large enough to span many pages.
void saveSomeSettings(const std::string& dir) {
    OpenedStore o = openKeyStore(dir);
    ASSERT_NE(o.disk, nullptr);
    // 50 values of 3000 characters make about 150 KB, so cutting the file in half is bound to lose
    // pages that are in use.
    for (int i = 0; i < 50; ++i)
        o.store->setString(SavedKey{"text" + std::to_string(i)}, std::string(3000, static_cast<char>('a' + i % 26)));
    o.store->setInt(saved::kLevelNumber, 9);
}

std::vector<std::string> brokenFiles(const fs::path& dir) {
    // The whole name must match, so a log file moved along with a -wal or -shm ending is not
    // counted. The optional number at the end allows for two files set aside within the same
    // second.
    static const std::regex name(R"(prefs\.db\.broken-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path().filename().string());
    return out;
}

// One way to spoil the folder. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; apply runs on an empty folder, before the test's own first open.
struct Damage {
    const char* name;
    std::function<void(const test::ScratchDir&)> apply;
    const char* reason;  // part of the error line
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const test::ScratchDir& d) { writeFile(d / "prefs.db", std::string(5000, '\x5a')); },
     "file is not a database"},
    {"GarbageWithLogFiles",
     [](const test::ScratchDir& d) {
         // A real database begins with "SQLite format 3", so the digit alone rules this one out.
         writeFile(d / "prefs.db", "SQLite format 2 and then some nonsense, long enough to look like a header......");
         // Log files are found by the database's name. Left in place, these two would lie beside
         // the fresh prefs.db and be taken for its own.
         writeFile(d / "prefs.db-wal", std::string(4096, '\x01'));
         writeFile(d / "prefs.db-shm", std::string(32768, '\x02'));
     },
     "file is not a database"},
    {"TruncatedDatabase",
     [](const test::ScratchDir& d) {
         saveSomeSettings(d.str());
         // The first half keeps a valid header, so SQLite still takes the file for a database and
         // finds the damage only when it misses pages.
         fs::resize_file(d / "prefs.db", fs::file_size(d / "prefs.db") / 2);
     },
     "malformed"},
    {"FolderNamedLikeTheFile",
     [](const test::ScratchDir& d) {
         fs::create_directory(d / "prefs.db");
         // With something inside, the folder cannot be deleted by a plain remove.
         writeFile(d / "prefs.db" / "inside", "x");
     },
     "it is a folder"},
    {"AnotherProgramsDatabase", [](const test::ScratchDir& d) { rawSql(d / "prefs.db", "CREATE TABLE scores(x, y)"); },
     "schema version 0"},
    {"SettingsTableOfTheWrongShape",
     [](const test::ScratchDir& d) {
         // The version is set to 1 so that the columns are what gets refused, and not the version
         // as in the case above.
         rawSql(d / "prefs.db", "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1");
     },
     "wrong columns (key,value)"},
    {"UnsupportedSchemaFormat",
     [](const test::ScratchDir& d) {
         saveSomeSettings(d.str());
         // Opening for both reading and writing keeps the contents; writing alone would empty the
         // file.
         std::fstream f(d / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(44);
         // The number is stored with its highest byte first, so the 9 comes last. The length is
         // given because the text starts with zero bytes.
         f.write("\0\0\0\x09", 4);  // the schema format number: 1 to 4 are known
     },
     "unsupported file format"},
    {"DamageThatRefusesWrites",  // found by the store's fuzzing harness
     [](const test::ScratchDir& d) {
         fs::copy_file(fs::path(QUADRACE_SOURCE_DIR) / "tests/store/fixtures/refuses-writes.db", d / "prefs.db");
     },
     "attempt to write a readonly database"},
    {"SettingsTableWithOtherChecks",
     [](const test::ScratchDir& d) {
         rawSql(d / "prefs.db",
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, CHECK (kind = 5));"
                "PRAGMA user_version = 1");
     },
     "its checks differ"},
    {"SettingsTableWithATrigger",
     [](const test::ScratchDir& d) {
         saveSomeSettings(d.str());
         // The trigger empties the table after each insert, so settings would vanish without
         // SQLite reporting an error.
         rawSql(d / "prefs.db", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     },
     "trigger 'wipe'"},
    {"SettingsTableWithAView",
     [](const test::ScratchDir& d) {
         saveSomeSettings(d.str());
         rawSql(d / "prefs.db", "CREATE VIEW everything AS SELECT * FROM prefs");
     },
     "view 'everything'"},
    {"AnotherTableBesideTheSettings",
     [](const test::ScratchDir& d) {
         saveSomeSettings(d.str());
         rawSql(d / "prefs.db", "CREATE TABLE extra(x)");
     },
     "table 'extra'"},
};

class DamagedSettingsFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettingsFile, IsMovedAsideAndTheGameStartsFresh) {
    test::ScratchDir dir;
    GetParam().apply(dir);

    OpenedStore o = openKeyStore(dir.str());
    ASSERT_NE(o.disk, nullptr) << (o.errors.empty() ? "" : o.errors.back());
    // An ASSERT, because the next line reads errors[0].
    ASSERT_EQ(o.errors.size(), 1u);
    const std::string& line = o.errors[0];
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_NE(line.find("started with fresh settings"), std::string::npos) << line;
    auto broken = brokenFiles(dir.path());
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(line.find(broken[0]), std::string::npos) << line;

    // Several damages start from a file with 50 saved texts, so an empty store shows that nothing
    // was carried over.
    EXPECT_TRUE(o.store->keys().empty());
    o.store->setInt(saved::kLevelNumber, 3);
    // The store is closed first, so that the value 3 below can only come from the file.
    o.store.reset();
    OpenedStore again = openKeyStore(dir.str());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(again.errors.empty()) << again.errors.front();
    EXPECT_EQ(again.store->getInt(saved::kLevelNumber), 3);
}

// The prefix makes this suite "Each/DamagedSettingsFile", which keeps it apart from the plain TEST
// below that uses the same name without a parameter.
INSTANTIATE_TEST_SUITE_P(Each, DamagedSettingsFile, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

// The three rounds can fall within one second, where the time in the name is the same and only the
// added number keeps the files apart.
TEST(DamagedSettingsFile, AnEarlierBrokenFileIsNeverOverwritten) {
    test::ScratchDir dir;
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        { OpenedStore o = openKeyStore(dir.str()); }
        // A log left from the good database must not be applied to the garbage written next.
        // Removing a file that is not there is no error.
        fs::remove(dir / "prefs.db-wal");
        fs::remove(dir / "prefs.db-shm");
        writeFile(dir / "prefs.db", std::string(content) + std::string(2000, '#'));
        EXPECT_EQ(openKeyStore(dir.str()).errors.size(), 1u);
    }
    auto broken = brokenFiles(dir.path());
    ASSERT_EQ(broken.size(), 3u);
    std::set<std::string> contents;
    for (auto& b : broken) {
        std::ifstream in(dir.path() / b);
        std::string first;
        // The '#' padding doubles as the end mark: reading stops at the first one and leaves just
        // the text that tells the rounds apart.
        std::getline(in, first, '#');
        contents.insert(first);
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage", "third damage"}));
}

TEST(UnusableDataFolder, FallsBackToMemoryWithAnError) {
    test::ScratchDir dir;
    writeFile(dir / "plain-file", "x");
    // No folder can be made below a plain file, not even by root, so this test needs no other
    // user.
    OpenedStore o = openKeyStore((dir / "plain-file" / "quadrace").string());
    EXPECT_EQ(o.disk, nullptr);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("Cannot create the data folder"), std::string::npos) << o.errors[0];
    EXPECT_NE(o.errors[0].find("kept in memory only"), std::string::npos) << o.errors[0];
    o.store->setString(saved::kPlayerName, "Ann");
    EXPECT_EQ(o.store->getString(saved::kPlayerName), "Ann");
}

// Root ignores permissions, so these are tested as another user.
TEST(ReadOnlyDataFolder, KeepsRunningInMemoryOnTheSavedValues) {
    if (test::AsPlayer as = test::rerunAsPlayer(); as != test::AsPlayer::NotRoot) {
        if (as == test::AsPlayer::Unreachable) GTEST_SKIP() << "the unprivileged user cannot reach this build";
        // The rerun has already made the checks as the other user; going on here as root would
        // find the folder writable.
        return;
    }
    test::ScratchDir dir;
    {
        OpenedStore o = openKeyStore(dir.str());
        o.store->setInt(saved::kLevelNumber, 14);
        o.store->setString(saved::kPlayerName, "Ann");
    }
    // Without write permission on the folder no file can be created or renamed in it, so neither
    // log files nor moving aside can work. ScratchDir gives the permission back before it deletes.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    OpenedStore o = openKeyStore(dir.str());
    EXPECT_EQ(o.disk, nullptr);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("Cannot write"), std::string::npos) << o.errors[0];
    EXPECT_EQ(o.store->getInt(saved::kLevelNumber), 14);
    EXPECT_EQ(o.store->getString(saved::kPlayerName), "Ann");
    o.store->setInt(saved::kLevelNumber, 15);
    EXPECT_EQ(o.store->getInt(saved::kLevelNumber), 15);
}

TEST(ReadOnlyDataFolder, NoFileYetStartsFreshInMemory) {
    if (test::AsPlayer as = test::rerunAsPlayer(); as != test::AsPlayer::NotRoot) {
        if (as == test::AsPlayer::Unreachable) GTEST_SKIP() << "the unprivileged user cannot reach this build";
        return;
    }
    test::ScratchDir dir;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    OpenedStore o = openKeyStore(dir.str());
    EXPECT_EQ(o.disk, nullptr);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("Cannot create the settings file"), std::string::npos) << o.errors[0];
    o.store->setInt(saved::kMenuLoads, 1);
    EXPECT_EQ(o.store->getInt(saved::kMenuLoads), 1);
}

// Failed writes are reported once per kind, the game reads its in-memory values meanwhile, and
// everything missed reaches the disk with the next write that succeeds.
struct WriteFailures : ::testing::Test {
    test::ScratchDir dir;
    std::vector<std::string> lines;
    OpenedStore open() {
        OpenedStore o = openKeyStore(dir.str());
        EXPECT_NE(o.disk, nullptr);
        // The sink keeps a pointer to the fixture. That holds because the stores are locals of the
        // test bodies and are gone before the fixture is.
        if (o.disk) o.disk->setErrorSink([this](std::string_view l) { lines.emplace_back(l); });
        return o;
    }
};

TEST_F(WriteFailures, FileLockedByAnotherProgram) {
    OpenedStore o = open();
    KeyStore& s = *o.store;
    s.setInt(saved::kCoins, 100);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Four changes fail for the same reason and give one line between them.
    s.setInt(saved::kCoins, 200);
    s.setString(saved::kPlayerName, "Ann");
    s.remove(saved::kCoins);
    s.setInt(saved::kCoins, 300);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(s.getInt(saved::kCoins), 300);
    EXPECT_TRUE(o.disk->hasUnsavedChanges());
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

    // A write to a different key takes the whole backlog with it, so nothing is left unsaved.
    s.setInt(saved::kLevelNumber, 4);
    EXPECT_FALSE(o.disk->hasUnsavedChanges());
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.setInt(saved::kLevelNumber, 5);
    EXPECT_EQ(lines.size(), 2u) << "a failure after a recovery is reported again";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    s.removeAll();
    s.setInt(kBoughtQuadKeys[0], 1);
    o.store.reset();

    OpenedStore again = open();
    // The level 5 that failed under the second lock must not come back: removeAll came after it,
    // and only the quad key was set later.
    EXPECT_EQ(again.store->keys(), (std::vector<std::string>{"quad2"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Could not save settings"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
}

TEST_F(WriteFailures, MissedWritesReachTheDiskInOrder) {
    OpenedStore o = open();
    KeyStore& s = *o.store;
    s.setInt(saved::kCoins, 100);
    s.setInt(SavedKey{"old"}, 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The order shows in the result: were this replayed last, the file would end up empty; were it
    // lost, "old" would still be there.
    s.removeAll();
    s.setInt(saved::kCoins, 250);
    s.setFloat(saved::kPlayerTime, 71.5f);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    o.store.reset();  // the last chance to write is on closing

    OpenedStore again = open();
    EXPECT_EQ(again.store->keys(), (std::vector<std::string>{"coins", "playertime"}));
    EXPECT_EQ(again.store->getInt(saved::kCoins), 250);
    EXPECT_EQ(again.store->getFloat(saved::kPlayerTime), 71.5f);
}

// A full disk, made with a file size limit in a child process.
TEST_F(WriteFailures, FullDisk) {
    std::string failure = test::inChild([this]() -> std::string {
        // Growing a file past the limit raises this signal, which ends the process by default.
        // Ignored, it lets the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        OpenedStore o = open();
        if (!o.disk) return "no store on disk";
        KeyStore& s = *o.store;
        s.setInt(SavedKey{"before"}, 1);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit low = old;
        // Leaves 4096 bytes beyond the larger of the two files, while the loop below writes 30
        // times 64 KiB. Only the soft limit is lowered, so the process may raise it again later.
        low.rlim_cur = std::max(fs::file_size(dir / "prefs.db"), fs::file_size(dir / "prefs.db-wal")) + 4096;
        setrlimit(RLIMIT_FSIZE, &low);
        const std::string big(64 * 1024, 'x');
        for (int i = 0; i < 30; ++i) s.setString(SavedKey{"big" + std::to_string(i)}, big);
        s.setInt(SavedKey{"before"}, 2);
        std::string problems;
        if (lines.size() != 1) problems += "expected one error line, got " + std::to_string(lines.size()) + "; ";
        if (s.getInt(SavedKey{"before"}) != 2 || s.getString(SavedKey{"big29"}) != big)
            problems += "in-memory values lost; ";
        if (!o.disk->hasUnsavedChanges()) problems += "writes reported as saved; ";
        setrlimit(RLIMIT_FSIZE, &old);
        s.setInt(SavedKey{"after"}, 3);
        if (o.disk->hasUnsavedChanges()) problems += "not saved once the disk had room; ";
        // The child has its own copy of the fixture and of the test results, so problems must
        // travel back as text.
        return problems;
    });
    EXPECT_EQ(failure, "");

    OpenedStore o = open();
    EXPECT_TRUE(o.errors.empty()) << o.errors.front();
    EXPECT_EQ(o.store->getInt(SavedKey{"before"}), 2);
    EXPECT_EQ(o.store->getString(SavedKey{"big29"}), std::string(64 * 1024, 'x'));
    EXPECT_EQ(o.store->getInt(SavedKey{"after"}), 3);
}

}  // namespace
}  // namespace qr
