// The game in a real 1280x720 window, as a player has it: whole frames (the game's work, drawing,
// the wait for the software rasteriser and the swap) in the menu and in a race at quality 2 and 0,
// beside the floor frame of the same window that only clears and swaps; launch to the first
// drawn menu frame of a fresh process, with the shader cache and without it (a player's first
// start), beside bare windows'; peak memory in the menu and in the race with the race's memory by
// kind; memory over 20 races in one session; and heap calls per drawn frame by the game and by
// the driver. Needs a display: scripts/run-benchmarks.sh runs it under xvfb-run.
//   window_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "platform/audio/audio_output.h"
#include "platform/render/gl_api.h"
#include "platform/vehicle/computer_driver.h"

// After the window's headers, which declare the aligned allocator it replaces.
#include "heap_counter.h"
#include "process_figures.h"
#include "race/autopilot.h"
#include "scenes/game_sounds.h"
#include "state/keys.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStep = 1.0 / 60.0;
constexpr const char* kChildFlag = "--first-frame-child";
constexpr const char* kRacesChildFlag = "--twenty-races-child";
constexpr const char* kCountFlag = "--count-frames";

using qr::bench::processCpuSeconds;

double statusMb(const char* field) { return static_cast<double>(qr::bench::statusKb(field)) / 1024.0; }

// Resident memory of the process's mappings, in three kinds.
struct MappedMemory {
    double anonymousMb = 0;   // heaps of the game and the driver, the driver's pictures
    double driverCodeMb = 0;  // the software rasteriser, its compiler and the GL libraries
    double otherCodeMb = 0;   // the game and its other libraries
};

MappedMemory mappedMemory() {
    MappedMemory m;
    std::ifstream in("/proc/self/smaps");
    std::string line, path;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            // "start-end perms offset dev inode [path]"
            path.clear();
            size_t fields = 0, i = 0;
            while (i < line.size() && fields < 5) {
                while (i < line.size() && line[i] != ' ') ++i;
                while (i < line.size() && line[i] == ' ') ++i;
                ++fields;
            }
            if (i < line.size()) path = line.substr(i);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const double mb = std::strtod(line.c_str() + 4, nullptr) / 1024.0;
        const bool file = !path.empty() && path[0] == '/';
        const bool driver = path.find("libgallium") != std::string::npos || path.find("libLLVM") != std::string::npos ||
                            path.find("_dri.so") != std::string::npos || path.find("libGLX") != std::string::npos ||
                            path.find("libglapi") != std::string::npos || path.find("libEGL") != std::string::npos ||
                            path.find("libGL") != std::string::npos;
        if (!file) m.anonymousMb += mb;
        else if (driver)
            m.driverCodeMb += mb;
        else
            m.otherCodeMb += mb;
    }
    return m;
}

double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The game as its window runs it: one session, its view, sound, and a whole frame at a time.
struct WindowGame {
    std::unique_ptr<qr::GlWindow> window;
    std::unique_ptr<qr::GameSession> session;
    std::unique_ptr<qr::GameView> view;
    std::unique_ptr<qr::AudioOutput> audio;
    std::string error;
    bool drawing = true;  // off: frames run the game without drawing or swapping

    explicit WindowGame(Uint32 flags = 0) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = SDL_GetError();
            return;
        }
        window = qr::GlWindow::open("Quad Race", kWidth, kHeight, flags, error);
        if (!window) return;
        SDL_GL_SetSwapInterval(0);  // a virtual display has no refresh to wait for
        session = qr::GameSession::withFreshStore();
        qr::Engine& engine = session->engine();
        engine.log().setEchoErrors(false);
        engine.store().setInt(qr::saved::kMenuLoads, 2);
        engine.store().setInt(qr::saved::kInstructionsSeen, 1);
        view = std::make_unique<qr::GameView>(engine);
        audio = std::make_unique<qr::AudioOutput>(engine, qr::gameSounds);
        engine.setDrawHook([this](qr::Engine& e) {
            if (!drawing) return;
            audio->update(e, view->uiClicks());
            int w = 0, h = 0;
            window->drawableSize(w, h);
            view->draw(w, h, static_cast<float>(kStep));
        });
        engine.loadSceneNow("Menu");
    }
    ~WindowGame() {
        if (session) session->engine().setDrawHook(nullptr);
        audio.reset();
        view.reset();
        session.reset();
        window.reset();
        SDL_Quit();
    }
    qr::Engine& engine() { return session->engine(); }
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) view->handleEvent(e, kWidth, kHeight);
        view->updateInput();
        engine().frame(kStep);
        if (drawing) window->swap();
    }
};

