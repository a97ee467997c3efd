/*
 * Turns floating-point values into text and parses text strictly, through charconv where the
 * library supports it for floating point. Elsewhere the same entry points go to a digit search and
 * a stream parser, which are compiled in both cases and can also be called directly.
 */
#include "platform/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace qr {

namespace {

// The fewest significant digits that read back to exactly `v`, written fixed or with an
// exponent, whichever is shorter (fixed on a tie), as to_chars does.
template <typename T>
std::string byDigits(T v) {
    // NaN equals nothing, so the search below would never match, and infinity prints without the
    // 'e' that is looked up after it.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char sci[48];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        // Compared in T, not in double: 0.1f already matches at one digit, though its exact value
        // differs from the double 0.1.
        if (static_cast<T>(std::strtod(sci, nullptr)) == v) break;
    }
    // 0.1 is found as 1e-01, which means one decimal and the shorter 0.1; 100000 needs six
    // characters fixed against five for 1e+05, so it keeps the exponent.
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::string fixed(400, '\0');
    fixed.resize(static_cast<size_t>(
        std::snprintf(fixed.data(), fixed.size(), "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(v))));
    return fixed.size() <= std::strlen(sci) ? fixed : std::string(sci);
}

#ifdef __cpp_lib_to_chars
template <typename T>
std::string byLibrary(T v) {
    char buf[40];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("?");
}
#endif

}  // namespace

std::string shortestTextByDigits(double v) { return byDigits(v); }
std::string shortestTextByDigits(float v) { return byDigits(v); }

// A leading blank or plus sign is refused up front because the stream would accept it, while
// from_chars does not.
std::optional<double> readDecimalByStream(std::string_view s) {
    // The classic locale: a decimal point whatever the player's language.
    if (s.empty() || s.front() == '+' || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return v;
}

#ifdef __cpp_lib_to_chars
std::string shortestText(double v) { return byLibrary(v); }
std::string shortestText(float v) { return byLibrary(v); }
std::optional<double> readDecimal(std::string_view s) {
    double v = 0;
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: 1.5x parses as 1.5 but is refused.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
#else
std::string shortestText(double v) { return byDigits(v); }
std::string shortestText(float v) { return byDigits(v); }
std::optional<double> readDecimal(std::string_view s) { return readDecimalByStream(s); }
#endif

}  // namespace qr
