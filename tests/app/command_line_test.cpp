// The executable on command lines it must refuse: each ends with status 2 and one clear line on
// standard error, before anything is created or written; and every mode stops cleanly on SIGINT
// and SIGTERM.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/modes.h"
#include "child_process.h"
#include "platform/core/stop_signal.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

// A scratch home for one run, with the places a run could write into.
struct Sandbox {
    // All four paths are absolute if the test's temporary folder is, so they hold both here and in
    // a child that has changed to another folder.
    fs::path root, home, work, out;
    explicit Sandbox(const std::string& name) {
        // The process id keeps test processes running side by side out of each other's folders;
        // the name does the same for tests within one process.
        root = fs::path(::testing::TempDir()) / ("qr-cli-" + name + "-" + std::to_string(getpid()));
        // Leftovers under the same name and id would make create_symlink below throw, because it
        // does not replace an existing entry.
        fs::remove_all(root);
        home = root / "home";
        work = root / "work";
        // The child's captured stdout and stderr land here. The folder lies outside the two that
        // contents() walks, so capturing a run's output never counts as something the run wrote.
        out = root / "out";
        // These must exist before a run starts: Child changes into work and opens its output files
        // in out, and ends with status 126 if either fails.
        for (const fs::path& p : {home, work, out}) fs::create_directories(p);
        // Stands in for three kinds of bad input: a data folder that is a file, a path that goes
        // through a file ("plain-file/quadrace"), and a ghost file that holds no ghost. The
        // temporary stream closes at the end of the statement, so the text is on disk before any
        // run.
        std::ofstream(work / "plain-file") << "x";
        std::ofstream(work / "play.qs") << "frame\n";
        // The first argument is the target and the second the link, so loop-a is made first and
        // points at a loop-b that does not exist yet, which a symbolic link may do. Once both
        // exist, resolving "loop-a/quadrace" goes round until the system gives up with "Too many
        // levels of symbolic links".
        fs::create_symlink(work / "loop-b", work / "loop-a");
        fs::create_symlink(work / "loop-a", work / "loop-b");
    }
    ~Sandbox() { fs::remove_all(root); }
    // Every path below home and work, to see that a run added nothing.
    std::set<std::string> contents() const {
        std::set<std::string> s;
        // Without the option to follow directory links, the two looping links are listed as plain
        // entries and not entered. Only paths are collected, so the set shows added or removed
        // entries, not changed contents.
        for (const fs::path& top : {home, work})
            for (auto& e : fs::recursive_directory_iterator(top, fs::directory_options::none))
                s.insert(e.path().string());
        return s;
    }
    // Runs in one sandbox must follow one another, as each truncates the same two output files. A
    // run still going after the given seconds is killed and comes back with timedOut set.
    test::Ended run(const std::vector<std::string>& args, double seconds = 60) const {
        test::Child c(args, test::isolatedEnv(home.string()), work.string(), out.string());
        return c.wait(seconds);
    }
};

// One refused command line: the arguments after the program name, and text its message must
// contain.
struct BadLine {
    std::vector<std::string> args;
    // Searched for as a substring, so a row may give the whole message or just the part that
    // matters, such as "from 1 to 50".
    const char* says;  // part of the one line
};

// One byte more than the 255 that common Linux file systems allow in a name. It must be defined
// above the table, which copies it: objects in one source file are initialised in order of
// definition.
const std::string kLongName(256, 'q');