// The child of the start-up measure: as far as the game's first drawn menu frame, then it says so.
int firstFrameChild(int fd) {
    WindowGame game;
    if (!game.view) return 3;
    game.frame();
    glFinish();
    if (write(fd, "x", 1) != 1) return 1;
    std::_Exit(0);
}

// The child of the session measure: 20 races, a byte after the first, then the peak and resident
// memory in kB after the first race and after the last.
int twentyRacesChild(int fd) {
    constexpr int kRaces = 20, kDrawEvery = 10, kScreenFrames = 60;
    WindowGame game;
    if (!game.view) return 3;
    qr::Engine& engine = game.engine();
    long firstPeak = 0, firstRss = 0;
    for (int level = 1; level <= kRaces; ++level) {
        engine.store().setInt(qr::saved::kLevelNumber, level);
        engine.loadSceneNow("Race");
        qr::setAutopilot(*engine.scene(), true);
        for (long n = 0; engine.pendingScene() != "Ending" && engine.time().gameTime < 600; ++n) {
            game.drawing = n % kDrawEvery == 0;
            game.frame();
        }
        // The results and then the menu, drawn, as a player goes back between races.
        game.drawing = true;
        for (const char* screen : {"Ending", "Menu"}) {
            if (engine.sceneName() != screen) engine.loadSceneNow(screen);
            for (int n = 0; n < kScreenFrames; ++n) game.frame();
        }
        if (level == 1) {
            firstPeak = qr::bench::statusKb("VmHWM"), firstRss = qr::bench::statusKb("VmRSS");
            if (write(fd, "x", 1) != 1) return 1;
        }
    }
    const std::string figures = std::to_string(firstPeak) + " " + std::to_string(firstRss) + " " +
                                std::to_string(qr::bench::statusKb("VmHWM")) + " " +
                                std::to_string(qr::bench::statusKb("VmRSS")) + "\n";
    if (write(fd, figures.data(), figures.size()) != static_cast<ssize_t>(figures.size())) return 1;
    std::_Exit(0);
}

// Instruction counts, steadier than times on a busy machine: run under
//   valgrind --tool=callgrind --instr-atstart=no window_bench --count-frames menu|race|night QUALITY
// and only five drawn frames are counted (all threads): the menu, or level 1 (night: level 4)
// 20 s in with the computer driving, its frames until then run undrawn.
int countFrames(const std::string& scene, int quality) {
    constexpr int kWarmFrames = 10, kCountedFrames = 5;
    WindowGame game;
    if (!game.view) return 3;
    qr::Engine& engine = game.engine();
    engine.setQualityLevel(quality);
    if (scene != "menu") {
        engine.store().setInt(qr::saved::kLevelNumber, scene == "night" ? 4 : 1);
        engine.loadSceneNow("Race");
        qr::setAutopilot(*engine.scene(), true);
        game.drawing = false;
        while (engine.time().gameTime < 20) game.frame();
        game.drawing = true;
    }
    for (int i = 0; i < kWarmFrames; ++i) game.frame();
    glFinish();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < kCountedFrames; ++i) game.frame();
    glFinish();
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("counted %d %s frames at quality %d\n", kCountedFrames, scene.c_str(), quality);
    return 0;
}

std::unique_ptr<WindowGame>& shared() {
    static std::unique_ptr<WindowGame> g;
    return g;
}

void countHeapCalls(benchmark::State& state, long frames) {
    const auto by = HeapCounter::byCaller();
    long game = 0, other = 0;
    for (const auto& [who, n] : by) (who == "game" ? game : other) += n;
    state.counters["heap_calls_game_per_frame"] = static_cast<double>(game) / static_cast<double>(frames);
    state.counters["heap_calls_driver_per_frame"] = static_cast<double>(other) / static_cast<double>(frames);
}

