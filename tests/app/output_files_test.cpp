// What the game writes for the player (reports, pictures, standard output, the analytics log) is
// written whole or not at all, never over the game's own files, and every failure is told.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

struct Box {
    fs::path root;
    fs::path data, out;
    explicit Box(const std::string& name) {
        root = fs::path(::testing::TempDir()) / ("qr-out-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        data = root / "data";
        out = root / "out";
        fs::create_directories(data);
        fs::create_directories(out);
    }
    ~Box() { fs::remove_all(root); }
    std::vector<std::string> env() const {
        std::vector<std::string> e = test::isolatedEnv(root.string());
        e.push_back("SDL_VIDEODRIVER=offscreen");
        return e;
    }
    test::Ended run(const std::vector<std::string>& args, const std::string& program = QUADRACE_BIN) const {
        test::Child c(args, env(), root.string(), out.string(), program);
        return c.wait(120);
    }
    // A shell line with the game as $0, for redirections of its standard output.
    test::Ended shell(const std::string& line) const { return run({"-c", line, QUADRACE_BIN}, "/bin/sh"); }
    std::string script(const std::string& name, const std::string& text) const {
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
    // Every file under the folder, for seeing that a run left nothing behind.
    std::vector<std::string> files(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* kQuitEvent = "load Ending\nkey back down\nframe\nkey back up\npress RateUs.QuitButton\n";

// A log that is a pipe would hang the game at its first event; one that is a link would write
// wherever it leads. Either way the events stay in memory, with one line.
TEST(AnalyticsLog, OnlyARegularFileOfThePlayersIsAppendedTo) {
    Box box("analytics");
    const fs::path log = box.data / "analytics.jsonl", elsewhere = box.root / "elsewhere.txt";
    std::ofstream(elsewhere) << "kept\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, "it is not a regular file"},
        {"a link", [&] { fs::create_symlink(elsewhere, log); }, "it is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        c.make();
        const std::string check = std::string(kQuitEvent) + "expect-event-count Quit 1\nexpect-error \"Analytics log " +
                                  log.string() + " cannot be opened (" + c.why +
                                  "); events are kept in memory only.\"\n";
        const test::Ended e = box.run({"--script", box.script("events.qs", check), "--data-dir", box.data.string()});
        EXPECT_FALSE(e.timedOut);
        EXPECT_EQ(e.status, 0) << e.out << e.err;
        EXPECT_EQ(bytesOf(elsewhere), "kept\n");
    }
}

// An output path that is one of the game's own files is refused before anything runs.
TEST(OutputPaths, NeverOneOfTheGamesOwnFiles) {
    Box box("own");
    // The player's own folder, which the modes without --data-dir know too.
    const fs::path player = box.data / "quadrace";
    ASSERT_EQ(
        box.run({"--script", box.script("setup.qs", "set-int coins 861\n"), "--data-dir", player.string()}).status, 0);
    std::ofstream(player / "analytics.jsonl") << "{}\n";
    fs::create_symlink(player / "prefs.db", box.root / "innocent.json");
    const std::string save = (player / "prefs.db").string(), dataDir = player.string();
    const std::string before = bytesOf(save);
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--level", "1", "--data-dir", dataDir, "--report", save},
        {"--headless", "--level", "1", "--report", "data/quadrace/prefs.db", "--data-dir", "data/quadrace"},
        {"--headless", "--level", "1", "--report", (box.root / "innocent.json").string(), "--data-dir", dataDir},
        {"--headless", "--level", "1", "--data-dir", dataDir, "--report", save + "-wal"},
        {"--screenshot", save},
        {"--icon", (player / "analytics.jsonl").string()},
        {"--screenshot", (box.root / "setup.qs").string(), "--setup", (box.root / "setup.qs").string()},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[args.size() - 1]);
        const test::Ended e = box.run(args);
        EXPECT_EQ(e.status, 2) << e.err;
        EXPECT_NE(e.err.find("of the game ("), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("nothing written"), std::string::npos) << e.err;
        EXPECT_TRUE(bytesOf(save) == before) << "the save was written over";
    }
    EXPECT_EQ(bytesOf(player / "analytics.jsonl"), "{}\n");
}

// A picture or a report that cannot be written whole is not reported written, and nothing half
// made is left.
TEST(OutputPaths, APictureOrReportThatCannotBeWrittenIsTold) {
    Box box("full");
    const std::vector<std::vector<std::string>> runs = {
        {"--screenshot", "/dev/full", "--at", "0"},
        {"--icon", "/dev/full"},
        {"--headless", "--level", "1", "--report", "/dev/full"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0]);
        const test::Ended e = box.run(args);
        if (e.exited && e.status == 3) GTEST_SKIP() << "no offscreen OpenGL on this machine: " << e.err;
        EXPECT_EQ(e.status, 1) << e.out << e.err;
        EXPECT_EQ(e.out.find("wrote"), std::string::npos) << e.out;
        EXPECT_NE(e.err.find("No space left on device"), std::string::npos) << e.err;
    }
}

TEST(OutputPaths, APictureOnAFullDiskLeavesNothingBehind) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/unshare")) GTEST_SKIP() << "a private mount needs root and unshare";
    Box box("tmpfs");
    fs::create_directories(box.root / "disk");
    const std::string line =
        "mount -t tmpfs -o size=64k tmpfs disk || exit 99\n"
        "\"$0\" --screenshot disk/shot.png --at 0; echo \"screenshot $?\"\n"
        "\"$0\" --headless --level 1 --report disk/r.json; echo \"report $?\"\n"
        "ls -a disk\n";
    const test::Ended e = box.run({"-m", "--", "/bin/sh", "-c", line, QUADRACE_BIN}, "/usr/bin/unshare");
    if (e.exited && e.status == 99) GTEST_SKIP() << "this machine does not allow a private mount: " << e.err;
    EXPECT_NE(e.out.find("screenshot 1\n"), std::string::npos) << e.out << e.err;
    EXPECT_NE(e.out.find("report 0\n"), std::string::npos) << e.out << e.err;
    EXPECT_NE(e.out.find(".\n..\nr.json\n"), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("wrote"), std::string::npos) << e.out;
}

