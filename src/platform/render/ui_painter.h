#pragma once
// Draws the laid-out widgets, the touch drive controls and the debug overlay through Dear ImGui's
// draw lists, with DejaVu fonts. Owns the ImGui context and its OpenGL back end, so it needs a
// current OpenGL 3.3 core context for its whole life.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/glyph_set.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/ad_overlay.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_layout.h"

struct ImFont;
struct ImDrawList;

namespace qr {

class Log;
class UiPointer;

struct TouchView {
    bool shown = false;
    int layout = 0;
    TouchGeometry geometry;
    const TouchControls* controls = nullptr;
    float tiltSteer = 0;
};

class UiPainter {
public:
    explicit UiPainter(Log& log);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // One user-interface frame over what is already drawn; the framebuffer is width x height.
    // debugLines, when not empty, are shown in a corner (F3).
    // modelTextures: the GL textures of the frame's 3D model widgets.
    void draw(const UiFrame& frame, const UiPointer& pointer, const Component* hovered, const TouchView& touch,
              const std::map<const Component*, unsigned>& modelTextures, const AdOverlay& ads,
              const std::vector<std::string>& debugLines, float seconds, float deltaSeconds);

    // A short line for the player over everything at the foot of the screen (a save that failed),
    // until it is set empty.
    void setNotice(std::string text) { notice_ = std::move(text); }
    const std::string& notice() const { return notice_; }

    // Whether the font atlas holds this character (U+0020 .. U+FFFF).
    bool hasGlyph(char32_t c) const;
    // Bytes of the font texture; its pixels are freed on the CPU side once uploaded.
    size_t fontTextureBytes() const { return fontTextureBytes_; }
    bool keepsFontPixels() const;
    // Whether `s` fits `r` at no less than the smallest readable size, as drawn at most maxPixels
    // high; needs the fonts of a drawn frame.
    bool fits(const std::string& s, const ScreenRect& r, float maxPixels) const;
    // A label's text as drawn: its short form when the full one does not fit.
    const std::string& shownText(const UiElement& label, const UiFrame& f) const;
    static float labelPixels(const UiElement& e, const UiFrame& f) { return 44.0f * f.scale * e.fontScale; }

private:
    void drawNotice(const UiFrame& f);
    std::string notice_;
    // A text's lines as views into it, without copies; a text of more lines keeps the rest in its last.
    struct TextLines {
        std::array<std::string_view, 16> at;
        size_t count = 0;
        const std::string_view* begin() const { return at.data(); }
        const std::string_view* end() const { return at.data() + count; }
        size_t size() const { return count; }
    };
    static TextLines lines(const std::string& s);
    ImFont* fontFor(float pixels) const;
    // The text size for lines `ls` in `r`: as large as fits, never below the readable minimum.
    float fittedPixels(const TextLines& ls, const ScreenRect& r, float maxPixels, bool* fit) const;
    // Builds the font atlas for text drawn `scale` times the reference size, when the scale
    // changed or shown texts want characters it lacks.
    void loadFonts(float scale);
    void wantGlyphsOf(const UiFrame& frame);
    void text(ImDrawList& dl, const std::string& s, const ScreenRect& r, float maxPixels, unsigned colour,
              bool shadow) const;
    void wrappedText(ImDrawList& dl, const std::string& s, const ScreenRect& r, float pixels, unsigned colour) const;
    void drawElement(ImDrawList& dl, const UiElement& e, const UiFrame& f, bool hovered, bool pressed, bool focused,
                     float seconds);
    void drawTouch(ImDrawList& dl, const TouchView& t, float scale);
    void drawAds(ImDrawList& dl, const AdOverlay& ads, const UiFrame& f, float seconds);

    struct SizedFont {
        float pixels;
        ImFont* font;
    };
    std::vector<SizedFont> fonts_;
    UiRenderer gl_;
    bool backendReady_ = false;
    std::vector<char> fontData_;
    GlyphSet glyphs_;
    std::vector<std::uint16_t> glyphRanges_;  // kept while the atlas is built from them
    bool glyphsWanted_ = false;
    size_t fontTextureBytes_ = 0;
    float fontScale_ = 0;
    Log& log_;
};

}  // namespace qr
