/*
 * Turns arbitrary bytes into displayable text in one left-to-right pass. Plain ASCII is copied,
 * while each higher byte is tried as the start of a UTF-8 character. A character that decodes is
 * copied whole or, if it is in the invisible table, written as its code point; a byte that doesn't
 * decode is written in hex. The cutting variant shortens the raw bytes first, so escapes can make
 * its result longer than the limit.
 */
#include "platform/core/printable.h"

#include <cstdio>

namespace qr {

namespace {

// Characters that take no room and show nothing, or turn the text around them.
bool invisible(char32_t c) {
    constexpr struct {
        char32_t from, to;
    } kRanges[] = {
        {0x80, 0x9f},     {0xad, 0xad},     {0x34f, 0x34f},   {0x61c, 0x61c},     {0x115f, 0x1160}, {0x17b4, 0x17b5},
        {0x180b, 0x180f}, {0x200b, 0x200f}, {0x2028, 0x202e}, {0x2060, 0x206f},   {0x3164, 0x3164}, {0xfe00, 0xfe0f},
        {0xfeff, 0xfeff}, {0xffa0, 0xffa0}, {0xfff0, 0xfffb}, {0xe0000, 0xe0fff},
    };
    for (const auto& r : kRanges)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point, or 0.
size_t decode(std::string_view s, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[0]);
    // 0xc0, 0xc1 and anything above 0xf4 never start a valid sequence.
    size_t n = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    // Keeps the lead byte's payload bits: e2 80 8b gives 2, then 0x80, then 0x200b.
    c = b & (0x7f >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto f = static_cast<unsigned char>(s[i]);
        if ((f & 0xc0) != 0x80) return 0;
        c = c << 6 | (f & 0x3f);
    }
    const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
    if (overlong || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return 0;
    return n;
}

void escape(std::string& out, const char* format, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

}  // namespace

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (b >= 0x20 && b != 0x7f) out += static_cast<char>(b);
            else
                escape(out, "\\x%02x", b);
            ++i;
            continue;
        }
        char32_t c = 0;
        const size_t n = decode(s.substr(i), c);
        if (n == 0) {
            escape(out, "\\x%02x", b);
            // Skips only one byte, so a valid character right after a broken one still decodes.
            ++i;
        } else {
            if (invisible(c)) escape(out, c > 0xffff ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c));
            else
                out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string printableCut(std::string_view s, size_t longest) {
    if (s.size() <= longest) return printable(s);
    // s[cut] is the first byte dropped; if it continues a character, that whole character goes.
    size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80) --cut;  // not inside a character
    return printable(s.substr(0, cut)) + "...";
}

}  // namespace qr
