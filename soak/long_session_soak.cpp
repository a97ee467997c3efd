// A long session: many races one after the other in one process, as a player who never closes
// the game would race them, through every level in turn and with the settings saved to disk.
// Prints the peak memory (VmHWM) and the processor time per race early and late in the session.
// Usage: long_session_soak [RACES]   (default 1000)
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "state/level_catalogue.h"

namespace {

// A field of /proc/self/status in kB.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

// The process's own processor time: on a shared machine the wall clock mostly measures the others.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double meanMs(const std::vector<double>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += v[i];
    return to > from ? sum / static_cast<double>(to - from) * 1000.0 : 0;
}

constexpr size_t kEarly = 50;  // by then every level has been raced once
constexpr long kAllowedGrowthKb = 2048;

}  // namespace

int main(int argc, char** argv) {
    const int races = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (races < static_cast<int>(2 * kEarly)) {
        std::fprintf(stderr, "usage: long_session_soak [RACES]   (at least %zu)\n", 2 * kEarly);
        return 2;
    }
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/quadrace-session-soak-XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    int unfinished = 0;
    long peakEarly = 0, rssEarly = 0, peakLate = 0, rssLate = 0;
    std::vector<double> seconds;
    {
        auto session = qr::GameSession::withSavedStore(tmpl);
        session->engine().log().setEchoDebug(false);
        for (int i = 0; i < races; ++i) {
            qr::RaceRunSettings settings;
            settings.level = i % qr::kLevelCount + 1;
            settings.vehicle = i % 5;
            settings.autoplay = true;
            const double t0 = cpuSeconds();
            if (!qr::runRace(session->engine(), settings).ended) ++unfinished;
            seconds.push_back(cpuSeconds() - t0);
            if (static_cast<size_t>(i + 1) == kEarly) peakEarly = statusKb("VmHWM"), rssEarly = statusKb("VmRSS");
            // Progress, and where memory grows if it does.
            if ((i + 1) % 100 == 0)
                std::fprintf(stderr,
                             "race %d: peak memory %ld kB, %.1f ms of processor time a race over the last 100\n", i + 1,
                             statusKb("VmHWM"), meanMs(seconds, seconds.size() - 100, seconds.size()));
            if (i + 1 == races) peakLate = statusKb("VmHWM"), rssLate = statusKb("VmRSS");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);

    const size_t n = seconds.size();
    // The same fifty levels early and late, so that the two means compare like with like.
    const double early = meanMs(seconds, kEarly, 2 * kEarly), late = meanMs(seconds, n - kEarly, n);
    std::printf("long session soak: %d races, %d unfinished\n", races, unfinished);
    std::printf("  peak memory (VmHWM): %ld kB at race %zu, %ld kB at race %d (%+ld kB; allowed %+ld kB)\n", peakEarly,
                kEarly, peakLate, races, peakLate - peakEarly, kAllowedGrowthKb);
    std::printf("  resident memory (VmRSS): %ld kB at race %zu, %ld kB at race %d\n", rssEarly, kEarly, rssLate, races);
    std::printf("  processor time per race: %.1f ms over races %zu-%zu, %.1f ms over races %zu-%zu (ratio %.2f)\n",
                early, kEarly + 1, 2 * kEarly, late, n - kEarly + 1, n, early > 0 ? late / early : 0.0);
    return unfinished == 0 && peakLate - peakEarly <= kAllowedGrowthKb ? 0 : 1;
}
