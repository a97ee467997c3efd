#pragma once
// The arithmetic of the results table, apart from the scene so that it can be checked on its own.
#include <cstdint>
#include <string>

namespace qr {

struct RaceScore {
    int32_t multiplier = 1;
    int32_t timeProduct = 0;
    int32_t driftProduct = 0;
    int32_t nitroProduct = 0;
    int32_t total = 0;
};

// The place multiplier: 5 for first down to 1 for fifth; 1 when no place 1 to 5 was recorded.
int32_t placeMultiplier(int32_t place);

// Every product and the sum saturate at the 32-bit limits.
RaceScore computeScore(int32_t place, float playerSeconds, int32_t skid, int32_t nos);

// "1st" to "5th", or empty for any other place.
const char* placeText(int32_t place);

// What a row shows for a racer with no finishing time, and an empty row.
inline constexpr const char* kNoFinishTimeText = "--:--:--";

// Minutes, seconds and hundredths, each at least two digits: 75.4 s is "01:15:40"; no time (0,
// negative or not a number: the racer did not finish) is kNoFinishTimeText.
std::string resultsTimeText(float seconds);

// Whole seconds, truncated toward zero; a time that is not a finite number counts as 0.
int32_t wholeSeconds(float seconds);

}  // namespace qr
