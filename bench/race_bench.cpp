// A whole five-racer Classic race with no window: game seconds simulated per wall second, the
// time of a physics step split into the physics world, the vehicles and everything else, and the
// heap allocations per frame once the race runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/computer_driver.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Every heap allocation of the program goes through these. The compiler cannot see that the
// replaced operators pair malloc with free, so it would warn on each delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
};

RaceFigures raceOnce(int level) {
    auto session = qr::GameSession::withFreshStore();
    qr::Engine& engine = session->engine();
    engine.log().setEchoErrors(false);
    session->store().setInt("LevelNumber", level);
    // A returning player: past the first race and with a coin balance, so no key is new mid-race.
    session->store().setInt("gameplaystart", 1);
    session->store().setInt("coins", 0);
    RaceFigures f;
    const auto start = Clock::now();
    engine.loadSceneNow("Race");
    qr::setAutopilot(*engine.scene(), true);
    qr::PhysicsWorld* world = engine.scene()->system<qr::PhysicsWorld>();
    bool ending = false;
    engine.setDrawHook([&](qr::Engine& e) {
        if (ending || e.pendingScene() != "Ending") return;
        ending = true;
        f.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        f.gameSeconds = e.time().gameTime;
        f.frames = e.time().frameCount;
        f.steps = world->stats().steps;
        f.vehicleSeconds = world->stats().actionSeconds;
        f.physicsSeconds = world->stats().stepSeconds - world->stats().actionSeconds;
    });
    while (!ending && engine.time().gameTime < 600) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        engine.frame(qr::kHeadlessFrameSeconds);
        const long made = gAllocations.load(std::memory_order_relaxed) - before;
        if (!ending && engine.time().gameTime > kSetUpSeconds) {
            f.allocations += made;
            f.worstFrame = std::max(f.worstFrame, made);
            ++f.countedFrames;
        }
    }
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
    state.counters["allocs_per_frame"] =
        static_cast<double>(total.allocations) / static_cast<double>(std::max<int64_t>(1, total.countedFrames));
    state.counters["allocs_worst_frame"] = static_cast<double>(total.worstFrame);
}

}  // namespace

BENCHMARK(ClassicRace)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
