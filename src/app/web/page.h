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
    double drawRatio = 0;              // drawing pixels per CSS pixel, as last given to the canvas
    std::string typingShown = "\x01";  // the text field the page's text box was last told of

    Engine& engine() { return session->engine(); }
    // Hands the data folder to the browser's storage when a file in it changed.
    void saveIfChanged();
    // The canvas fills the page; the window follows its size in CSS pixels, and its drawing
    // buffer the screen's pixel ratio within the pixel budget.
    void followCanvasSize();
    // Tells the page's text box where the game's focused text field is, when that changes.
    void followTyping();
    // One frame, called by the browser.
    void frame();
    void installDrawHook();
};

// Drawing pixels per CSS pixel for a canvas of that size on this screen at a quality level.
double pagePixelRatio(double cssWidth, double cssHeight, int qualityLevel);

// Ghost links (ghost_links.cpp): the results' "Share" hands a run's ghost on as a link, and the
// scene the page opens on, the race against a friend's ghost when its address holds one.
void installGhostSharing(Engine& engine);
std::string openingScene(Page& page);

// The page's game once it has started; null before.
extern Page* page;

}  // namespace qr::web
