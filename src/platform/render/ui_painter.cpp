/*
 * Paints one laid-out UI frame into ImGui's draw lists and hands them to the GL backend; ImGui
 * supplies fonts and shapes, while the widgets are drawn by hand here. Each frame first gathers
 * the characters its text needs and rebuilds the font atlas if the scale or the characters
 * changed, and only then opens the ImGui frame. The background list takes the touch controls, then
 * the widgets in frame order, then the advertisements, so later ones cover earlier ones. The
 * notice and the debug lines go to the foreground list, above all of that. Text is measured
 * against its rectangle before it is drawn, with the same fitting code that chooses between a
 * label's long and short wording.
 */
#include "platform/render/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyph heights at scale 1. They must stay in ascending order, because fontFor takes the first one
// that is large enough.
constexpr std::array<float, 3> kFontPixels{22.0f, 38.0f, 64.0f};

// Widget colours are written 0xRRGGBBAA and repacked into ImGui's own order: 0xFF800040 is red
// 255, green 128, blue 0, alpha 64.
constexpr ImU32 rgba(unsigned c) { return IM_COL32((c >> 24) & 0xff, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff); }
constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kTextGrey = IM_COL32(175, 175, 175, 255);
constexpr ImU32 kPanel = IM_COL32(20, 26, 42, 215);
constexpr ImU32 kButton = IM_COL32(236, 128, 24, 255);
constexpr ImU32 kButtonHover = IM_COL32(250, 158, 60, 255);
constexpr ImU32 kButtonDown = IM_COL32(190, 96, 12, 255);
constexpr ImU32 kButtonOff = IM_COL32(105, 105, 110, 255);
constexpr ImU32 kAccent = IM_COL32(255, 196, 40, 255);
constexpr ImU32 kTrack = IM_COL32(60, 66, 84, 255);
// Text is never drawn smaller than this; what does not fit at it is cut at its rectangle.
constexpr float kMinTextPixels = 9.0f;
// Wrapped text (a review being typed) at a size that reads easily, on the reference screen.
constexpr float kWrappedTextPixels = 22.0f;

ImVec2 tl(const ScreenRect& r) { return {r.x, r.y}; }
ImVec2 br(const ScreenRect& r) { return {r.x + r.w, r.y + r.h}; }

}  // namespace

// Splits at line breaks without copying: the views point into `s`, which must outlive them. When
// only one slot of the fixed array is left, it takes the whole remainder, line breaks included. An
// empty string still gives one empty line, so callers can divide by the line count.
UiPainter::TextLines UiPainter::lines(const std::string& s) {
    TextLines out;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && out.count + 1 < out.at.size()) {
            out.at[out.count++] = std::string_view(s).substr(start, i - start);
            start = i + 1;
        }
    out.at[out.count++] = std::string_view(s).substr(start);
    return out;
}

namespace {

// The ten outline points alternate between the outer radius and 0.45 of it, 36 degrees apart.
// Screen y grows downwards, so starting at minus a quarter turn puts the first tip at the top.
void star(ImDrawList& dl, ImVec2 c, float outer, ImU32 col, bool filled) {
    std::array<ImVec2, 10> p;
    for (int i = 0; i < 10; ++i) {
        float a = -3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        float r = (i % 2 == 0) ? outer : outer * 0.45f;
        p[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    }
    if (filled) {
        // A star is not convex: fill it as five triangles around the centre plus the inner pentagon.
        // Without edge smoothing the triangles meet without seams.
        ImDrawListFlags flags = dl.Flags;
        dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
        // Triangle i joins the centre to points i and i + 1; the modulo closes the outline from
        // point 9 back to point 0.
        for (int i = 0; i < 10; ++i)
            dl.AddTriangleFilled(c, p[static_cast<size_t>(i)], p[static_cast<size_t>((i + 1) % 10)], col);
        // The draw list is shared with everything painted after the star, so its smoothing setting
        // has to be put back.
        dl.Flags = flags;
    } else {
        dl.AddPolyline(p.data(), 10, col, ImDrawFlags_Closed, std::max(1.5f, outer * 0.08f));
    }
}

}  // namespace

UiPainter::UiPainter(Log& log) : log_(log) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // One copy of the font file serves every size and every rebuild.
    std::ifstream in(kFontFile, std::ios::binary);
    // A file that cannot be opened leaves the buffer empty, which is also how loadFonts knows to
    // take the built-in font.
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontData_.empty())
        log.error(std::string("Font ") + kFontFile +
                  " is missing (package fonts-dejavu-core); using the built-in font.");
    backendReady_ = gl_.error().empty();
    if (!backendReady_)
        log.error("The user-interface renderer could not start (" + gl_.error() + "); widgets are not drawn.");
    loadFonts(1.0f);
}

