/*
 * Appends each line to an in-memory list, one for debug and one for errors, and copies it to
 * stderr while that list's echo flag is on.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace qr {

namespace {
void keep(std::vector<std::string>& lines, std::string_view line) {
    // At 10000 lines the oldest 5000 go at once, so the cost of shifting the rest is paid once per
    // 5000 lines.
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 2);
    lines.emplace_back(line);
}
// Written whole: a NUL byte in the line must not cut it short.
void echo(std::string_view prefix, std::string_view line) {
    std::string out;
    out.reserve(prefix.size() + line.size() + 1);
    out.append(prefix).append(line).push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}
}  // namespace

void Log::debug(std::string_view line) {
    keep(debug_, line);
    if (echoDebug_) echo("", line);
}

void Log::error(std::string_view line) {
    keep(errors_, line);
    if (echoErrors_) echo("error: ", line);
}

// Matches whole lines only; a line that keep() has already dropped is not found.
bool Log::hasDebug(std::string_view line) const {
    return std::find(debug_.begin(), debug_.end(), line) != debug_.end();
}

bool Log::hasError(std::string_view line) const {
    return std::find(errors_.begin(), errors_.end(), line) != errors_.end();
}

void Log::clear() {
    debug_.clear();
    errors_.clear();
}

}  // namespace qr
