#pragma once
// What the game carries from one scene to the next within a session: the last race's outcome and
// the request to open the menu on the level list. The session's engine owns it, so two games in
// one process never see each other's; a script's `restart` puts it back to these start values.
// Scripts and registered fields call the first two `winlose` and `EndingBool`.
#include "platform/core/engine.h"

namespace qr {

struct SessionFlags {
    int lastRaceOutcome = 0;      // winlose: 1 won, 0 lost
    bool openLevelList = false;   // EndingBool: the next menu opens on the level list
    int lastWinBonus = 0;         // coins the last won race paid besides its score, for the results
    float lastBestSeconds = 0;    // the best time of the level last raced, 0 for none
    bool lastRunNewBest = false;  // the last race set that best
    bool lastWinMovedOn = false;  // the last won race moved "LevelNumber" on to the next level
};

inline SessionFlags& sessionFlags(Engine& engine) { return engine.sessionValues().get<SessionFlags>(); }

}  // namespace qr