// Rebuilds the font atlas for a UI scale rounded to quarters and held within 0.5 to 3: 1.1 becomes
// 1.0 and 1.13 becomes 1.25. It must not run between NewFrame and Render, while ImGui has the
// atlas locked.
void UiPainter::loadFonts(float scale) {
    // Steps of a quarter keep resizing a window from rebuilding the atlas at every pixel.
    scale = std::clamp(std::round(scale * 4.0f) / 4.0f, 0.5f, 3.0f);
    // The same step needs no work unless wantGlyphsOf met a new character, which forces a rebuild
    // at an unchanged scale.
    if (scale == fontScale_ && !glyphsWanted_) return;
    fontScale_ = scale;
    glyphsWanted_ = false;
    ImGuiIO& io = ImGui::GetIO();
    // Clearing the atlas destroys its ImFont objects, so the pointers in fonts_ have to go with
    // them.
    io.Fonts->Clear();
    fonts_.clear();
    if (!fontData_.empty()) {
        // ImGui keeps a pointer to the ranges and reads them only when the atlas is built, so they
        // are held in a member and not in a local.
        glyphRanges_ = glyphs_.ranges();
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        // Every size reads the same buffer, which this class owns; the atlas must not free it, or
        // the next rebuild would have no font data.
        cfg.FontDataOwnedByAtlas = false;
        for (float px : kFontPixels)
            fonts_.push_back(
                {px * scale, io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()),
                                                            px * scale, &cfg, glyphRanges_.data())});
    } else {
        // The built-in font has a single size, recorded as 13 pixels whatever the scale; fontFor
        // then returns it for every request.
        fonts_.push_back({13.0f, io.Fonts->AddFontDefault()});
    }
    if (!backendReady_) return;
    if (!gl_.uploadFonts()) log_.error("The font texture could not be made; text is not drawn.");
    int w = 0, h = 0;
    unsigned char* pixels = nullptr;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    // The atlas is counted at one byte a pixel, so 512 x 256 would be 131072 bytes.
    fontTextureBytes_ = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The texture holds the pixels now.
    io.Fonts->ClearTexData();
}

