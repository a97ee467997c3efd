// The floors under the game's window figures: a bare program that opens the same 1280x720 window
// and OpenGL 3.3 context as the game, draws one triangle and swaps, then draws 60 frames more;
// with --clear it only clears and swaps, so no shader is ever compiled. It links only the window
// and OpenGL libraries. window_bench starts it as a fresh process for its launch time and peak
// memory.
//   bare_window [--clear] [FD]   FD: a byte is written to it after the first frame is drawn, then
//                                the peak resident memory in kB after the last, as text
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720, kMoreFrames = 60;

constexpr const char* kVertex = R"(#version 330 core
const vec2 corners[3] = vec2[](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(0.9, 0.4, 0.1, 1.0); }
)";

long peakKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long kb = 0;
    while (in >> key) {
        if (key == "VmHWM:") {
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

GLuint shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const bool clearOnly = argc > 1 && std::string(argv[1]) == "--clear";
    const int fdArg = clearOnly ? 2 : 1;
    const int fd = argc > fdArg ? std::atoi(argv[fdArg]) : -1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetSwapInterval(0);
    if (!clearOnly) {
        GLuint program = glCreateProgram();
        glAttachShader(program, shader(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glUseProgram(program);
    }
    for (int frame = 0; frame <= kMoreFrames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!clearOnly) glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        if (frame == 0) {
            glFinish();
            if (fd >= 0 && write(fd, "x", 1) != 1) return 1;
        }
    }
    glFinish();
    const std::string peak = std::to_string(peakKb()) + "\n";
    if (fd >= 0 && write(fd, peak.data(), peak.size()) != static_cast<ssize_t>(peak.size())) return 1;
    std::printf("%s: peak", clearOnly ? "floor window" : "bare window");
    std::printf(" resident memory %s", peak.c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
