#pragma once
// A friend's ghost to race (from a link or `--ghost FILE`), carried by the session to the race
// of its level, and how the last race against it went, for the results.
#include <optional>

#include "platform/core/engine.h"
#include "state/ghost_run.h"

namespace qr {

struct GhostChallenge {
    std::optional<GhostRun> run;
    bool lastRaceBeatIt = false;  // the player finished faster than the friend's ghost
};

inline GhostChallenge& ghostChallenge(Engine& engine) { return engine.sessionValues().get<GhostChallenge>(); }

}  // namespace qr