// Asks for the glyph without the replacement ImGui would otherwise supply. Code points above
// 0xFFFF are refused first, since the cast to a 16-bit ImWchar would turn them into some other
// character. The first font answers for all, because every size is loaded with the same ranges.
bool UiPainter::hasGlyph(char32_t c) const {
    if (fonts_.empty() || c > 0xFFFF) return false;
    return fonts_.front().font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

bool UiPainter::keepsFontPixels() const {
    const ImFontAtlas& a = *ImGui::GetIO().Fonts;
    return a.TexPixelsAlpha8 != nullptr || a.TexPixelsRGBA32 != nullptr;
}

// Must run before loadFonts in the same frame, so that a newly typed character has its glyph the
// first time it is shown. Each text has its own statement: joined with a short-circuiting "or", a
// new character in the first would keep the second from being added. Both wordings of a caption
// are added, as either may be chosen later.
void UiPainter::wantGlyphsOf(const UiFrame& frame) {
    for (const UiElement& e : frame.elements) {
        if (e.caption && glyphs_.add(e.caption->text)) glyphsWanted_ = true;
        if (e.caption && glyphs_.add(e.caption->shortText)) glyphsWanted_ = true;
        if (e.kind == UiKind::TextInput && glyphs_.add(static_cast<const TextInput*>(e.widget)->text))
            glyphsWanted_ = true;
    }
}

UiPainter::~UiPainter() { ImGui::DestroyContext(); }

// Takes the smallest font that is at least 90% of the wanted size, so glyphs are enlarged only
// slightly while a larger font exists. At scale 1, 24 pixels uses the 22 font (the limit is 21.6),
// 25 uses the 38 font, and 80 falls through to the largest, 64. fonts_ must not be empty.
ImFont* UiPainter::fontFor(float pixels) const {
    for (const SizedFont& f : fonts_)
        if (f.pixels >= pixels * 0.9f) return f.font;
    return fonts_.back().font;
}

float UiPainter::fittedPixels(const TextLines& ls, const ScreenRect& r, float maxPixels, bool* fit) const {
    float px = std::min(maxPixels, r.h * 0.62f / static_cast<float>(ls.size()));
    ImFont* font = fontFor(px);
    float widest = 0;
    for (std::string_view l : ls)
        widest = std::max(widest, font->CalcTextSizeA(px, FLT_MAX, 0, l.data(), l.data() + l.size()).x);
    // The widest line was measured at this size, so it is kept as the base for scaling the width
    // below.
    const float natural = px;
    if (widest > r.w * 0.94f) px = px * r.w * 0.94f / widest;
    px = std::max(kMinTextPixels, px);
    // Text scales with its size: at px it is widest * px / natural wide.
    if (fit) *fit = natural <= 0 || widest * px / natural <= r.w * 0.94f * 1.001f;
    return px;
}

// Empty text fits even when no font is loaded; other text then does not. Only the width decides,
// after shrinking down to the minimum size.
bool UiPainter::fits(const std::string& s, const ScreenRect& r, float maxPixels) const {
    if (s.empty() || fonts_.empty()) return s.empty();
    bool fit = false;
    fittedPixels(lines(s), r, maxPixels, &fit);
    return fit;
}

// Returns the long wording unless it overflows at the smallest size and a short one exists; the
// short one is not tested itself. The static empty string lets elements without a caption return a
// reference too.
const std::string& UiPainter::shownText(const UiElement& e, const UiFrame& f) const {
    static const std::string none;
    if (!e.caption) return none;
    const Label& l = *e.caption;
    if (l.shortText.empty() || fits(l.text, e.rect, labelPixels(e, f))) return l.text;
    return l.shortText;
}

void UiPainter::text(ImDrawList& dl, const std::string& s, const ScreenRect& r, float maxPixels, unsigned colour,
                     bool shadow) const {
    if (s.empty()) return;
    const TextLines ls = lines(s);
    float px = fittedPixels(ls, r, maxPixels, nullptr);
    ImFont* font = fontFor(px);
    float lineH = px * 1.2f;
    // Centres the block of lines, then centres the glyphs within their line height: a single
    // 20-pixel line in a rectangle from 0 to 50 has a line height of 24 and starts at 25 - 12 + 2
    // = 15.
    float y = r.centreY() - lineH * static_cast<float>(ls.size()) * 0.5f + (lineH - px) * 0.5f;
    // The last argument intersects this rectangle with the clip already in force, so text cannot
    // escape an outer clip. Each push needs its pop, or later widgets would be cut too.
    dl.PushClipRect(tl(r), br(r), true);
    for (std::string_view l : ls) {
        // Drawn as given: player text never acts as a format.
        const char* begin = l.data();
        const char* end = l.data() + l.size();
        float w = font->CalcTextSizeA(px, FLT_MAX, 0, begin, end).x;
        // Whole-pixel positions keep the glyphs from being blurred by texture filtering.
        ImVec2 p{std::round(r.centreX() - w * 0.5f), std::round(y)};
        if (shadow) dl.AddText(font, px, {p.x + 1.5f, p.y + 1.5f}, IM_COL32(0, 0, 0, 160), begin, end);
        dl.AddText(font, px, p, colour, begin, end);
        y += lineH;
    }
    dl.PopClipRect();
}

// Breaks the text into rows first and then draws only the last ones that fit, so the end of a text
// being typed stays in view.
void UiPainter::wrappedText(ImDrawList& dl, const std::string& s, const ScreenRect& r, float pixels,
                            unsigned colour) const {
    if (s.empty() || fonts_.empty()) return;
    const float px = std::max(kMinTextPixels, pixels);
    ImFont* font = fontFor(px);
    const float width = r.w * 0.96f, lineH = px * 1.2f;
    std::vector<std::string_view> rows;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        // ImGui expects the scale relative to the font's own size here, not a pixel height.
        const char* stop = font->CalcWordWrapPositionA(px / font->FontSize, p, end, width);
        // In a rectangle too narrow for one character the wrap position does not move; stepping on
        // by a byte keeps the loop from running for ever.
        if (stop <= p) stop = p + 1;
        // A line break before the wrap position ends the row early.
        if (const char* nl = std::find(p, stop, '\n'); nl < stop) stop = nl;
        rows.emplace_back(p, static_cast<size_t>(stop - p));
        p = stop;
        // Drops the one line break or space at which the row ended. With "ab\n\ncd" this gives the
        // rows "ab", an empty one and "cd", so blank lines survive.
        if (p < end && (*p == '\n' || *p == ' ')) ++p;
    }
    // At least one row is shown however low the rectangle. With a height of 100 and 22-pixel text
    // the rows are 26.4 apart and 3 fit, so of 5 rows the first two are skipped.
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(r.h / lineH));
    const size_t first = rows.size() > fit ? rows.size() - fit : 0;
    float y = r.y + (r.h - lineH * static_cast<float>(std::min(fit, rows.size()))) * 0.5f + (lineH - px) * 0.5f;
    dl.PushClipRect(tl(r), br(r), true);
    for (size_t i = first; i < rows.size(); ++i, y += lineH)
        // Drawn as given: player text never acts as a format.
        dl.AddText(font, px, {std::round(r.x + (r.w - width) * 0.5f), std::round(y)}, colour, rows[i].data(),
                   rows[i].data() + rows[i].size());
    dl.PopClipRect();
}

