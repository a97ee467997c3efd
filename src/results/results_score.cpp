#include "results/results_score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "state/coins.h"
#include "state/race_time_text.h"

namespace qr {

namespace {
int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

int32_t placeMultiplier(int32_t place) { return place >= 1 && place <= 5 ? 6 - place : 1; }

const char* placeText(int32_t place) {
    static const char* const kNames[] = {"1st", "2nd", "3rd", "4th", "5th"};
    return place >= 1 && place <= 5 ? kNames[place - 1] : "";
}

int32_t wholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0;
    // The clamp precedes the cast because converting a floating value beyond the 64-bit range is
    // undefined; saturate then narrows the result to 32 bits.
    return saturate(static_cast<int64_t>(std::clamp<double>(std::trunc(seconds), -1e15, 1e15)));
}

// Second place with 75.4 s, 10 skids and 3 nos has multiplier 4, products 300, 40 and 12, and
// total 352.
RaceScore computeScore(int32_t place, float playerSeconds, int32_t skid, int32_t nos) {
    RaceScore s;
    s.multiplier = placeMultiplier(place);
    s.timeProduct = saturate(static_cast<int64_t>(s.multiplier) * wholeSeconds(playerSeconds));
    s.driftProduct = saturate(static_cast<int64_t>(skid) * s.multiplier);
    s.nitroProduct = saturate(static_cast<int64_t>(nos) * s.multiplier);
    s.total = saturatingAdd(saturatingAdd(s.timeProduct, s.driftProduct), s.nitroProduct);
    return s;
}

std::string resultsTimeText(float seconds) {
    // The race start clears every finishing time and the finish line writes one: anything else
    // is no time.
    if (!std::isfinite(seconds) || seconds <= 0) return kNoFinishTimeText;
    return raceTimeText(seconds);
}

}  // namespace qr
