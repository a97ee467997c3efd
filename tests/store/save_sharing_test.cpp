// Real copies of the game on one data folder: one writes the save at a time, the other says so and
// saves nothing; copies starting together on a fresh folder never call the save damaged; a race
// that only simulates leaves the save as it found it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../app/child_process.h"
#include "store_test_support.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// A scratch home with a data folder and scripts, for runs of the real executable.
struct Copies {
    test::ScratchDir root;
    fs::path data = root / "data";
    fs::path out(const std::string& name) const {
        fs::path p = root.path() / ("out-" + name);
        fs::create_directories(p);
        return p;
    }
    std::string script(const std::string& name, const std::string& text) const {
        fs::path p = root.path() / (name + ".qs");
        std::ofstream(p) << text;
        return p.string();
    }
    std::vector<std::string> env() const { return test::isolatedEnv(root.str()); }
    test::Child start(const std::string& name, std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", data.string()});
        return test::Child(args, env(), root.str(), out(name).string());
    }
    test::Ended run(const std::string& name, const std::vector<std::string>& args) const {
        return start(name, args).wait(120);
    }
};

// An int key of a save, read as another program would; nullopt when absent or unreadable.
std::optional<int> savedInt(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::optional<int> v;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return v;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A script that sets the coins and then plays on: a Menu frame costs so little headless that one
// `wait 3600` passes in a fraction of a second, so it waits many times over (it is stopped long
// before the end).
std::string playOn(int coins) {
    std::string text = "set-int coins " + std::to_string(coins) + "\nload Menu\n";
    for (int i = 0; i < 500; ++i) text += "wait 3600\n";
    return text;
}

TEST(SaveSharing, ASecondCopySaysTheSaveIsInUseAndWritesNothing) {
    Copies c;
    // The first copy saves its coins and goes on playing; it is held still while the second runs.
    test::Child first = c.start("first", {"--script", c.script("first", playOn(861))});
    ASSERT_TRUE(waitFor([&] { return savedInt(c.data / "prefs.db", "coins") == 861; }, 60));
    first.signal(SIGSTOP);
    const test::Ended second = c.run("second", {"--script", c.script("second", "set-int coins 5\n")});
    first.signal(SIGCONT);
    first.signal(SIGTERM);
    const test::Ended firstEnded = first.wait(60);

    EXPECT_EQ(savedInt(c.data / "prefs.db", "coins"), 861) << firstEnded.status << firstEnded.out << firstEnded.err;
    EXPECT_NE(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("in use by another copy of the game (process " + std::to_string(first.pid()) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("Progress could not be saved (1 change)"), std::string::npos) << second.err;
}

TEST(SaveSharing, TheLockGoesWithTheProcessThatHeldIt) {
    Copies c;
    test::Child first = c.start("first", {"--script", c.script("first", playOn(40))});
    ASSERT_TRUE(waitFor([&] { return savedInt(c.data / "prefs.db", "coins") == 40; }, 60));
    first.signal(SIGKILL);
    first.wait(60);
    const test::Ended next = c.run("next", {"--script", c.script("next", "expect-int coins 40\nset-int coins 41\n")});
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(savedInt(c.data / "prefs.db", "coins"), 41);
}

// Two copies started at the same moment on a folder that has no save yet, many times over: the
// half-made file of one is never damage to the other, and every value a copy reported saved is.
TEST(SaveSharing, CopiesStartingTogetherOnAFreshFolderLoseNothingSilently) {
    Copies c;
    const std::string a = c.script("a", "set-int coins 7\n"), b = c.script("b", "set-int LevelNumber 9\n");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(c.data);
        test::Child ca = c.start("a", {"--script", a}), cb = c.start("b", {"--script", b});
        const test::Ended ea = ca.wait(60), eb = cb.wait(60);
        for (const test::Ended* e : {&ea, &eb}) {
            EXPECT_EQ(e->err.find("unreadable"), std::string::npos) << e->err;
            if (e->status != 0) {
                EXPECT_NE(e->err.find("in use by another copy"), std::string::npos) << e->err;
            }
        }
        for (const auto& entry : fs::directory_iterator(c.data))
            EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos);
        if (ea.status == 0) {
            EXPECT_EQ(savedInt(c.data / "prefs.db", "coins"), 7);
        }
        if (eb.status == 0) {
            EXPECT_EQ(savedInt(c.data / "prefs.db", "LevelNumber"), 9);
        }
    }
}

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(dir)) s.insert(e.path().filename().string());
    return s;
}

