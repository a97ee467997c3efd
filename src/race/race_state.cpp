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
    state.level = entry.level.value_or(store.getInt(saved::kLevelNumber));
    state.playerBike = entry.playerBike.value_or(store.getInt(saved::kPlayerQuad));
    return state;
}

void payWin(Engine& engine, RaceState& state) {
    state.movedOn = payRaceWin(engine.store(), sessionFlags(engine), state.level);
}

}  // namespace qr
