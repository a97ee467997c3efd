/*
 * Keeps a level's best run as two saved values, the finishing time and its splits as
 * comma-separated text. One plausibility check covers both the times read back and the run offered
 * as a new best. Ask beats before calling keepBest, which writes without comparing.
 */
#include "state/personal_best.h"

#include <cmath>
#include <cstdio>

#include "platform/core/key_store.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "state/keys.h"

namespace qr {

namespace {

// Longer than any race the clock allows; a kept time beyond it is damage.
constexpr float kLongestTime = 3600.0f;
constexpr size_t kMostSplits = 64;

bool plausible(float seconds) { return std::isfinite(seconds) && seconds > 0 && seconds <= kLongestTime; }

}  // namespace

bool keepsBests(RaceKind kind) { return hasFinishLine(kind) && kind != RaceKind::Elimination; }

std::string splitsText(const std::vector<float>& splits) {
    std::string out;
    for (float s : splits) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(s));
        if (!out.empty()) out += ',';
        out += buf;
    }
    return out;
}

// Empty text is an empty list, not a failure, so a best without splits still reads back. One bad
// piece refuses the whole text.
std::optional<std::vector<float>> parseSplits(std::string_view text) {
    std::vector<float> out;
    if (text.empty()) return out;
    while (true) {
        const size_t comma = text.find(',');
        // readDecimal: the browser's C++ library has no floating-point from_chars.
        const std::optional<double> v = readDecimal(text.substr(0, comma));
        // The count is tested before adding: 64 splits pass, a 65th refuses the list.
        if (!v || !plausible(static_cast<float>(*v)) || out.size() >= kMostSplits) return std::nullopt;
        out.push_back(static_cast<float>(*v));
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

std::optional<PersonalBest> readBest(const KeyStore& store, int level, Log& log) {
    if (!store.has(bestTimeKey(level))) return std::nullopt;
    PersonalBest best;
    // The -1 fallback is not plausible, so ending up with it counts as damage below.
    best.seconds = store.getFloat(bestTimeKey(level), -1.0f);
    std::optional<std::vector<float>> splits = parseSplits(store.getString(bestSplitsKey(level)));
    if (!plausible(best.seconds) || !splits) {
        log.error("The best time saved for level " + std::to_string(level) +
                  " is damaged; the next finish replaces it.");
        return std::nullopt;
    }
    best.splits = std::move(*splits);
    return best;
}

bool beats(const PersonalBest& run, const std::optional<PersonalBest>& kept) {
    // Strictly less: an equal time leaves the kept run in place.
    return plausible(run.seconds) && (!kept || run.seconds < kept->seconds);
}

void keepBest(KeyStore& store, int level, const PersonalBest& run) {
    store.setFloat(bestTimeKey(level), run.seconds);
    store.setString(bestSplitsKey(level), splitsText(run.splits));
}

SplitShown showSplit(float secondsAgainstBest) {
    // Rounding comes first so that text and colour agree: -0.004 becomes 0 and shows as a tie, as
    // does a value that is not finite.
    const long hundredths = std::isfinite(secondsAgainstBest) ? std::lround(secondsAgainstBest * 100.0f) : 0;
    char buf[32];
    // The sign is printed apart, because -42 / 100 is 0 and would lose it: -0.42 gives "-", 0 and
    // 42.
    const long a = std::labs(hundredths);
    std::snprintf(buf, sizeof buf, "%s%ld.%02ld", hundredths < 0 ? "-" : hundredths > 0 ? "+" : "", a / 100, a % 100);
    return {buf, hundredths < 0 ? kAheadColour : hundredths > 0 ? kBehindColour : 0u};
}

}  // namespace qr
