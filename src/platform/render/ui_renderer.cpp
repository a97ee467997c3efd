/*
 * Turns ImGui's draw lists into OpenGL calls with one vertex array, one pair of buffers and three
 * builds of a shader. The constructor makes these, and uploadFonts() then hands the atlas to a
 * texture whose name ImGui puts into its draw commands. draw() compares that name with each
 * command's texture to tell glyphs from pictures, and splits font commands into runs of plain and
 * glyph triangles. Everything here needs the OpenGL context current, the destructor included.
 */
#include "platform/render/ui_renderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qr {

namespace {

// The locations 0, 1 and 2 are the attribute numbers the constructor wires to ImDrawVert's pos, uv
// and col; change both together.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColour;
void main() {
    vUV = aUV;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Three builds of one fragment program, so no pixel branches on what it shows: GLYPHS, the font
// texture's coverage (in red) of white; PICTURE, a colour texture; neither, a plain colour
// (panels, buttons, bars), without a texture fetch a pixel, which a software rasteriser pays dearly
// for over large areas.
constexpr const char* kUiFragmentBody = R"(
in vec2 vUV;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 oColour;
void main() {
#if defined(GLYPHS)
    oColour = vColour * vec4(1.0, 1.0, 1.0, texture(uTexture, vUV).r);
#elif defined(PICTURE)
    oColour = vColour * texture(uTexture, vUV);
#else
    oColour = vColour;
#endif
}
)";

// The define goes ahead of the body so that its #if lines see it; Plain adds none and falls to the
// #else branch.
std::string fragmentFor(UiRenderer::Fill fill) {
    const char* define = fill == UiRenderer::Fill::Glyphs    ? "#define GLYPHS\n"
                         : fill == UiRenderer::Fill::Picture ? "#define PICTURE\n"
                                                             : "";
    return std::string(define) + kUiFragmentBody;
}

// Whether the triangle from index `i` shows only the font texture's white pixel.
bool plainTriangle(const ImDrawList& list, unsigned i, ImVec2 white) {
    // Exact float comparison works because ImGui copies this same uv into the vertices of solid
    // shapes. One differing corner is enough to need the glyph program.
    for (unsigned k = 0; k < 3; ++k) {
        const ImVec2 uv = list.VtxBuffer[list.IdxBuffer[static_cast<int>(i + k)]].uv;
        if (uv.x != white.x || uv.y != white.y) return false;
    }
    return true;
}

}  // namespace

// The programs stand in the order of Fill's values, since draw() indexes them by Fill.
UiRenderer::UiRenderer()
    : programs_{GlProgram(kUiVertex, fragmentFor(Fill::Plain).c_str()),
                GlProgram(kUiVertex, fragmentFor(Fill::Glyphs).c_str()),
                GlProgram(kUiVertex, fragmentFor(Fill::Picture).c_str())} {
    for (size_t i = 0; i < programs_.size(); ++i) {
        // Leaves the buffer names at 0, which the destructor skips.
        if (!programs_[i].id()) return;
        projections_[i] = programs_[i].uniform("uProjection");
        programs_[i].use();
        // The plain build never samples uTexture, so it has no such uniform to set. The others
        // read texture unit 0, the one draw() binds to.
        if (i != static_cast<size_t>(Fill::Plain)) programs_[i].set("uTexture", 0);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers are set: each pointer records the buffer bound
    // at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A repeated call refills the same texture name, so a rebuilt atlas does not leave the old texture
// behind.
bool UiRenderer::uploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // One byte a pixel: the glyphs' coverage, a quarter of the colour version's memory.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    if (!fontTexture_) return false;
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are tightly packed single bytes. Under the default alignment of 4, a row 6 pixels wide
    // would be read as 8 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    return true;
}

void UiRenderer::draw(const ImDrawData& data) {
    const float sx = data.FramebufferScale.x, sy = data.FramebufferScale.y;
    const int fbw = static_cast<int>(data.DisplaySize.x * sx), fbh = static_cast<int>(data.DisplaySize.y * sy);
    if (!error().empty() || fbw <= 0 || fbh <= 0 || data.CmdListsCount == 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbw, fbh);
    const float l = data.DisplayPos.x, r = l + data.DisplaySize.x, t = data.DisplayPos.y, b = t + data.DisplaySize.y;
    // Column by column, with y flipped. For an 800 x 600 display at the origin, x 0..800 maps to
    // -1..1 and y 0..600 to 1..-1.
    const float projection[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
                                  (t + b) / (b - t), 0, 1};
    for (size_t i = 0; i < programs_.size(); ++i) {
        programs_[i].use();
        glUniformMatrix4fv(projections_[i], 1, GL_FALSE, projection);
    }
    // The loop above ends on the last program, Picture, so this must match the last value of Fill.
    auto current = Fill::Picture;  // the one in use
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glBindVertexArray(vao_);  // holds the index buffer; the vertex buffer is bound on its own
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    GLuint bound = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker, not a function that can be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
            const float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
            if (x1 <= x0 || y1 <= y0) continue;
            // OpenGL counts the scissor from the bottom: with a height of 600, a clip from y 100
            // to 150 starts at 450 and is 50 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbh) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
            if (texture != bound) glBindTexture(GL_TEXTURE_2D, bound = texture);
            // Runs of triangles in their order, each drawn by the program it needs: the font
            // texture's white pixel stands for a plain colour.
            const bool glyphs = texture == fontTexture_;
            const unsigned end = cmd.IdxOffset + cmd.ElemCount;
            // Blending depends on order, so only neighbouring triangles are joined. Two plain ones
            // followed by two of glyphs become two calls of 6 indices each; a picture command
            // stays one run.
            for (unsigned first = cmd.IdxOffset; first < end;) {
                const bool plain = glyphs && plainTriangle(list, first, white);
                unsigned last = first + 3;
                while (last < end && (glyphs && plainTriangle(list, last, white)) == plain) last += 3;
                const Fill fill = plain ? Fill::Plain : glyphs ? Fill::Glyphs : Fill::Picture;
                if (fill != current) programs_[static_cast<size_t>(current = fill)].use();
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(last - first),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<intptr_t>(first * sizeof(ImDrawIdx))));
                first = last;
            }
        }
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Back to where the 3D renderer starts.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace qr
