#pragma once
// Draws Dear ImGui's draw lists. It sets the state it needs and leaves the one the 3D renderer
// starts from (no blending, no scissor, depth test on), so it never asks OpenGL what the state
// is: such queries stall a frame for as long as the GPU is behind, in a browser above all.
#include <array>
#include <string>

#include "platform/render/gl_program.h"

struct ImDrawData;

namespace qr {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Empty when the programs and buffers were made.
    const std::string& error() const {
        for (const GlProgram& p : programs_)
            if (!p.error().empty()) return p.error();
        return programs_[0].error();
    }
    // The current font atlas of ImGui as its texture (again after the atlas changed); false when
    // no texture could be made.
    bool uploadFonts();
    void draw(const ImDrawData& data);

    // What a run of triangles shows; each has its own build of the program.
    enum class Fill { Plain, Glyphs, Picture };

private:
    std::array<GlProgram, 3> programs_;  // by Fill
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
    std::array<GLint, 3> projections_{-1, -1, -1};
};

}  // namespace qr
