/*
 * Builds a GL program from two sources and keeps its name, its failure text and a cache of uniform
 * locations. The constructor compiles the vertex stage, then the fragment stage, then links; the
 * first failure fills error_ and leaves id_ at 0. The set() overloads write to whichever program
 * is current, so use() has to come before them.
 */
#include "platform/render/gl_program.h"

#include <utility>

namespace qr {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {kShaderPrelude, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* vs, const char* fs) {
    // A failed vertex stage skips the fragment stage, so error_ keeps the first message.
    GLuint v = compile(GL_VERTEX_SHADER, vs, error_);
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, error_) : 0;
    if (v && f) {
        id_ = glCreateProgram();
        glAttachShader(id_, v);
        glAttachShader(id_, f);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            error_ = std::string("link: ") + log;
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // GL keeps an attached shader alive until its program goes, so both can be released here.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept
    : id_(std::exchange(o.id_, 0)), error_(std::move(o.error_)), uniforms_(std::move(o.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(o.id_, 0);
        error_ = std::move(o.error_);
        uniforms_ = std::move(o.uniforms_);
    }
    return *this;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A location of -1 is cached too, so an absent name is asked for once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace qr
