// A whole five-racer race with no window: game seconds simulated per wall second, the time of a
// physics step split into the physics world, the vehicles and everything else, and the heap calls
// (malloc, calloc, realloc and the aligned forms, by the game and by every library) per frame once
// the race runs.
//
//   race_bench                       the Google Benchmark run over level 1
//   race_bench --race N [--autoplay] one race of level N: one line with its figures, for scripts
//   race_bench --levels N            levels 1 to N raced in turn in one process: the peak memory
//                                    after the first race and after the last
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "heap_counter.h"
#include "process_figures.h"

#include "app/game_session.h"
#include "app/headless_race.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/computer_driver.h"
#include "race/autopilot.h"
#include "state/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set-up ends when the opponents are released; from then on frames should not allocate.
constexpr double kSetUpSeconds = 5.0;

struct RaceFigures {
    double gameSeconds = 0, wallSeconds = 0;
    int64_t steps = 0, frames = 0;
    double physicsSeconds = 0, vehicleSeconds = 0;
    long allocations = 0, worstFrame = 0;
    int64_t countedFrames = 0;
    std::map<std::string, long> byCaller;
};

RaceFigures raceOnce(int level, bool autoplay = true) {
    auto session = qr::GameSession::withFreshStore();
    qr::Engine& engine = session->engine();
    engine.log().setEchoErrors(false);
    session->store().setInt(qr::saved::kLevelNumber, level);
    // A returning player: past the first race and with a coin balance, so no key is new mid-race.
    session->store().setInt(qr::saved::kInstructionsSeen, 1);
    session->store().setInt(qr::saved::kCoins, 0);
    RaceFigures f;
    const auto start = Clock::now();
    engine.loadSceneNow("Race");
    if (autoplay) qr::setAutopilot(*engine.scene(), true);
    qr::PhysicsWorld* world = engine.scene()->system<qr::PhysicsWorld>();
    bool ending = false;
    engine.setDrawHook([&](qr::Engine& e) {
        if (ending || e.pendingScene() != "Ending") return;
        ending = true;
        HeapCounter::stop();  // what follows builds the next scene
        f.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        f.gameSeconds = e.time().gameTime;
        f.frames = e.time().frameCount;
        f.steps = world->stats().steps;
        f.vehicleSeconds = world->stats().actionSeconds;
        f.physicsSeconds = world->stats().stepSeconds - world->stats().actionSeconds;
    });
    bool counting = false;
    while (!ending && engine.time().gameTime < 600) {
        if (!counting && engine.time().gameTime > kSetUpSeconds) {
            HeapCounter::start();
            counting = true;
        }
        const long before = HeapCounter::calls();
        engine.frame(qr::kHeadlessFrameSeconds);
        const long made = HeapCounter::calls() - before;
        if (counting) {
            f.allocations += made;
            f.worstFrame = std::max(f.worstFrame, made);
            ++f.countedFrames;
        }
    }
    HeapCounter::stop();
    f.byCaller = HeapCounter::byCaller();
    engine.setDrawHook(nullptr);
    return f;
}

void ClassicRace(benchmark::State& state) {
    RaceFigures total;
    int races = 0;
    for (auto _ : state) {
        RaceFigures f = raceOnce(static_cast<int>(state.range(0)));
        total.gameSeconds += f.gameSeconds;
        total.wallSeconds += f.wallSeconds;
        total.steps += f.steps;
        total.frames += f.frames;
        total.physicsSeconds += f.physicsSeconds;
        total.vehicleSeconds += f.vehicleSeconds;
        total.allocations += f.allocations;
        total.countedFrames += f.countedFrames;
        total.worstFrame = std::max(total.worstFrame, f.worstFrame);
        ++races;
    }
    const double steps = static_cast<double>(std::max<int64_t>(1, total.steps));
    const double otherSeconds = total.wallSeconds - total.physicsSeconds - total.vehicleSeconds;
    state.counters["real_time_factor"] = total.gameSeconds / total.wallSeconds;
    state.counters["game_seconds"] = total.gameSeconds / races;
    state.counters["step_us_physics"] = total.physicsSeconds / steps * 1e6;
    state.counters["step_us_vehicles"] = total.vehicleSeconds / steps * 1e6;
    state.counters["step_us_components"] = otherSeconds / steps * 1e6;
    state.counters["heap_calls_per_frame"] =
        static_cast<double>(total.allocations) / static_cast<double>(std::max<int64_t>(1, total.countedFrames));
    state.counters["heap_calls_worst_frame"] = static_cast<double>(total.worstFrame);
}

// One race, one line of figures, for the benchmark script to pair with the bare-physics
// reference's runs.
int raceLine(int level, bool autoplay) {
    const RaceFigures f = raceOnce(level, autoplay);
    if (f.wallSeconds <= 0) {
        std::fprintf(stderr, "race_bench: level %d did not end\n", level);
        return 1;
    }
    std::printf(
        "level %d real-time factor %.1f game seconds %.1f heap calls per frame %.4f worst frame %ld frames %lld", level,
        f.gameSeconds / f.wallSeconds, f.gameSeconds,
        static_cast<double>(f.allocations) / static_cast<double>(std::max<int64_t>(1, f.countedFrames)), f.worstFrame,
        static_cast<long long>(f.countedFrames));
    for (const auto& [who, n] : f.byCaller) std::printf(" [%s %ld]", who.c_str(), n);
    std::printf("\n");
    return 0;
}

// Levels 1 to `last` in turn: what the process-wide caches keep as the tracks change.
int levelsLine(int last) {
    long firstPeak = 0;
    for (int level = 1; level <= last; ++level) {
        if (raceOnce(level).wallSeconds <= 0) {
            std::fprintf(stderr, "race_bench: level %d did not end\n", level);
            return 1;
        }
        if (level == 1) firstPeak = qr::bench::statusKb("VmHWM");
    }
    std::printf("levels 1 to %d peak memory after the first race %ld kB after the last %ld kB\n", last, firstPeak,
                qr::bench::statusKb("VmHWM"));
    return 0;
}

}  // namespace

BENCHMARK(ClassicRace)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--race") == 0) {
        const bool autoplay = argc >= 4 && std::strcmp(argv[3], "--autoplay") == 0;
        return raceLine(std::atoi(argv[2]), autoplay);
    }
    if (argc == 3 && std::strcmp(argv[1], "--levels") == 0) return levelsLine(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
