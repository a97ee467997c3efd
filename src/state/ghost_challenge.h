#pragma once
// A friend's ghost to race (from a link or `--ghost FILE`), carried by the session to the race
// of its level, and how the last race went, for the results.
#include <optional>

#include "platform/core/engine.h"
#include "state/ghost_run.h"

namespace qr {

struct GhostChallenge {
    std::optional<GhostRun> run;
    bool lastRaceBeatIt = false;  // the player finished faster than the friend's ghost
    // The last race's run, when it set the level's best or beat the friend's ghost: what "Share"
    // hands on.
    std::optional<GhostRun> lastRunToShare;
};

// Hands a ghost to the player's friends: the page's "Share" (a link holding it). The desktop has
// none; there --export-ghost writes the ghost to a file.
class GhostSharing {
public:
    virtual ~GhostSharing() = default;
    virtual void share(const GhostRun& run) = 0;
};

inline GhostChallenge& ghostChallenge(Engine& engine) { return engine.sessionValues().get<GhostChallenge>(); }

}  // namespace qr
