#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace qr {

namespace {
void keep(std::vector<std::string>& lines, std::string_view line) {
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 2);
    lines.emplace_back(line);
}
}  // namespace

void Log::debug(std::string_view line) {
    keep(debug_, line);
    if (echoDebug_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::error(std::string_view line) {
    keep(errors_, line);
    if (echoErrors_) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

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
