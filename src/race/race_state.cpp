/*
 * Fills a new race's state and writes results to both that state and the saved keys, so the two
 * agree.
 */
#include "race/race_state.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "state/keys.h"
#include "state/race_entry.h"
#include "state/session_flags.h"

namespace qr {

RaceState startingRaceState(Engine& engine) {
    const RaceEntry& entry = raceEntry(engine);
    const KeyStore& store = engine.store();
    RaceState state;
    // A level given by the race entry wins over the saved one.
    state.level = entry.level.value_or(store.getInt(saved::kLevelNumber));
    state.playerBike = entry.playerBike.value_or(store.getInt(saved::kPlayerQuad));
    return state;
}

void recordPlace(KeyStore& store, RaceState* race, size_t racer, int place) {
    if (racer >= kRacerKeys.size()) return;
    // With no state, just the saved key is written.
    if (race) race->results[racer].place = place;
    store.setInt(kRacerKeys[racer].positionKey, place);
}

void recordTime(KeyStore& store, RaceState* race, size_t racer, float seconds) {
    if (racer >= kRacerKeys.size()) return;
    if (race) race->results[racer].seconds = seconds;
    store.setFloat(kRacerKeys[racer].timeKey, seconds);
}

void payWin(Engine& engine, RaceState& state) {
    // Uses the level raced, since a win raises the saved one. Each paying call adds the coins
    // again, so call it once per race.
    state.movedOn = payRaceWin(engine.store(), sessionFlags(engine), state.level);
}

}  // namespace qr
