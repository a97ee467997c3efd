#pragma once
// Text from outside (a file, a command line) as an error line shows it: what cannot be seen is
// escaped (control characters, NUL bytes, bytes that are not UTF-8, and invisible marks such as a
// byte-order mark or a zero-width space), so that the line stays whole, cannot drive the terminal
// and shows what is really there.
#include <string>
#include <string_view>

namespace qr {

std::string printable(std::string_view s);

// The same, cut after about `longest` bytes of the text with "..." when it is longer.
std::string printableCut(std::string_view s, size_t longest = 120);

}  // namespace qr
