#pragma once
// One race with no window: from a fresh start of "Race" to the moment "Ending" is loaded, with a
// report of how it went. The same settings give the same report, the wall time aside.
#include <optional>

#include <nlohmann/json.hpp>

#include "state/ghost_run.h"

namespace qr {

class Engine;

struct RaceRunSettings {
    int level = 1;
    std::optional<int> vehicle;  // "player" is kept as stored when unset
    bool autoplay = false;
    // A friend's ghost to race; the report then says how it went against it.
    std::optional<GhostRun> ghost = std::nullopt;
    // Game seconds after which a race that has not ended is given up.
    double giveUpAfter = 1200;
};

struct RaceRunResult {
    bool ended = false;             // "Ending" was loaded
    nlohmann::ordered_json report;  // in the documented order
};

// Real seconds per frame: the window's usual rate, fixed so that runs repeat exactly.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

RaceRunResult runRace(Engine& engine, const RaceRunSettings& settings);

}  // namespace qr