// Paints one widget from its current state and changes nothing in it. A colour of 0 means "not
// set": most kinds then use a default colour, while a label gets no background at all.
void UiPainter::drawElement(ImDrawList& dl, const UiElement& e, const UiFrame& f, bool hovered, bool pressed,
                            bool focused, float seconds) {
    const ScreenRect& r = e.rect;
    float round = std::min(r.h * 0.25f, 14.0f * f.scale);
    float maxText = labelPixels(e, f);
    const std::string& caption = shownText(e, f);
    switch (e.kind) {
    case UiKind::Panel:
        if (e.hasBackground())
            dl.AddRectFilled(tl(r), br(r), e.colour ? rgba(e.colour) : kPanel, e.fullScreen ? 0 : round);
        break;
    case UiKind::Label:
        if (e.colour) dl.AddRectFilled(tl(r), br(r), rgba(e.colour), round * 0.5f);
        if (e.caption && e.caption->wrap)
            wrappedText(dl, caption, r, std::min(maxText, kWrappedTextPixels * f.scale),
                        e.caption->textColour ? rgba(e.caption->textColour) : kText);
        else
            text(dl, caption, r, maxText, e.caption && e.caption->textColour ? rgba(e.caption->textColour) : kText,
                 true);
        break;
    case UiKind::Button: {
        auto* b = static_cast<const Button*>(e.widget);
        bool live = b->interactable && b->enabled();
        ImU32 fill = !live     ? kButtonOff
                     : pressed ? kButtonDown
                     : hovered ? kButtonHover
                               : (e.colour ? rgba(e.colour) : kButton);
        // A button without a caption but with a child holding an Image gets no body of its own, so
        // that it does not compete with the picture, which is an element of its own.
        bool pictureOnly =
            caption.empty() && std::any_of(e.object->children().begin(), e.object->children().end(),
                                           [](const SceneObject* c) { return c->find<Image>() != nullptr; });
        if (pictureOnly) {
            // A picture button (a rating star): its picture is the button; pressing lights it.
            if (live && (hovered || pressed))
                dl.AddRectFilled(tl(r), br(r), IM_COL32(255, 255, 255, pressed ? 70 : 35), round);
            break;
        }
        // The shadow is the same shape three scaled pixels lower and goes first, so the button's
        // body covers all but its lower edge.
        dl.AddRectFilled({r.x, r.y + 3 * f.scale}, {r.x + r.w, r.y + r.h + 3 * f.scale}, IM_COL32(0, 0, 0, 90), round);
        dl.AddRectFilled(tl(r), br(r), fill, round);
        text(dl, caption, r, maxText * 0.8f, live ? kText : kTextGrey, live);
        break;
    }
    case UiKind::Toggle: {
        auto* t = static_cast<const Toggle*>(e.widget);
        // The switch sits at the right edge and is 1.9 times as wide as high: a row 100 high at
        // scale 1 gives 44 by 83.6.
        float h = std::min(r.h * 0.7f, 44.0f * f.scale), w = h * 1.9f;
        ImVec2 a{r.x + r.w - w - 6 * f.scale, r.centreY() - h / 2};
        dl.AddRectFilled(a, {a.x + w, a.y + h},
                         t->isOn ? (t->interactable ? IM_COL32(60, 190, 90, 255) : kButtonOff) : kTrack, h / 2);
        float kx = t->isOn ? a.x + w - h / 2 : a.x + h / 2;
        dl.AddCircleFilled({kx, a.y + h / 2}, h * 0.42f,
                           hovered ? IM_COL32(255, 255, 255, 255) : IM_COL32(230, 230, 235, 255));
        // The caption gets what the switch leaves: 6 scaled pixels of margin on its right and 6 of
        // gap on its left make the 12.
        text(dl, caption, {r.x, r.y, r.w - w - 12 * f.scale, r.h}, maxText * 0.8f, kText, true);
        break;
    }
    case UiKind::Slider: {
        auto* s = static_cast<const Slider*>(e.widget);
        float span = s->maxValue - s->minValue;
        // Equal limits would divide by zero, so the knob then rests at the left end. Values
        // outside the limits are clamped to keep it on the track.
        float t = span != 0 ? std::clamp((s->value - s->minValue) / span, 0.0f, 1.0f) : 0.0f;
        float th = std::max(6.0f, r.h * 0.22f), cy = r.centreY();
        dl.AddRectFilled({r.x, cy - th / 2}, {r.x + r.w, cy + th / 2}, kTrack, th / 2);
        dl.AddRectFilled({r.x, cy - th / 2}, {r.x + r.w * t, cy + th / 2}, s->interactable ? kAccent : kButtonOff,
                         th / 2);
        // Step marks appear only for ranges of up to 10 steps; a range of 4 gets five dots, both
        // ends included.
        if (s->wholeNumbers && span > 0 && span <= 10)
            for (int i = 0; i <= static_cast<int>(span); ++i) {
                float x = r.x + r.w * static_cast<float>(i) / span;
                dl.AddCircleFilled({x, cy}, th * 0.35f, IM_COL32(255, 255, 255, 120));
            }
        dl.AddCircleFilled({r.x + r.w * t, cy}, std::min(r.h * 0.45f, 26.0f * f.scale),
                           pressed   ? kButtonDown
                           : hovered ? kButtonHover
                                     : kButton);
        break;
    }
    case UiKind::Image: {
        auto* img = static_cast<const Image*>(e.widget);
        float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
        if (img->look == "star") {
            ImVec2 c{r.centreX(), r.centreY()};
            float outer = std::min(r.w, r.h) * 0.5f;
            // A full grey star lies under an accent one clipped from the left, so a fill of 0.5
            // colours the left half. The clip is a share of the widget's width, not the star's:
            // the two agree only when the widget is no wider than it is high.
            star(dl, c, outer, IM_COL32(90, 90, 100, 255), true);
            dl.PushClipRect(tl(r), {r.x + r.w * fill, r.y + r.h}, true);
            star(dl, c, outer, kAccent, true);
            dl.PopClipRect();
        } else if (img->look == "hand") {
            // A pulsing ring with a pointing finger: the first-launch hints.
            float pulse = 0.5f + 0.5f * std::sin(seconds * 5.0f);
            // The pulse runs from 0 to 1 about every 1.26 seconds. The radius peaks at 0.46 of the
            // shorter side, which keeps the ring's centre line inside the widget.
            float rad = std::min(r.w, r.h) * (0.38f + 0.08f * pulse);
            dl.AddCircle({r.centreX(), r.centreY()}, rad, IM_COL32(255, 255, 255, static_cast<int>(150 + 100 * pulse)),
                         32, 3 * f.scale);
            text(dl, "\xE2\x98\x9D", r, std::min(r.w, r.h) * 0.7f, IM_COL32(255, 230, 180, 255), true);
        } else if (img->look == "lock") {
            // A padlock: a shackle over a body.
            const float s = std::min(r.w, r.h);
            const ImVec2 c{r.centreX(), r.centreY()};
            const ImU32 col = IM_COL32(225, 228, 236, 255);
            // From half a turn to a full turn is the upper half of the circle, as y grows
            // downwards. Its ends lie at the height of the body's top edge, so the two parts join.
            dl.PathArcTo({c.x, c.y - s * 0.08f}, s * 0.22f, 3.14159265f, 2 * 3.14159265f, 12);
            dl.PathStroke(col, 0, s * 0.1f);
            dl.AddRectFilled({c.x - s * 0.34f, c.y - s * 0.08f}, {c.x + s * 0.34f, c.y + s * 0.44f}, col, s * 0.08f);
        } else if (img->look == "ring" || img->look == "dot") {
            // A hollow or a filled round mark in the widget's colour (the lap bar's ghost, the
            // minimap's racers).
            const ImU32 col = e.colour ? rgba(e.colour) : kText;
            const float rad = std::min(r.w, r.h) * 0.5f;
            if (img->look == "dot") dl.AddCircleFilled({r.centreX(), r.centreY()}, rad, col, 16);
            else
                dl.AddCircle({r.centreX(), r.centreY()}, rad - f.scale, col, 16, std::max(2.0f, rad * 0.35f));
        } else if (img->look == "panel") {
            dl.AddRectFilled(tl(r), br(r), e.colour ? rgba(e.colour) : kPanel, round);
        } else if (img->look == "highlight") {
            if (fill > 0) dl.AddRectFilled(tl(r), {r.x + r.w * fill, r.y + r.h}, kAccent, r.h * 0.5f);
        } else {
            // Bars and badges: a track with the filled part in the accent colour.
            ImU32 col = e.colour ? rgba(e.colour) : kAccent;
            dl.AddRectFilled(tl(r), br(r), kTrack, round * 0.5f);
            if (fill > 0) dl.AddRectFilled(tl(r), {r.x + r.w * fill, r.y + r.h}, col, round * 0.5f);
        }
        break;
    }
    // draw() shows these as textures and does not pass them on to this function.
    case UiKind::Model: break;
    case UiKind::TextInput: {
        auto* in = static_cast<const TextInput*>(e.widget);
        dl.AddRectFilled(tl(r), br(r), IM_COL32(12, 16, 28, 235), round * 0.5f);
        dl.AddRect(tl(r), br(r), focused ? kAccent : IM_COL32(150, 155, 175, 255), round * 0.5f, 0,
                   focused ? 3.0f : 1.5f);
        std::string shown = in->text;
        // The caret shows for 0.6 of every second and is added to a copy, so the widget's own text
        // is untouched.
        if (focused && std::fmod(seconds, 1.0f) < 0.6f) shown += "|";
        // An input with a textLabel does not have its text painted here; it gets a blinking bar
        // near its right edge in place of the caret.
        if (!in->textLabel) text(dl, shown, r, maxText * 0.8f, kText, false);
        else if (focused && std::fmod(seconds, 1.0f) < 0.6f)
            dl.AddLine({r.x + r.w - 12 * f.scale, r.y + r.h * 0.25f}, {r.x + r.w - 12 * f.scale, r.y + r.h * 0.75f},
                       kAccent, 2 * f.scale);
        break;
    }
    }
}

