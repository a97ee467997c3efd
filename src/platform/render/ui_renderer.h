#pragma once
// Draws Dear ImGui's draw lists. It sets the state it needs and leaves the one the 3D renderer
// starts from (no blending, no scissor, depth test on), so it never asks OpenGL what the state
// is: such queries stall a frame for as long as the GPU is behind, in a browser above all.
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

    // Empty when the program and buffers were made.
    const std::string& error() const { return program_.error(); }
    // The current font atlas of ImGui as its texture (again after the atlas changed); false when
    // no texture could be made.
    bool uploadFonts();
    void draw(const ImDrawData& data);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
    GLint projection_ = -1, coverageOnly_ = -1;
};

}  // namespace qr