// A race with no one to play it (--headless, or the demo when there is no display) reads the
// save but leaves the player's progress as it was.
TEST(SaveSharing, RacesThatOnlySimulateLeaveTheSaveAsTheyFoundIt) {
    Copies c;
    const test::Ended setup =
        c.run("setup", {"--script", c.script("setup", "set-int LevelNumber 7\nset-int coins 5000\nset-int skid 3\n")});
    ASSERT_EQ(setup.status, 0) << setup.err;
    const std::string before = fileBytes(c.data / "prefs.db");
    const std::set<std::string> files = names(c.data);
    const std::vector<std::vector<std::string>> races = {
        {"--headless", "--level", "2", "--autoplay", "--report", "-"}, {},  // no display: the demo race of level 1
    };
    for (const auto& args : races) {
        const test::Ended race = c.run("race", args);
        EXPECT_EQ(race.status, 0) << race.err;
        EXPECT_NE(race.out.find("\"coins\":"), std::string::npos) << race.out;
        // The race started from the saved balance.
        const size_t at = race.out.find("\"coins\":");
        if (at != std::string::npos) {
            EXPECT_GE(std::stoi(race.out.substr(at + 8)), 5000) << race.out;
        }
        EXPECT_EQ(fileBytes(c.data / "prefs.db"), before);
        EXPECT_EQ(names(c.data), files);
    }
    const test::Ended check =
        c.run("check",
              {"--script", c.script("check", "expect-int LevelNumber 7\nexpect-int coins 5000\nexpect-int skid 3\n")});
    EXPECT_EQ(check.status, 0) << check.out;
}

// Runs the executable as an unprivileged user, for whom file permissions apply; nullopt when this
// test runs as such a user already.
std::vector<std::string> asPlayer(std::vector<std::string> args) {
    if (geteuid() != 0) return args;
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "--", QUADRACE_BIN});
    return args;
}

// A session on a read-only save leaves no read-only log files behind, so that once the player
// makes the file writable again, changes are saved. Log files left so by an older version are
// cleared away.
TEST(SaveSharing, AReadOnlySaveSavesAgainOnceItIsWritable) {
    if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv is needed to run as a player";
    // A checkout in a folder of root's alone (under /root, say) is out of the player's reach.
    if (geteuid() == 0 && std::system("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups -- '" QUADRACE_BIN
                                      "' --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the unprivileged user cannot run " << QUADRACE_BIN << " from where it was built";
    for (bool olderLeftovers : {false, true}) {
        SCOPED_TRACE(olderLeftovers ? "log files left read-only by an older version" : "a read-only session");
        Copies c;
        ASSERT_EQ(c.run("setup", {"--script", c.script("setup", "set-int coins 300\n")}).status, 0);
        const fs::path db = c.data / "prefs.db";
        fs::remove(c.data / "prefs.db.lock");
        if (geteuid() == 0) {
            for (const fs::path& p : {c.root.path(), c.data, db}) ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
            for (const fs::path& p : {c.root.path(), c.data}) fs::permissions(p, fs::perms::owner_all);
        }
        fs::permissions(db, fs::perms::owner_read);
        auto runAs = [&](const std::string& name, const std::string& text) {
            std::vector<std::string> args = asPlayer({"--script", c.script(name, text), "--data-dir", c.data.string()});
            const std::string exe = geteuid() == 0 ? "/usr/bin/setpriv" : QUADRACE_BIN;
            test::Child child(args, c.env(), c.root.str(), c.out(name).string(), exe);
            return child.wait(120);
        };
        if (olderLeftovers) {
            for (const char* suffix : {"-wal", "-shm"}) {
                const fs::path p = c.data / ("prefs.db" + std::string(suffix));
                std::ofstream{p};
                if (geteuid() == 0) {
                    ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
                }
                fs::permissions(p, fs::perms::owner_read);
            }
        } else {
            const test::Ended ro = runAs("ro", "expect-int coins 300\nset-int coins 301\n");
            EXPECT_NE(ro.status, 0) << ro.out << ro.err;
            EXPECT_NE(ro.err.find("cannot be written"), std::string::npos) << ro.err;
            EXPECT_FALSE(fs::exists(c.data / "prefs.db-wal"));
            EXPECT_FALSE(fs::exists(c.data / "prefs.db-shm"));
        }
        fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
        const test::Ended rw = runAs("rw", "expect-int coins 300\nset-int coins 302\n");
        EXPECT_EQ(rw.status, 0) << rw.out << rw.err;
        EXPECT_EQ(savedInt(db, "coins"), 302);
    }
}

// A save that is a link to a file not made yet is made through the link, readable by the player
// alone, whatever the umask.
TEST(SaveSharing, ASaveMadeThroughALinkIsThePlayersAlone) {
    Copies c;
    fs::create_directories(c.data);
    fs::create_directories(c.root / "elsewhere");
    const fs::path target = c.root / "elsewhere" / "progress.db";
    fs::create_symlink(target, c.data / "prefs.db");
    const mode_t old = ::umask(022);
    const test::Ended run = c.run("link", {"--script", c.script("link", "set-int coins 12\n")});
    ::umask(old);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(savedInt(target, "coins"), 12);
    for (const fs::path& dir : {c.data, c.root / "elsewhere"})
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_symlink()) continue;
            struct stat st {};
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << e.path();
        }
}

}  // namespace
}  // namespace qr