// Needs t.controls to be set, which draw() checks. The three pads are common to every layout; the
// layout number adds only the steering, and an unknown one adds none.
void UiPainter::drawTouch(ImDrawList& dl, const TouchView& t, float s) {
    const TouchControls& c = *t.controls;
    const TouchGeometry& g = t.geometry;
    auto pad = [&](const ScreenRect& r, const char* label, bool down, ImU32 tint) {
        // A pad without width is one the layout leaves out.
        if (r.w <= 0) return;
        dl.AddRectFilled(tl(r), br(r), down ? IM_COL32(255, 255, 255, 120) : IM_COL32(20, 20, 30, 90), 18 * s);
        dl.AddRect(tl(r), br(r), tint, 18 * s, 0, 3 * s);
        std::string l = label;
        text(dl, l, r, 40 * s, IM_COL32(255, 255, 255, 230), true);
    };
    pad(g.gas, "GAS", c.held(DriveControl::Gas), IM_COL32(80, 220, 110, 220));
    pad(g.brake, "BRAKE", c.held(DriveControl::Brake), IM_COL32(230, 70, 60, 220));
    pad(g.nitro, "NITRO", c.held(DriveControl::Nitro), IM_COL32(70, 150, 255, 220));
    switch (t.layout) {
    case 0:
        pad(g.left, "\xE2\x97\x80", c.held(DriveControl::Left), IM_COL32(255, 255, 255, 200));
        pad(g.right, "\xE2\x96\xB6", c.held(DriveControl::Right), IM_COL32(255, 255, 255, 200));
        break;
    case 1: {
        ScreenRect bar{40 * s, t.geometry.gas.y + t.geometry.gas.h - 40 * s, 360 * s, 24 * s};
        dl.AddRectFilled(tl(bar), br(bar), IM_COL32(20, 20, 30, 110), 12 * s);
        // Full tilt either way reaches an end of the bar: with its centre at 220 and a half width
        // of 180 (scale 1), a tilt of 0.5 puts the dot at 310.
        float x = bar.centreX() + std::clamp(t.tiltSteer, -1.0f, 1.0f) * bar.w * 0.5f;
        dl.AddCircleFilled({x, bar.centreY()}, 18 * s, IM_COL32(255, 255, 255, 210));
        text(dl, "TILT", {bar.x, bar.y - 50 * s, bar.w, 44 * s}, 30 * s, IM_COL32(255, 255, 255, 200), true);
        break;
    }
    case 2: {
        ImVec2 ctr{g.wheelX, g.wheelY};
        float r = g.wheelRadius;
        ImU32 rim = c.held(DriveControl::Wheel) ? IM_COL32(255, 255, 255, 230) : IM_COL32(230, 230, 235, 170);
        dl.AddCircle(ctr, r * 0.88f, rim, 40, r * 0.16f);
        float a0 = c.wheelAngleDeg() * 3.14159265f / 180.0f;
        // Three spokes a third of a turn apart. Taking off a quarter turn makes an angle of 0
        // point up, and positive angles turn clockwise on the screen.
        for (float a : {0.0f, 2.0944f, 4.18879f}) {
            float ang = a0 + a - 3.14159265f / 2;
            dl.AddLine(ctr, {ctr.x + std::cos(ang) * r * 0.82f, ctr.y + std::sin(ang) * r * 0.82f}, rim, r * 0.1f);
        }
        dl.AddCircleFilled(ctr, r * 0.18f, rim);
        // The accent dot marks the wheel's own top, so its turn can be read although the three
        // spokes look alike.
        float top = a0 - 3.14159265f / 2;
        dl.AddCircleFilled({ctr.x + std::cos(top) * r * 0.88f, ctr.y + std::sin(top) * r * 0.88f}, r * 0.1f, kAccent);
        break;
    }
    case 3: {
        ImVec2 ctr{g.wheelX, g.wheelY};
        float r = g.wheelRadius;
        dl.AddCircleFilled(ctr, r, IM_COL32(20, 20, 30, 90), 40);
        dl.AddCircle(ctr, r, IM_COL32(255, 255, 255, 160), 40, 3 * s);
        // A stick value of 1 moves the knob's centre 0.7 of the radius out, not to the rim.
        ImVec2 knob{ctr.x + c.stickX() * r * 0.7f, ctr.y + c.stickY() * r * 0.7f};
        dl.AddCircleFilled(knob, r * 0.38f,
                           c.held(DriveControl::Stick) ? IM_COL32(255, 255, 255, 230) : IM_COL32(230, 230, 235, 170),
                           32);
        break;
    }
    default: break;
    }
}

