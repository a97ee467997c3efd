#pragma once
// Scratch folders and child processes for the key store tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace qr::test {

// A fresh folder, removed with everything in it (made writable again first).
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = ::testing::TempDir() + "qr-store-XXXXXX";
        if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs `body` in a forked child and returns what it returns ("" for success), or a note that the
// child died. For tests that change process-wide limits.
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string msg = body();
        if (!msg.empty() && write(fds[1], msg.data(), msg.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string msg;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) msg.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        msg += " (child ended with status " + std::to_string(status) + ")";
    return msg;
}

// Root ignores file permissions. Run as root, this runs the calling test again in this test
// program as an unprivileged user (uid 65534, with a scratch folder of its own) and checks that it
// passed there (Done), or finds that the user cannot reach the build (Unreachable: a checkout in a
// folder of root's alone). NotRoot: the caller runs the test itself.
enum class AsPlayer { NotRoot, Done, Unreachable };

inline AsPlayer rerunAsPlayer() {
    if (geteuid() != 0) return AsPlayer::NotRoot;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string player = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (ec || std::system((player + "'" + self.string() + "' --gtest_list_tests >/dev/null 2>&1").c_str()) != 0)
        return AsPlayer::Unreachable;
    std::string tmpl = ::testing::TempDir() + "qr-player-XXXXXX";
    if (!mkdtemp(tmpl.data()) || chown(tmpl.c_str(), 65534, 65534) != 0) return AsPlayer::Unreachable;
    const std::string cmd = player + "env TEST_TMPDIR='" + tmpl + "/' '" + self.string() + "' --gtest_filter='" +
                            info->test_suite_name() + "." + info->name() + "' 2>&1";
    std::string output;
    int status = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        status = pclose(p);
    }
    std::filesystem::remove_all(tmpl, ec);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return AsPlayer::Done;
}

}  // namespace qr::test
