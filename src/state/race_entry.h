#pragma once
// The race that a mode other than the menu starts (the headless runner, the screenshots): its level
// and the player's bike. What is not set here the race takes from the player's choice, saved as
// "LevelNumber" and "QuadNumber"; so a headless race never writes its level into the save.
#include <optional>

#include "platform/core/engine.h"

namespace qr {

struct RaceEntry {
    std::optional<int> level;
    std::optional<int> playerBike;
};

inline RaceEntry& raceEntry(Engine& engine) { return engine.sessionValues().get<RaceEntry>(); }

}  // namespace qr
