// Drawing a five-racer race at 1280x720 offscreen, at each graphics quality level; the time from
// start to the first drawn menu frame; and the peak memory of a race. On a machine without a GPU
// this measures Mesa's software rasteriser (llvmpipe).
//   build/render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "heap_counter.h"
#include "platform/vehicle/computer_driver.h"
#include "process_figures.h"
#include "race/autopilot.h"
#include "state/keys.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStep = 1.0 / 60.0;

using qr::bench::processCpuSeconds;
using qr::bench::statusKb;

struct Offscreen {
    std::unique_ptr<qr::GlWindow> window;
    Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            window = qr::GlWindow::open("bench", kWidth, kHeight, SDL_WINDOW_HIDDEN, error);
        if (!window) std::fprintf(stderr, "render_bench: no offscreen OpenGL context: %s\n", error.c_str());
    }
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    if (!offscreen().window) return state.SkipWithError("no OpenGL context");
    for (auto _ : state) {
        auto session = qr::GameSession::withFreshStore();
        session->engine().log().setEchoDebug(false);
        qr::GameView view(session->engine());
        session->engine().loadSceneNow("Menu");
        session->engine().frame(kStep);
        view.draw(kWidth, kHeight, static_cast<float>(kStep));
        glFinish();
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 1 (five racers, modern city, day) or level 4 (the same at night), 20 s into the race.
void BM_DrawRace(benchmark::State& state) {
    if (!offscreen().window) return state.SkipWithError("no OpenGL context");
    const int quality = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    auto session = qr::GameSession::withFreshStore();
    qr::Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(qr::saved::kInstructionsSeen, 1);
    engine.store().setInt(qr::saved::kLevelNumber, level);
    qr::GameView view(engine);
    engine.loadSceneNow("Race");
    bool driving = false;
    while (engine.time().gameTime < 20) {
        engine.frame(kStep);
        if (!driving) driving = qr::setAutopilot(*engine.scene(), true);
    }
    engine.setQualityLevel(quality);
    view.draw(kWidth, kHeight, static_cast<float>(kStep));  // first use uploads meshes
    glFinish();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        view.draw(kWidth, kHeight, static_cast<float>(kStep));
        glFinish();
    }
    state.counters["all_threads_cpu_ms"] =
        (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = view.renderStats().drawCalls;
    state.counters["triangles"] = view.renderStats().triangles;
    state.counters["peak_rss_MB"] = static_cast<double>(statusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_DrawRace)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}})
    ->Args({2, 4})
    ->ArgNames({"quality", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The game's work of a race frame without drawing, for comparison with the drawing above.
void BM_RaceFrameWithoutDrawing(benchmark::State& state) {
    auto session = qr::GameSession::withFreshStore();
    qr::Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(qr::saved::kInstructionsSeen, 1);
    engine.store().setInt(qr::saved::kLevelNumber, 1);
    engine.loadSceneNow("Race");
    bool driving = false;
    while (engine.time().gameTime < 10) {
        engine.frame(kStep);
        if (!driving) driving = qr::setAutopilot(*engine.scene(), true);
    }
    for (auto _ : state) engine.frame(kStep);
    state.counters["peak_rss_MB"] = static_cast<double>(statusKb("VmHWM")) / 1024.0;
}
// Ten seconds of racing, so every measured frame is a race frame.
BENCHMARK(BM_RaceFrameWithoutDrawing)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

// Heap calls (malloc and its kin) per drawn game frame of a race and of the menu, once running:
// the game's own and, apart, those of the libraries it calls (Mesa, SDL).
void heapCallsPerDrawnFrame(benchmark::State& state, const char* sceneName) {
    if (!offscreen().window) return state.SkipWithError("no OpenGL context");
    auto session = qr::GameSession::withFreshStore();
    qr::Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(qr::saved::kInstructionsSeen, 1);
    engine.store().setInt(qr::saved::kLevelNumber, 1);
    qr::GameView view(engine);
    engine.setDrawHook([&view](qr::Engine&) { view.draw(kWidth, kHeight, static_cast<float>(kStep)); });
    engine.loadSceneNow(sceneName);
    for (int i = 0; i < 600; ++i) {  // 10 s: a race past its count-down, every font size in use
        engine.frame(kStep);
        if (i == 0 && std::string(sceneName) == "Race") qr::setAutopilot(*engine.scene(), true);
    }
    glFinish();
    HeapCounter::start();
    for (auto _ : state) engine.frame(kStep);
    glFinish();
    HeapCounter::stop();
    engine.setDrawHook(nullptr);
    const auto frames = static_cast<double>(state.iterations());
    double game = 0, libraries = 0;
    for (const auto& [who, n] : HeapCounter::byCaller()) (who == "game" ? game : libraries) += static_cast<double>(n);
    state.counters["game_heap_calls_per_frame"] = game / frames;
    state.counters["library_heap_calls_per_frame"] = libraries / frames;
}
void BM_HeapCallsPerDrawnRaceFrame(benchmark::State& state) { heapCallsPerDrawnFrame(state, "Race"); }
void BM_HeapCallsPerDrawnMenuFrame(benchmark::State& state) { heapCallsPerDrawnFrame(state, "Menu"); }
BENCHMARK(BM_HeapCallsPerDrawnRaceFrame)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_HeapCallsPerDrawnMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

BENCHMARK_MAIN();
