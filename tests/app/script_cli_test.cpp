// The real executable on scripts: exit status and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the built executable as a child process and checks its exit status together with the text
// it prints. Each test writes its script to a file named after the running test, which is why
// messages can be matched as "TestName.qs:LINE". runScript returns status and merged output as one
// value, and lastLine cuts the closing tally out of that output. The statuses told apart are 0
// when the checks held, 1 after a failed check, and 2 for a script that cannot be read or parsed.
struct Finished {
    int status = -1;
    std::string output;
};

// Runs `quadrace --script FILE` with extra options, capturing both output streams.
Finished runScript(const std::string& text, const std::string& extra = "") {
    namespace fs = std::filesystem;
    fs::path file = fs::path(::testing::TempDir()) /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".qs");
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the child opens it.
    std::ofstream(file) << text;
    std::string cmd = std::string("'") + QUADRACE_BIN + "' --script '" + file.string() + "' " + extra + " 2>&1";
    Finished f;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return f;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) f.output.append(buf, n);
    int raw = pclose(p);
    // A process that did not exit normally has no exit code; it gets -1, as when popen fails, and
    // no test expects that value.
    f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return f;
}

std::string lastLine(std::string s) {
    while (!s.empty() && s.back() == '\n') s.pop_back();
    // Without a newline rfind gives npos, and npos + 1 wraps to 0, so the whole string is
    // returned.
    return s.substr(s.rfind('\n') + 1);
}

TEST(ScriptCommandLine, PassingScriptExitsZero) {
    Finished f = runScript("load Race\nframe\nexpect-scene Race\nset-int Coins 3\nexpect-int Coins 3\n");
    EXPECT_EQ(f.status, 0) << f.output;
    EXPECT_EQ(lastLine(f.output), "2 passed, 0 failed");
}

TEST(ScriptCommandLine, FailedCheckExitsOneWithItsLine) {
    Finished f = runScript("load Menu\n# the next check cannot hold\nexpect-scene Ending\nexpect-scene Menu\n");
    EXPECT_EQ(f.status, 1) << f.output;
    EXPECT_NE(f.output.find("FailedCheckExitsOneWithItsLine.qs:3: expected scene Ending, got scene Menu"),
              std::string::npos)
        << f.output;
    EXPECT_EQ(lastLine(f.output), "0 passed, 1 failed");

    f = runScript("load Menu\nexpect-scene Ending\nexpect-scene Menu\n", "--keep-going");
    EXPECT_EQ(f.status, 1) << f.output;
    EXPECT_EQ(lastLine(f.output), "1 passed, 1 failed");
}

TEST(ScriptCommandLine, BadLineExitsTwo) {
    // The second line would pass, yet the tally is 0 passed: the faulty third line stops the
    // script before its first line runs.
    Finished f = runScript("load Menu\nexpect-scene Menu\nexpect-scene\n");
    EXPECT_EQ(f.status, 2) << f.output;
    EXPECT_NE(f.output.find("BadLineExitsTwo.qs:3: 'expect-scene' takes 1 argument, got 0"), std::string::npos)
        << f.output;
    EXPECT_EQ(lastLine(f.output), "0 passed, 0 failed");
}

TEST(ScriptCommandLine, DataDirKeepsKeysBetweenRuns) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "quadrace-script-data";
    // Keys left by an earlier run of this test would break the first expect-absent.
    fs::remove_all(dir);
    const std::string option = "--data-dir '" + dir.string() + "'";

    Finished f = runScript("expect-absent coins\nset-int coins 1234\nset-string PlayerName \"Zoë\"\n", option);
    EXPECT_EQ(f.status, 0) << f.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));

    f = runScript("expect-int coins 1234\nexpect-string PlayerName \"Zoë\"\ndelete-all-keys\n", option);
    EXPECT_EQ(f.status, 0) << f.output;
    f = runScript("expect-absent coins\n", option);
    EXPECT_EQ(f.status, 0) << f.output;

    // Without the folder the run starts as a fresh installation.
    f = runScript("set-int coins 5\n", option);
    f = runScript("expect-absent coins\n");
    EXPECT_EQ(f.status, 0) << f.output;
    fs::remove_all(dir);
}

TEST(ScriptCommandLine, MissingScriptExitsTwo) {
    std::string cmd = std::string("'") + QUADRACE_BIN + "' --script /nonexistent/dir/none.qs 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int raw = pclose(p);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(out.find("/nonexistent/dir/none.qs: cannot read the script file"), std::string::npos) << out;
}

}  // namespace
