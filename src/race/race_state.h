#pragma once
// The race's one state: the level and the player's bike come in when the scene is built; the
// first race's hold, the racers' places and times, who decided the race and whether the win
// moved the level on go out. The racers' saved keys are written from it as they change. The
// race controller holds it; the finish line, the checkpoints and the player's bike are handed it
// by the scene builder and ask it, not the controller, whether the race is decided.
#include <array>
#include <cstddef>
#include <optional>

#include "race/race_outcome.h"

namespace qr {

class Engine;
class KeyStore;

// A racer's result as the race stands: its place (0 until it has one) and its finishing time (0
// until it has finished).
struct RacerResult {
    int place = 0;
    float seconds = 0;
};

struct RaceState {
    // In.
    int level = 0;
    int playerBike = 0;  // shop order; out of the shop's range, the race has no player's bike
    // While the first race's instructions hold everything: the clock and the racers.
    bool holdingStart = false;
    // Game time at which the count-down releases the racers; none before it starts.
    std::optional<double> releaseAt;
    // Out.
    std::array<RacerResult, 5> results;  // in racer order: the player, opponents 1 to 4
    RaceOutcome outcome;
    bool movedOn = false;  // a won race moved the saved level on

    bool decided() const { return outcome.decidedBy() != OutcomePath::None; }
    // Game seconds until the racers are released at `gameTime`; negative after, none before the
    // count-down.
    std::optional<double> countdownLeft(double gameTime) const {
        if (!releaseAt) return std::nullopt;
        return *releaseAt - gameTime;
    }
    // The level the save holds after this race.
    int levelAfter() const { return movedOn ? level + 1 : level; }
};

// The race the next race scene runs: what its mode asked for (RaceEntry), else the player's saved
// choice.
RaceState startingRaceState(Engine& engine);

// A racer's place or finishing time: kept in the race's state (when there is one) and written to
// the racer's saved key at once (state/keys.h, kRacerKeys).
void recordPlace(KeyStore& store, RaceState* race, size_t racer, int place);
void recordTime(KeyStore& store, RaceState* race, size_t racer, float seconds);

// A won race, once: pays it and moves the saved level on (race_outcome.h), and says so in `state`.
void payWin(Engine& engine, RaceState& state);

}  // namespace qr
