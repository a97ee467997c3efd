#pragma once
// Text from outside (a file, a command line) as an error line shows it: control characters and
// NUL bytes escaped, so that the line stays whole and cannot drive the terminal.
#include <cstdio>
#include <string>
#include <string_view>

namespace qr {

inline std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace qr
