/*
 * Collects the characters the texts need and turns them into ranges for the font builder. add()
 * decodes a text with nextUtf8() and reports growth, the caller's sign to rebuild; ranges() then
 * walks the whole set.
 */
#include "platform/render/glyph_set.h"

namespace qr {

namespace {
// Drawn by the painter itself: the hint's pointing hand, the steering arrows, the caret.
constexpr char32_t kPainterSymbols[] = {U'\u261D', U'\u25C0', U'\u25B6', U'|'};
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

GlyphSet::GlyphSet() {
    for (char32_t c = 0x20; c < 0x7F; ++c) chars_.set(c);
    for (char32_t c : kPainterSymbols) chars_.set(c);
}

// Needs at < s.size(). The lead byte gives the number of continuation bytes, each adding six bits:
// E2 98 9D starts with 2, becomes 0x98, then 0x261D.
char32_t nextUtf8(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++at;
        return lead;
    }
    // A stray continuation byte, or a sequence cut off by the text's end, costs one byte, so
    // decoding resumes at the next.
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) {
        ++at;
        return kReplacement;
    }
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return c;
}

bool GlyphSet::add(std::string_view utf8) {
    bool grew = false;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = nextUtf8(utf8, at);
        if (c < 0x20 || c >= kLimit || c == kReplacement || chars_.test(c)) continue;
        chars_.set(c);
        grew = true;
    }
    return grew;
}

std::vector<std::uint16_t> GlyphSet::ranges() const {
    std::vector<std::uint16_t> out;
    // Starts at 1 because 0 ends the list; printable ASCII alone gives 0x20, 0x7E, 0.
    for (char32_t c = 1; c < kLimit; ++c) {
        if (!chars_.test(c)) continue;
        const char32_t first = c;
        while (c + 1 < kLimit && chars_.test(c + 1)) ++c;
        out.push_back(static_cast<std::uint16_t>(first));
        out.push_back(static_cast<std::uint16_t>(c));
    }
    out.push_back(0);
    return out;
}

}  // namespace qr
