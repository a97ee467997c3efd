#pragma once
// The player's best run of each level: its finishing time and the racing times at the
// checkpoints on the way, kept in the saved keys. Only a faster run replaces it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/level_catalogue.h"

namespace qr {

class KeyStore;
class Log;

struct PersonalBest {
    float seconds = 0;
    std::vector<float> splits;  // racing seconds at each checkpoint passed, in order
};

// Races that end at the line keep bests; an Elimination keeps none.
bool keepsBests(RaceKind kind);

// The level's best, or none when none is kept; a damaged one is logged once and counts as none.
std::optional<PersonalBest> readBest(const KeyStore& store, int level, Log& log);
// A run takes the best's place when it is faster than the one kept, or none is kept.
bool beats(const PersonalBest& run, const std::optional<PersonalBest>& kept);
void keepBest(KeyStore& store, int level, const PersonalBest& run);

// Splits as saved: "12.345,30.210"; none for text that is not such a list.
std::string splitsText(const std::vector<float>& splits);
std::optional<std::vector<float>> parseSplits(std::string_view text);

// How a checkpoint's time compares with the best's: "-0.42" (ahead, green), "+1.10" (behind,
// red), "0.00" on a tie (white).
struct SplitShown {
    std::string text;
    unsigned colour = 0;  // 0xRRGGBBAA text colour; 0 for the usual
};
inline constexpr unsigned kAheadColour = 0x50DC64FF;
inline constexpr unsigned kBehindColour = 0xF05046FF;
SplitShown showSplit(float secondsAgainstBest);

}  // namespace qr