// The report to standard output: a full one or a closed one fails the run with a line.
TEST(OutputPaths, AReportToAFullOrClosedStandardOutputIsTold) {
    Box box("stdout");
    for (const char* redirect : {">/dev/full", ">&-"}) {
        SCOPED_TRACE(redirect);
        const test::Ended e =
            box.shell(std::string("\"$0\" --headless --level 1 --report - ") + redirect + "; echo \"status $?\" >&2");
        EXPECT_NE(e.err.find("could not write the report to standard output"), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("status 1\n"), std::string::npos) << e.err;
    }
    // A script's transcript too.
    const test::Ended t =
        box.shell("\"$0\" --script " + box.script("t.qs", "frame\n") + " >/dev/full; echo \"status $?\" >&2");
    EXPECT_NE(t.err.find("could not write to standard output"), std::string::npos) << t.err;
    EXPECT_NE(t.err.find("status 1\n"), std::string::npos) << t.err;
}

// Processor time the process has used, in seconds (all its threads).
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::stod(f);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A stop signal while a large picture is drawn, read back or encoded: the run ends with 128 + N
// and no picture. The signal is sent once the run has used more processor time than starting
// takes, which only drawing this size does.
TEST(OutputPaths, AStopSignalWhileDrawingLeavesNoPicture) {
    Box box("drawing");
    test::Child c({"--screenshot", "big.png", "--size", "6144x6144", "--at", "0"}, box.env(), box.root.string(),
                  box.out.string());
    ASSERT_TRUE(c.waitUntilCatching(SIGTERM, 60));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (cpuSeconds(c.pid()) < 0.8 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.signal(SIGTERM);
    const test::Ended e = c.wait(120);
    if (e.exited && e.status == 3) GTEST_SKIP() << "no offscreen OpenGL on this machine: " << e.err;
    EXPECT_EQ(e.status, 128 + SIGTERM) << e.out << e.err;
    EXPECT_NE(e.err.find("stopped by signal 15"), std::string::npos) << e.err;
    EXPECT_FALSE(fs::exists(box.root / "big.png"));
    for (const std::string& name : box.files(box.root)) EXPECT_EQ(name.find("big.png"), std::string::npos) << name;
}

}  // namespace
}  // namespace qr