const BadLine kBadLines[] = {
    {{"--bogus"}, "unknown option '--bogus'"},
    {{"--\x1b[31mred"}, "unknown option '--\\x1b[31mred'"},
    {{"headless"}, "unknown option 'headless'"},
    {{"--level"}, "--level needs a value"},
    {{"--headless"}, "--headless needs --level"},
    {{"--headless", "--level", "0"}, "--level takes a level from 1 to 50, not '0'"},
    {{"--headless", "--level", "51"}, "from 1 to 50"},
    {{"--headless", "--level", "-1"}, "from 1 to 50"},
    {{"--headless", "--level", "3.5"}, "from 1 to 50"},
    {{"--headless", "--level", " 3"}, "from 1 to 50"},
    {{"--headless", "--level", "0x10"}, "from 1 to 50"},
    {{"--headless", "--level", "99999999999999999999"}, "from 1 to 50"},
    {{"--headless", "--level", "3", "--level", "4"}, "--level is given twice"},
    {{"--headless", "--level", "3", "--vehicle", "5"}, "--vehicle takes a quad bike from 0 to 4"},
    {{"--headless", "--level", "3", "--vehicle", "-1"}, "from 0 to 4"},
    // Races make no random choice, so there is nothing to seed.
    {{"--headless", "--level", "3", "--seed", "5"}, "unknown option '--seed'"},
    {{"--headless", "--level", "3", "--report", ""}, "--report needs a file or -"},
    {{"--headless", "--level", "3", "--report", "/nonexistent/folder/report.json"}, "cannot write the report"},
    {{"--headless", "--level", "3", "--report", "."}, "cannot write the report"},
    {{"--headless", "--level", "3", "--data-dir", ""}, "--data-dir needs a folder"},
    {{"--headless", "--level", "3", "--data-dir", "plain-file"}, "is not a folder"},
    {{"--headless", "--level", "3", "--data-dir", "plain-file/quadrace"}, "cannot be used: Not a directory"},
    {{"--headless", "--level", "3", "--data-dir", kLongName}, "cannot be used: File name too long"},
    {{"--headless", "--level", "3", "--data-dir", "loop-a/quadrace"}, "cannot be used: Too many levels"},
    {{"--headless", "--level", "3", "--at", "3"}, "--at is not used with --headless"},
    {{"--headless", "--level", "3", "--scene", "Race"}, "--scene is not used with --headless"},
    {{"--headless", "--level", "3", "--keep-going"}, "--keep-going is not used with --headless"},
    {{"--headless", "--level", "3", "--fullscreen"}, "--fullscreen is not used with --headless"},
    {{"--headless", "--level", "3", "--size", "640x480"}, "--size is not used with --headless"},
    {{"--icon", ""}, "--icon needs a PNG file"},
    {{"--icon", "icon.png", "--level", "3"}, "--level is not used with --icon"},
    {{"--icon", "icon.png", "--screenshot", "x.png"}, "two modes"},
    {{"--data-dir", ""}, "--data-dir needs a folder"},
    {{"--data-dir", "plain-file"}, "is not a folder"},
    {{"--at", "3"}, "--at is not used with the window"},
    {{"--autoplay"}, "--autoplay is not used with the window"},
    {{"--report", "-"}, "--report is not used with the window"},
    {{"--keep-going"}, "--keep-going is not used with the window"},
    {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT from 64x64"},
    {{"--icon", "icon.png", "--size", "15x15"}, "--size takes WIDTHxHEIGHT from 16x16"},
    {{"--screenshot", "x.png", "--size", "32x32"}, "--size takes WIDTHxHEIGHT from 64x64"},
    {{"--size", "1280"}, "--size takes WIDTHxHEIGHT"},
    {{"--size", "1280x"}, "--size takes WIDTHxHEIGHT"},
    {{"--size", "x720"}, "--size takes WIDTHxHEIGHT"},
    {{"--size", "99999x720"}, "--size takes WIDTHxHEIGHT"},
    {{"--size", "1280x720x3"}, "--size takes WIDTHxHEIGHT"},
    {{"--script", ""}, "--script needs a script file"},
    {{"--script", "play.qs", "--headless", "--level", "1"}, "--script and --headless are two modes"},
    {{"--script", "play.qs", "--level", "3"}, "--level is not used with --script"},
    {{"--script", "play.qs", "--report", "r.json"}, "--report is not used with --script"},
    {{"--script", "play.qs", "--data-dir", ""}, "--data-dir needs a folder"},
    {{"--script", "play.qs", "--data-dir", "plain-file"}, "is not a folder"},
    {{"--screenshot", ""}, "--screenshot needs a PNG file"},
    {{"--screenshot", "shot.png", "--at", "inf"}, "--at takes 0 to 600 seconds of game time, not 'inf'"},
    {{"--screenshot", "shot.png", "--at", "NaN"}, "not 'NaN'"},
    {{"--screenshot", "shot.png", "--at", "nan"}, "not 'nan'"},
    {{"--screenshot", "shot.png", "--at", "1e308"}, "not '1e308'"},
    {{"--screenshot", "shot.png", "--at", "1e9"}, "not '1e9'"},
    {{"--screenshot", "shot.png", "--at", "3e7"}, "not '3e7'"},
    {{"--screenshot", "shot.png", "--at", "600.5"}, "not '600.5'"},
    {{"--screenshot", "shot.png", "--at", "-1"}, "not '-1'"},
    {{"--screenshot", "shot.png", "--at", ""}, "not ''"},
    {{"--screenshot", "shot.png", "--at", "3s"}, "not '3s'"},
    {{"--screenshot", "shot.png", "--at", "0x10"}, "not '0x10'"},
    {{"--screenshot", "shot.png", "--scene", "Garage"}, "--scene takes Menu, Race or Ending"},
    {{"--screenshot", "shot.png", "--level", "0"}, "from 1 to 50"},
    {{"--screenshot", "shot.png", "--data-dir", "saves"}, "--data-dir is not used with --screenshot"},
    {{"--screenshot", "shot.png", "--vehicle", "1"}, "--vehicle is not used with --screenshot"},
    {{"--screenshot", "shot.png", "--fullscreen"}, "--fullscreen is not used with --screenshot"},
    {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
    {{"--help", "--level", "3"}, "--level is not used with --help"},
    {{"--version", "--script", "play.qs"}, "--version and --script are two modes"},
    {{"--version", "--fullscreen"}, "--fullscreen is not used with --version"},
    {{"--export-ghost", "1"}, "--export-ghost needs two values"},
    {{"--export-ghost", "0", "g.txt"}, "--export-ghost takes a level from 1 to 50, not '0'"},
    {{"--export-ghost", "1", ""}, "--export-ghost needs a file, not an empty name"},
    {{"--export-ghost", "1", "g.txt", "--level", "2"}, "--level is not used with --export-ghost"},
    {{"--export-ghost", "1", "g.txt", "--ghost", "g.txt"}, "--ghost is not used with --export-ghost"},
    {{"--ghost", ""}, "--ghost needs a ghost file or link"},
    {{"--ghost", "plain-file"}, "--ghost 'plain-file' cannot be raced: it is not a ghost's text"},
    {{"--ghost", "#ghost=AAAA"}, "--ghost the link's text cannot be raced: it is damaged"},
    {{"--headless", "--ghost", "nowhere/g.txt"}, "neither a file nor a ghost link"},
    {{"--script", "play.qs", "--ghost", "plain-file"}, "--ghost is not used with --script"},
};

TEST(CommandLine, EachBadLineExitsTwoWithOneLineAndWritesNothing) {
    Sandbox box("bad-lines");
    // Taken once for the whole table, so a path added by one row fails that row and the rows after
    // it too; the first failure names the culprit.
    const std::set<std::string> before = box.contents();
    for (const BadLine& c : kBadLines) {
        std::string shown;
        // Brackets make empty arguments and spaces visible: {"--at", ""} shows as "[--at] [] ".
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        test::Ended e = box.run(c.args);
        ASSERT_FALSE(e.timedOut);
        // Needed beside the status check, because Ended keeps exit statuses and signal numbers in
        // the same field: a run killed by SIGINT would also show 2.
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 2) << e.err;
        EXPECT_EQ(e.out, "");
        // Exactly one newline: a second line fails, and so does a message that does not end its
        // line.
        EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
        EXPECT_TRUE(e.err.starts_with("quadrace: ")) << e.err;
        EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
        EXPECT_EQ(box.contents(), before) << e.err;
    }
}

// A headless race asked for an empty data folder must not race into the player's own saves.
TEST(CommandLine, AnEmptyDataFolderNeverReachesThePlayersSave) {
    Sandbox box("empty-data-dir");
    // isolatedEnv sets XDG_DATA_HOME to home/data, so this stands where the player's own save
    // would be in this sandbox.
    const fs::path save = box.home / "data" / "quadrace" / "prefs.db";
    fs::create_directories(save.parent_path());
    // Level 30 is a marker a race on level 1 would disturb: winning that race sets LevelNumber to
    // 2.
    std::ofstream(box.work / "level30.qs") << "set-int LevelNumber 30\n";
    test::Ended setup = box.run({"--script", "level30.qs", "--data-dir", save.parent_path().string()});
    // Stops here on failure, since without the marker the check at the end would prove nothing.
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;

    test::Ended e = box.run({"--headless", "--data-dir", "", "--level", "1", "--autoplay"});
    EXPECT_EQ(e.status, 2) << e.err;
    // The save is read back by a separate run of the game, which sees only what is really stored
    // on disk.
    std::ofstream(box.work / "check.qs") << "expect-int LevelNumber 30\n";
    test::Ended check = box.run({"--script", "check.qs", "--data-dir", save.parent_path().string()});
    EXPECT_EQ(check.status, 0) << check.out;
}

// Each mode with a run long enough to be stopped by the signal.
struct Stoppable {
    // Names both the sandbox folder and the generated test, so it must be unique in the table and
    // made of characters googletest accepts in a test name.
    const char* name;
    std::vector<std::string> args;
    int signal;
};

// The screenshot rows use 600, the largest time --at accepts; the script rows wait even longer.
const Stoppable kStoppable[] = {
    {"ScreenshotSigterm", {"--screenshot", "shot.png", "--scene", "Race", "--at", "600"}, SIGTERM},
    {"ScreenshotSigint", {"--screenshot", "shot.png", "--scene", "Race", "--at", "600"}, SIGINT},
    {"ScriptSigterm", {"--script", "long.qs"}, SIGTERM},
    {"ScriptSigint", {"--script", "long.qs"}, SIGINT},
    // A closed terminal stops a run as SIGTERM does.
    {"ScriptSighup", {"--script", "long.qs"}, SIGHUP},
    {"ScreenshotSighup", {"--screenshot", "shot.png", "--scene", "Race", "--at", "600"}, SIGHUP},
};

class StopSignal : public ::testing::TestWithParam<Stoppable> {};

TEST_P(StopSignal, EndsTheRunPromptlyAndCleanly) {
    Sandbox box(GetParam().name);
    std::ofstream(box.work / "long.qs") << "load Race\nwait 3600\n";
    std::vector<std::string> env = test::isolatedEnv(box.home.string());
    // Lets SDL create its window without a display; isolatedEnv passes on no display settings.
    env.push_back("SDL_VIDEODRIVER=offscreen");
    test::Child c(GetParam().args, env, box.work.string(), box.out.string());
    // A signal sent before the handler is installed would take its default action and kill the
    // process, failing the checks below for the wrong reason.
    ASSERT_TRUE(c.waitUntilCatching(GetParam().signal, 60)) << "the run never set up its stop handling";
    // A moment more, so the signal finds the mode at work rather than just started.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    c.signal(GetParam().signal);
    // Far less than any of these runs takes to the end; only a run that ignores the signal hits it.
    test::Ended e = c.wait(60);
    // Must come before the other checks, so that a machine that cannot draw offscreen skips the
    // test instead of failing it.
    if (e.exited && e.status == 3) GTEST_SKIP() << "no offscreen OpenGL on this machine: " << e.err;
    ASSERT_FALSE(e.timedOut) << e.err;
    EXPECT_TRUE(e.exited) << "ended by signal " << e.status;
    // The shell's convention for a run ended by a signal: 143 for SIGTERM (15), 130 for SIGINT
    // (2), 129 for SIGHUP (1).
    EXPECT_EQ(e.status, 128 + GetParam().signal) << e.out << e.err;
    // The two streams are joined, so the message may appear on either.
    EXPECT_NE((e.out + e.err).find("stopped by signal " + std::to_string(GetParam().signal)), std::string::npos)
        << e.out << e.err;
    // An interrupted run leaves no half-made result behind.
    EXPECT_FALSE(fs::exists(box.work / "shot.png"));
    EXPECT_FALSE(fs::exists(box.work / "report.json"));
}

INSTANTIATE_TEST_SUITE_P(Each, StopSignal, ::testing::ValuesIn(kStoppable),
                         [](const auto& test) { return std::string(test.param.name); });

// A headless race is over too soon to be signalled from outside; the signal is as good as sent.
TEST(StopSignal, AHeadlessRaceStopsWithoutAReport) {
    Sandbox box("headless-stop");
    // Runs inside the test process, with the options filled in by hand instead of parsed from a
    // command line.
    Options o;
    o.mode = Mode::Headless;
    o.headless = true;
    o.level = 3;
    // An absolute path, because the test process does not work in the sandbox's folder as a child
    // does.
    o.report = (box.work / "report.json").string();
    // Sent before the race begins, so the stop is already pending when the race first looks for
    // it.
    requestStop(SIGTERM);
    int status = runHeadlessRace(o);
    // The request is state of the whole process. It is cleared before the checks, so later tests
    // here do not start with a stop pending.
    requestStop(0);
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(box.work / "report.json"));
}

}  // namespace
}  // namespace qr
