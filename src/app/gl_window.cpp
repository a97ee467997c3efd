/*
 * Opens an SDL window with a current OpenGL context and destroys both together with the object.
 * The offscreen path starts SDL's video itself before going through the common one, which needs
 * video running already. A failure returns null with the reason in error.
 */
#include "app/gl_window.h"

#include <cstdlib>

namespace qr {

std::unique_ptr<GlWindow> GlWindow::openOffscreen(int width, int height, std::string& error) {
    // The 0 keeps a driver already named in the environment. SDL_Init picks the driver, so this
    // has to come first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto window = open("Quad Race", width, height, SDL_WINDOW_HIDDEN, error);
    // SDL was started here, so a failed open also shuts it down here.
    if (!window) SDL_Quit();
    return window;
}

std::unique_ptr<GlWindow> GlWindow::open(const char* title, int width, int height, Uint32 extraFlags,
                                         std::string& error) {
#ifdef __EMSCRIPTEN__
    // WebGL 2; the multisampled picture resolves into the canvas only when it has alpha.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
    // Context attributes act on windows and contexts created afterwards, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags);
    if (!w) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, c);
    return std::unique_ptr<GlWindow>(new GlWindow(w, c));
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

}  // namespace qr