// Banners are painted first, so a full-screen advertisement covers them along with the widgets
// already in the list.
void UiPainter::drawAds(ImDrawList& dl, const AdOverlay& ads, const UiFrame& f, float seconds) {
    for (const ScreenRect& b : ads.banners) {
        dl.AddRectFilled(tl(b), br(b), IM_COL32(250, 250, 245, 255));
        dl.AddRect(tl(b), br(b), IM_COL32(40, 120, 220, 255), 0, 0, 2 * f.scale);
        text(dl, "Advertisement", b, 24 * f.scale, IM_COL32(40, 60, 90, 255), false);
    }
    if (!ads.fullScreen) return;
    ScreenRect all{0, 0, f.width, f.height};
    dl.AddRectFilledMultiColor(tl(all), br(all), IM_COL32(30, 40, 90, 255), IM_COL32(90, 30, 110, 255),
                               IM_COL32(20, 20, 40, 255), IM_COL32(20, 60, 80, 255));
    ScreenRect title{0, f.height * 0.3f, f.width, f.height * 0.2f};
    text(dl, ads.video ? "Video ad" : "Advertisement", title, 72 * f.scale, kText, true);
    if (ads.video) {
        // A progress bar stands for the playing video.
        ScreenRect bar{f.width * 0.25f, f.height * 0.62f, f.width * 0.5f, 14 * f.scale};
        dl.AddRectFilled(tl(bar), br(bar), kTrack, 7 * f.scale);
        // The bar refills every 5 seconds of the time passed in, so it does not start from zero
        // with the advertisement: at 7 seconds it stands at 0.4.
        dl.AddRectFilled(tl(bar), {bar.x + bar.w * std::fmod(seconds / 5.0f, 1.0f), bar.y + bar.h}, kAccent,
                         7 * f.scale);
    }
    const ScreenRect& c = ads.close;
    dl.AddCircleFilled({c.centreX(), c.centreY()}, c.w * 0.5f, IM_COL32(0, 0, 0, 170), 32);
    // The cross reaches 0.22 of the button's width each way, well inside the disc's radius of 0.5.
    float k = c.w * 0.22f;
    dl.AddLine({c.centreX() - k, c.centreY() - k}, {c.centreX() + k, c.centreY() + k}, kText, 4 * f.scale);
    dl.AddLine({c.centreX() - k, c.centreY() + k}, {c.centreX() + k, c.centreY() - k}, kText, 4 * f.scale);
}

