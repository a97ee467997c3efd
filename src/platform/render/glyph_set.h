#pragma once
// The characters the font atlas holds: printable ASCII and the symbols the painter draws, plus
// whatever the shown texts bring (a player's name in another script). Building only these keeps
// the atlas small; a text with new characters asks for a rebuild.
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qr {

class GlyphSet {
public:
    GlyphSet();
    // Adds the characters of a UTF-8 text; true when one of them was new. Characters beyond the
    // basic multilingual plane and malformed bytes are left out.
    bool add(std::string_view utf8);
    bool has(char32_t c) const { return c < kLimit && chars_.test(c); }
    // Inclusive [first, last] pairs ending in 0, as the font builder takes them.
    std::vector<std::uint16_t> ranges() const;

private:
    static constexpr char32_t kLimit = 0x10000;
    std::bitset<kLimit> chars_;
};

// The next character of a UTF-8 text from `at`, which moves past it; U+FFFD for a malformed
// sequence (one byte is skipped).
char32_t nextUtf8(std::string_view s, size_t& at);

}  // namespace qr
