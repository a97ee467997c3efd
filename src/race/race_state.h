#pragma once
// The race's one state: the level and the player's bike come in when the scene is built; the
// first race's hold, who decided the race and whether the win moved the level on go out. The
// race controller holds it; the finish line, the checkpoints and the player's bike are handed it
// by the scene builder and ask it, not the controller, whether the race is decided.
#include "race/race_outcome.h"

namespace qr {

class Engine;

struct RaceState {
    // In.
    int level = 0;
    int playerBike = 0;  // shop order; out of the shop's range, the race has no player's bike
    // While the first race's instructions hold everything: the clock and the racers.
    bool holdingStart = false;
    // Out.
    RaceOutcome outcome;
    bool movedOn = false;  // a won race moved the saved level on

    bool decided() const { return outcome.decidedBy() != OutcomePath::None; }
    // The level the save holds after this race.
    int levelAfter() const { return movedOn ? level + 1 : level; }
};

// The race the next race scene runs: what its mode asked for (RaceEntry), else the player's saved
// choice.
RaceState startingRaceState(Engine& engine);

// A won race, once: pays it and moves the saved level on (race_outcome.h), and says so in `state`.
void payWin(Engine& engine, RaceState& state);

}  // namespace qr