void UiPainter::drawNotice(const UiFrame& f) {
    if (notice_.empty()) return;
    ImDrawList& top = *ImGui::GetForegroundDrawList();
    ImFont* font = fonts_.front().font;
    const float px = fonts_.front().pixels * 0.9f, pad = 12 * f.scale;
    // Measuring and drawing must use the same wrap width, or the box would not match the text. The
    // 4 pads leave room for one pad inside the box and one outside it on each side, even for a
    // full-width line.
    const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, f.width - 4 * pad, notice_.c_str());
    const float x = 0.5f * (f.width - size.x), y = f.height - size.y - 3 * pad;
    top.AddRectFilled({x - pad, y - pad}, {x + size.x + pad, y + size.y + pad}, IM_COL32(120, 20, 20, 230),
                      8 * f.scale);
    top.AddText(font, px, {x, y}, IM_COL32(255, 255, 255, 255), notice_.c_str(), notice_.c_str() + notice_.size(),
                f.width - 4 * pad);
}

// Runs the whole frame in a fixed order: glyphs, atlas, NewFrame, lists, Render, GL. Without a
// working backend it does nothing, so ImGui never has a frame left open.
void UiPainter::draw(const UiFrame& frame, const UiPointer& pointer, const Component* hovered, const TouchView& touch,
                     const std::map<const Component*, unsigned>& modelTextures, const AdOverlay& ads,
                     const std::vector<std::string>& debugLines, float seconds, float deltaSeconds) {
    if (!backendReady_) return;
    wantGlyphsOf(frame);
    loadFonts(frame.scale);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {frame.width, frame.height};
    // ImGui expects time to move on, so a zero or negative step is replaced by a sixtieth of a
    // second.
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const Component* focused = pointer.focused(frame);
    if (touch.shown && touch.controls) drawTouch(dl, touch, frame.scale);
    for (const UiElement& e : frame.elements) {
        if (e.kind == UiKind::Model) {
            auto it = modelTextures.find(e.widget);
            // A model without a texture leaves its place empty. The texture coordinates run from
            // bottom to top because GL's first row is the lowest.
            if (it != modelTextures.end())
                dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(it->second)), tl(e.rect), br(e.rect),
                            {0, 1}, {1, 0});
            continue;
        }
        // The null test matters: without it, an element with no widget would count as hovered
        // whenever nothing is hovered.
        bool isHovered = e.widget && e.widget == hovered;
        bool isPressed = e.widget && e.widget == pointer.held(frame, 0);
        drawElement(dl, e, frame, isHovered, isPressed, e.widget && e.widget == focused, seconds);
    }
    drawAds(dl, ads, frame, seconds);
    drawNotice(frame);
    if (!debugLines.empty()) {
        ImDrawList& top = *ImGui::GetForegroundDrawList();
        ImFont* font = fonts_.front().font;
        float px = fonts_.front().pixels * 0.8f, y = 8;
        float w = 0;
        // The widest line sets the box's width, so the backing covers every line.
        for (auto& l : debugLines) w = std::max(w, font->CalcTextSizeA(px, FLT_MAX, 0, l.c_str()).x);
        top.AddRectFilled({4, 4}, {16 + w, 12 + px * 1.25f * static_cast<float>(debugLines.size())},
                          IM_COL32(0, 0, 0, 170), 6);
        for (auto& l : debugLines) {
            top.AddText(font, px, {10, y}, IM_COL32(200, 255, 200, 255), l.c_str(), l.c_str() + l.size());
            y += px * 1.25f;
        }
    }
    ImGui::Render();
    // The draw data is valid only after Render has closed the frame, and only until the next
    // NewFrame.
    gl_.draw(*ImGui::GetDrawData());
}

}  // namespace qr
