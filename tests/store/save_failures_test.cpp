// A write that fails is told: in the error log, once on screen in the window, and at exit in one
// line saying what was not saved and why, with a failing status in script mode. At exit the game
// tries once more first.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../app/child_process.h"
#include "app/game_session.h"
#include "state/keys.h"
#include "store_test_support.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// Another program's connection holding the save locked for writing.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& db) {
        EXPECT_EQ(sqlite3_open(db.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void letGo() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    ~OtherConnection() { letGo(); }

private:
    sqlite3* db_ = nullptr;
};

TEST(SaveFailures, TheGameTriesOnceMoreBeforeItExits) {
    test::ScratchDir dir;
    auto session = GameSession::withSavedStore(dir.str());
    OtherConnection other(dir / "prefs.db");
    session->store().setInt(saved::kCoins, 70);
    other.letGo();
    EXPECT_EQ(session->saveBeforeExit(), "");
    session.reset();
    EXPECT_EQ(GameSession::withSavedStore(dir.str())->store().getInt(saved::kCoins), 70);
}

TEST(SaveFailures, TheWindowToldOnceUntilWritingWorksAgain) {
    test::ScratchDir dir;
    auto session = GameSession::withSavedStore(dir.str());
    EXPECT_EQ(session->takeNotice(), "");
    {
        OtherConnection other(dir / "prefs.db");
        session->store().setInt(saved::kCoins, 1);
        EXPECT_EQ(session->takeNotice(), "Progress could not be saved: another program holds the save locked");
        session->store().setInt(saved::kCoins, 2);
        EXPECT_EQ(session->takeNotice(), "");
    }
    session->store().setInt(saved::kCoins, 3);
    EXPECT_EQ(session->takeNotice(), "");
    // A failure after writing worked again is news.
    OtherConnection other(dir / "prefs.db");
    session->store().setInt(saved::kCoins, 4);
    EXPECT_NE(session->takeNotice(), "");
}

struct ScriptRun {
    test::ScratchDir root;
    test::Ended run(const std::string& text, const std::string& dataDir) const {
        const fs::path script = root / "play.qs", out = root / "out";
        std::ofstream(script) << text;
        fs::create_directories(out);
        test::Child c({"--script", script.string(), "--data-dir", dataDir}, test::isolatedEnv(root.str()), root.str(),
                      out.string());
        return c.wait(120);
    }
};

TEST(SaveFailures, AScriptWhoseChangesCannotBeWrittenFails) {
    ScriptRun s;
    const std::string data = (s.root / "data").string();
    ASSERT_EQ(s.run("set-int coins 5\n", data).status, 0);
    OtherConnection other(s.root / "data" / "prefs.db");
    const test::Ended locked = s.run("set-int coins 6\nset-int skid 2\n", data);
    EXPECT_EQ(locked.status, 1) << locked.err;
    EXPECT_NE(locked.err.find("Progress could not be saved (2 changes to " + data +
                              "/prefs.db): another program holds the save locked"),
              std::string::npos)
        << locked.err;
    other.letGo();
    EXPECT_EQ(s.run("expect-int coins 5\n", data).status, 0);
}

// A full disk, made for the test: a small filesystem in a mount namespace of the run's own.
TEST(SaveFailures, AFullDiskIsToldAndFailsTheScript) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/unshare")) GTEST_SKIP() << "a private mount needs root and unshare";
    ScriptRun s;
    const fs::path disk = s.root / "disk", out = s.root / "out";
    fs::create_directories(disk);
    fs::create_directories(out);
    std::ofstream(s.root / "setup.qs") << "set-int coins 5\n";
    std::ofstream(s.root / "write.qs") << "set-string PlayerName \"" << std::string(200000, 'n') << "\"\n";
    const std::string shell =
        "mount -t tmpfs -o size=128k tmpfs disk || exit 99\n"
        "\"$0\" --script setup.qs --data-dir disk/data || exit 98\n"
        // Room for the game to open the save (its 32 KB index), not for the name.
        "free=$(df -k --output=avail disk | tail -1)\n"
        // dd without the sanitizer build's preloaded runtime, which aborts on its aligned buffer.
        "env -u LD_PRELOAD dd if=/dev/zero of=disk/fill bs=1k count=$((free - 40)) 2>/dev/null\n"
        "\"$0\" --script write.qs --data-dir disk/data\n"
        "echo \"status $?\"\n"
        "rm disk/fill\n"
        "printf 'expect-int coins 5\\nexpect-string PlayerName \"\"\\n' > check.qs\n"
        "\"$0\" --script check.qs --data-dir disk/data\n";
    test::Child c({"-m", "--", "/bin/sh", "-c", shell, QUADRACE_BIN}, test::isolatedEnv(s.root.str()), s.root.str(),
                  out.string(), "/usr/bin/unshare");
    const test::Ended e = c.wait(120);
    if (e.exited && e.status == 99) GTEST_SKIP() << "this machine does not allow a private mount: " << e.err;
    EXPECT_NE(e.out.find("status 1\n"), std::string::npos) << e.out << e.err;
    EXPECT_NE(e.err.find("Progress could not be saved (1 change to disk/data/prefs.db): the disk is full"),
              std::string::npos)
        << e.err;
    EXPECT_NE(e.out.find("2 passed, 0 failed"), std::string::npos) << e.out;
}

}  // namespace
}  // namespace qr