// A fresh process of `program`, given the write end of a pipe as its last argument: the time
// until it writes its first byte there (its first frame is drawn) and what it writes after that.
struct Launch {
    bool drew = false;
    double seconds = 0;
    std::string after;
};

// The environment of this process with `extra` ("NAME=value") put first.
std::vector<char*> environmentWith(const char* extra) {
    std::vector<char*> env;
    if (extra) env.push_back(const_cast<char*>(extra));
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

// No compiled shader is read from or written to the disk cache: as on a player's first start.
constexpr const char* kNoShaderCache = "MESA_SHADER_CACHE_DISABLE=true";

Launch launch(const std::string& program, const char* flag, const char* extraEnv = nullptr) {
    Launch out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const std::string fd = std::to_string(fds[1]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    if (flag) argv.push_back(const_cast<char*>(flag));
    argv.push_back(const_cast<char*>(fd.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    std::vector<char*> env = environmentWith(extraEnv);
    const bool started = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) == 0;
    close(fds[1]);
    char c = 0;
    out.drew = started && read(fds[0], &c, 1) == 1;
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    char buf[64];
    for (ssize_t n; started && (n = read(fds[0], buf, sizeof buf)) > 0;) out.after.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (started) waitpid(pid, &status, 0);
    return out;
}

std::string self() {
    char path[4096] = {};
    return readlink("/proc/self/exe", path, sizeof path - 1) > 0 ? path : "";
}

void BM_LaunchToFirstMenuFrame(benchmark::State& state, const char* env) {
    const std::string program = self();
    for (auto _ : state) {
        const Launch l = launch(program, kChildFlag, env);
        if (!l.drew) return state.SkipWithError("the game drew no menu frame");
        state.SetIterationTime(l.seconds);
    }
}
BENCHMARK_CAPTURE(BM_LaunchToFirstMenuFrame, cached, nullptr)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_LaunchToFirstMenuFrame, first, kNoShaderCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The floors under the figures above: bare_window, the same window and context drawing one
// triangle (or, with --clear, only clearing) and nothing of the game; its launch to the first
// frame, without the shader cache as the game's first start, and its peak memory.
void BM_BareWindow(benchmark::State& state, const char* flag) {
    const std::string program = std::filesystem::path(self()).replace_filename("bare_window").string();
    std::vector<double> peaksKb;
    for (auto _ : state) {
        const Launch l = launch(program, flag, kNoShaderCache);
        if (!l.drew) return state.SkipWithError("bare_window drew no frame (is it built?)");
        state.SetIterationTime(l.seconds);
        peaksKb.push_back(std::strtod(l.after.c_str(), nullptr));
    }
    std::sort(peaksKb.begin(), peaksKb.end());
    state.counters["peak_rss_MB"] = peaksKb[peaksKb.size() / 2] / 1024.0;  // the median
}
BENCHMARK_CAPTURE(BM_BareWindow, triangle, nullptr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_BareWindow, floor, "--clear")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The timed frames of a benchmark: wall time by the library, CPU time over all threads and the
// heap calls beside it.
void timeFrames(benchmark::State& state, WindowGame& game) {
    const double cpu = processCpuSeconds();
    HeapCounter::start();
    for (auto _ : state) game.frame();
    HeapCounter::stop();
    countHeapCalls(state, state.iterations());
    state.counters["all_threads_cpu_ms"] =
        (processCpuSeconds() - cpu) * 1000.0 / static_cast<double>(state.iterations());
}

// Peak memory and what is resident now, by kind.
void recordMemory(benchmark::State& state, WindowGame& game) {
    state.counters["peak_rss_MB"] = statusMb("VmHWM");
    const MappedMemory m = mappedMemory();
    state.counters["heap_in_use_MB"] = heapInUseMb();
    state.counters["anonymous_MB"] = m.anonymousMb;
    state.counters["driver_code_MB"] = m.driverCodeMb;
    state.counters["other_code_MB"] = m.otherCodeMb;
    // The game's pictures (font texture, 3D target, model views) and the window's own front, back
    // and depth buffers.
    const double windowBuffers = static_cast<double>(kWidth) * kHeight * 12;
    state.counters["pictures_MB"] =
        (static_cast<double>(game.view->pictureBytes()) + windowBuffers) / (1024.0 * 1024.0);
}

void BM_MenuFrame(benchmark::State& state) {
    auto& game = shared();
    if (!game) game = std::make_unique<WindowGame>();
    if (!game->view) return state.SkipWithError(("no window: " + game->error).c_str());
    if (game->engine().sceneName() != "Menu") game->engine().loadSceneNow("Menu");
    for (int i = 0; i < 30; ++i) game->frame();
    timeFrames(state, *game);
    recordMemory(state, *game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Level 1, five racers, 20 s in, the computer driving the player's bike.
void BM_RaceFrame(benchmark::State& state) {
    auto& game = shared();
    if (!game) game = std::make_unique<WindowGame>();
    if (!game->view) return state.SkipWithError(("no window: " + game->error).c_str());
    qr::Engine& engine = game->engine();
    if (engine.sceneName() != "Race") {
        engine.store().setInt(qr::saved::kLevelNumber, 1);
        engine.loadSceneNow("Race");
        qr::setAutopilot(*engine.scene(), true);
        while (engine.time().gameTime < 20) game->frame();
    }
    engine.setQualityLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) game->frame();
    timeFrames(state, *game);
    state.counters["draw_calls"] = game->view->renderStats().drawCalls;
    recordMemory(state, *game);
}
BENCHMARK(BM_RaceFrame)->ArgName("quality")->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// The floor frame: the game's window cleared and swapped, nothing drawn.
void BM_FloorFrame(benchmark::State& state) {
    auto& game = shared();
    if (!game) game = std::make_unique<WindowGame>();
    if (!game->view) return state.SkipWithError(("no window: " + game->error).c_str());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        game->window->swap();
    }
    state.counters["all_threads_cpu_ms"] =
        (processCpuSeconds() - cpu) * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Levels 1 to 20 raced one after another in one window session of a fresh process, every tenth
// race frame drawn, each race followed by a second of the results and of the menu: its peak and
// resident memory after the first race and after the last.
void BM_TwentyRaces(benchmark::State& state) {
    for (auto _ : state) {
        const Launch l = launch(self(), kRacesChildFlag);
        double firstPeak = 0, firstRss = 0, lastPeak = 0, lastRss = 0;
        if (!l.drew || std::sscanf(l.after.c_str(), "%lf %lf %lf %lf", &firstPeak, &firstRss, &lastPeak, &lastRss) != 4)
            return state.SkipWithError("the races did not finish");
        state.SetIterationTime(l.seconds);
        state.counters["first_peak_MB"] = firstPeak / 1024.0;
        state.counters["first_rss_MB"] = firstRss / 1024.0;
        state.counters["last_peak_MB"] = lastPeak / 1024.0;
        state.counters["last_rss_MB"] = lastRss / 1024.0;
    }
}
BENCHMARK(BM_TwentyRaces)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The game's own heap in a scene: a windowless session's in-use heap with the scene built and
// running (level 1 for the race).
void BM_GameHeap(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        const double before = heapInUseMb();
        auto session = qr::GameSession::withFreshStore();
        session->engine().log().setEchoErrors(false);
        session->store().setInt(qr::saved::kLevelNumber, 1);
        session->engine().loadSceneNow(scene);
        for (int i = 0; i < 60; ++i) session->engine().frame(kStep);
        state.counters["game_heap_MB"] = heapInUseMb() - before;
    }
}
BENCHMARK_CAPTURE(BM_GameHeap, menu, "Menu")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_GameHeap, race, "Race")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return firstFrameChild(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], kRacesChildFlag) == 0) return twentyRacesChild(std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], kCountFlag) == 0 && std::getenv("DISPLAY"))
        return countFrames(argv[2], std::atoi(argv[3]));
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "window_bench: no display; run it under xvfb-run -a -s '-screen 0 1280x720x24'\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shared().reset();
    benchmark::Shutdown();
    return 0;
}
