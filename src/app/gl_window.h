#pragma once
// An SDL window with an OpenGL 3.3 core context made current on it.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace qr {

class GlWindow {
public:
    // Null, with the reason in `error`, when the window or its context cannot be made.
    // A hidden window on SDL's offscreen driver (unless the caller chose one), for the modes that
    // draw one picture; SDL is started here and stopped again on failure. The game's own stop
    // handlers stay: SDL's would turn a signal into an event nobody reads there.
    static std::unique_ptr<GlWindow> openOffscreen(int width, int height, std::string& error);
    static std::unique_ptr<GlWindow> open(const char* title, int width, int height, Uint32 extraFlags,
                                          std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    void windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
    void swap() const { SDL_GL_SwapWindow(window_); }

private:
    GlWindow(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {}
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace qr
