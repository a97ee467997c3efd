#pragma once
// A linked GL shader program with uniform look-up by name.
#include "platform/render/gl_api.h"

#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace qr {

struct Mat4;

class GlProgram {
public:
    GlProgram() = default;
    // Compiles and links; on failure error() says why and id() is 0.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    const std::string& error() const { return error_; }
    void use() const { glUseProgram(id_); }

    GLint uniform(const char* name);
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, Vec3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const float* mat4) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, mat4); }

private:
    GLuint id_ = 0;
    std::string error_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace qr
