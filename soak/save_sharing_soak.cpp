// Two copies of the game on one save, over and over: two workers each start the real game RUNS
// times, at the same time as each other, and every run takes the menu's reward (1000 coins added
// to what the save holds, a read, a change and a write). Every 20th run of the second worker then
// plays on for most of a second, longer than the other copy waits for the save, so that some of
// the first worker's runs are refused. A run that ended with status 0 was
// acknowledged: its 1000 coins must be in the save at the end. A run that did not must have said
// that the save was in use by the other copy. Prints the figures and fails on a lost reward, a run
// refused without a word, or a save called damaged.
// Usage: save_sharing_soak [RUNS]   (default 1000 per worker)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/open_key_store.h"
#include "state/keys.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReward = 1000;
constexpr const char* kTakeReward =
    "ads video ready\n"
    "load Menu\n"
    "frame\n"
    "press MenuControls.RewardBtn\n";

struct Run {
    int status = -1;
    std::string err;
};

// One run of the game on the save, its standard error kept.
Run runGame(const std::string& dir, const std::string& script, const std::string& errFile) {
    Run r;
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR), err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || err < 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execl(QUADRACE_BIN, QUADRACE_BIN, "--script", script.c_str(), "--data-dir", (dir + "/save").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::ifstream in(errFile);
    std::ostringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

struct Tally {
    std::atomic<long> acknowledged{0}, refusedAndTold{0}, refusedSilently{0}, calledDamaged{0}, otherFailures{0};
};

void worker(int id, int runs, const std::string& dir, Tally& t) {
    const std::string errFile = dir + "/err-" + std::to_string(id);
    for (int i = 0; i < runs; ++i) {
        const bool long_ = id == 2 && i % 20 == 19;
        Run r = runGame(dir, dir + (long_ ? "/reward-long.qs" : "/reward.qs"), errFile);
        if (r.err.find("unreadable") != std::string::npos) ++t.calledDamaged;
        if (r.status == 0) ++t.acknowledged;
        else if (r.err.find("in use by another copy of the game") != std::string::npos &&
                 r.err.find("Progress could not be saved") != std::string::npos)
            ++t.refusedAndTold;
        else if (r.err.empty()) {
            ++t.refusedSilently;
            std::fprintf(stderr, "worker %d run %d: status %d without a word\n", id, i, r.status);
        } else {
            ++t.otherFailures;
            std::fprintf(stderr, "worker %d run %d: status %d: %s", id, i, r.status, r.err.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (runs < 1) {
        std::fprintf(stderr, "usage: save_sharing_soak [RUNS]\n");
        return 2;
    }
    std::string tmpl = fs::temp_directory_path().string() + "/quadrace-sharing-soak-XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    const std::string dir = tmpl;
    std::ofstream(dir + "/reward.qs") << kTakeReward;
    std::ofstream longer(dir + "/reward-long.qs");
    longer << kTakeReward;
    // A menu frame costs little headless: each wait of an hour of game time is a few dozen ms.
    for (int i = 0; i < 100; ++i) longer << "wait 3600\n";
    longer.close();

    // Past the first launch, whose menu offers no reward yet.
    const std::string setup = dir + "/setup.qs";
    std::ofstream(setup) << "load Menu\nframe\nload Menu\nframe\n";
    if (runGame(dir, setup, dir + "/err-setup").status != 0) return 1;
    const long before = qr::openKeyStore(dir + "/save").store->getInt(qr::saved::kCoins);

    Tally t;
    const auto start = std::chrono::steady_clock::now();
    std::thread a(worker, 1, runs, dir, std::ref(t)), b(worker, 2, runs, dir, std::ref(t));
    a.join();
    b.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    qr::OpenedStore o = qr::openKeyStore(dir + "/save");
    const long coins = o.store->getInt(qr::saved::kCoins);
    long broken = 0;
    for (const auto& e : fs::directory_iterator(dir + "/save"))
        if (e.path().filename().string().find(".broken") != std::string::npos) ++broken;
    const long expected = before + t.acknowledged * kReward;
    std::printf(
        "save sharing soak: 2 copies x %d runs in %.1f s: %ld acknowledged, %ld refused and told, %ld refused "
        "silently, %ld other failures; save holds %ld coins, acknowledged rewards make %ld (%ld lost); %ld runs "
        "called the save unreadable, %ld saves moved aside\n",
        runs, seconds, t.acknowledged.load(), t.refusedAndTold.load(), t.refusedSilently.load(), t.otherFailures.load(),
        coins, expected, (expected - coins) / kReward, t.calledDamaged.load(), broken);
    fs::remove_all(dir);
    const bool ok = coins == expected && t.refusedSilently == 0 && t.otherFailures == 0 && t.calledDamaged == 0 &&
                    broken == 0 && o.errors.empty();
    return ok ? 0 : 1;
}
