#pragma once
// The running game of the web page: its window, session, view and sound, and the saves folder
// that the page keeps in IndexedDB (web/pre.js).
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/gl_window.h"
#include "platform/audio/audio_output.h"

namespace qr::web {

inline constexpr const char* kDataDir = "/data";

// Files of the data folder as last handed to the browser's storage: time and size of each.
using FileStamps = std::map<std::string, std::pair<long long, long long>>;
FileStamps stampData();

struct Page {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<AudioOutput> audio;
    FileStamps saved;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    float frameSeconds = 1.0f / 60.0f;
    bool drew = false, shownFirstFrame = false;
    double frameMsSum = 0;
    int frameCount = 0;
    bool iosAxes = false;

    Engine& engine() { return session->engine(); }
    // Hands the data folder to the browser's storage when a file in it changed.
    void saveIfChanged();
    // The canvas fills the page; the window follows its size in CSS pixels.
    void followCanvasSize();
    // One frame, called by the browser.
    void frame();
    void installDrawHook();
};

// The page's game once it has started; null before.
extern Page* page;

}  // namespace qr::web
