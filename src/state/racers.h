#pragma once
// The five racers in their fixed order: the collider tag each carries and the saved keys of its
// last race (arrival order and finishing time).
#include <array>

namespace qr {

struct RacerKeys {
    const char* tag;
    const char* positionKey;  // int: arrival order at the last checkpoint or the finish line
    const char* timeKey;      // float: seconds from the finish line's activation to crossing it
};

inline constexpr std::array<RacerKeys, 5> kRacerKeys{{{"Player", "PlayerPosition", "playertime"},
                                                      {"AI1", "A1Position", "a1"},
                                                      {"AI2", "A2Position", "a2"},
                                                      {"AI3", "A3Position", "a3"},
                                                      {"AI4", "A4Position", "a4"}}};

// The drift and nitro counts of the last race (int keys).
inline constexpr const char* kSkidKey = "skid";
inline constexpr const char* kNitroKey = "nos";

}  // namespace qr
