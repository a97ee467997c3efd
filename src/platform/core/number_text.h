#pragma once
// Numbers as the shortest decimal text that reads back to the same value, and decimal text read
// back, the same on every platform (the browser's C++ library has no floating-point to_chars).
#include <optional>
#include <string>
#include <string_view>

namespace qr {

std::string shortestText(double v);
std::string shortestText(float v);
// The whole of `s` as a number (no blanks, nothing after it), or nothing.
std::optional<double> readDecimal(std::string_view s);

// What the above fall back on where the library lacks floating-point to_chars and from_chars.
std::string shortestTextByDigits(double v);
std::string shortestTextByDigits(float v);
std::optional<double> readDecimalByStream(std::string_view s);

}  // namespace qr
