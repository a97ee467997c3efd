#pragma once
// Runs the real executable with an exact argument list (no shell), its own environment and
// folder, and collects what it printed and how it ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qr::test {

struct Ended {
    bool exited = false;  // a normal exit, not a signal
    int status = -1;      // the exit status, or the signal that ended it
    bool timedOut = false;
    std::string out, err;
};

class Child {
public:
    // `env` entries NAME=VALUE replace the test's own environment entirely; `outDir` receives the
    // two output files.
    // `program` runs instead of the game when given (a tool that starts the game itself).
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& cwd,
          const std::string& outDir, const std::string& program = QUADRACE_BIN)
        : outPath_(outDir + "/stdout"), errPath_(outDir + "/stderr") {
        std::vector<char*> argv, envp;
        std::string bin = program;
        argv.push_back(bin.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            int in = open("/dev/null", O_RDONLY);
            int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    void signal(int sig) const { ::kill(pid_, sig); }
    pid_t pid() const { return pid_; }

    // Waits at most `seconds` until the child has a handler for `sig` (its SigCgt mask in /proc),
    // so that a signal sent then tests the game's handling, not how fast a loaded machine starts it.
    bool waitUntilCatching(int sig, double seconds) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        const std::string status = "/proc/" + std::to_string(pid_) + "/status";
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(status);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1ull))
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits at most `seconds`; a child still running then is killed and reported as timed out.
    Ended wait(double seconds) {
        Ended e;
        int raw = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        pid_t got = 0;
        while ((got = waitpid(pid_, &raw, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (got == 0) {
            e.timedOut = true;
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &raw, 0);
        }
        e.exited = WIFEXITED(raw);
        e.status = e.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
        e.out = slurp(outPath_);
        e.err = slurp(errPath_);
        return e;
    }

private:
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    pid_t pid_ = -1;
    std::string outPath_, errPath_;
};

// The environment of a run that must not reach the tester's own files.
inline std::vector<std::string> isolatedEnv(const std::string& home) {
    std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + home + "/data",
                                 "XDG_CONFIG_HOME=" + home + "/config", "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy"};
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LD_PRELOAD"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    return env;
}

}  // namespace qr::test
