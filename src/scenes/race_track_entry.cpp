// Content of one track entry: the start grid with the player's spawn point, the finish line and
// the coins. Everything sits under the entry, so switching it on switches on the whole track.
#include <string>

#include "platform/core/scene.h"
#include "race/spawn_truck.h"
#include "scenes/race_scene.h"

namespace qr {

void fillTrackEntry(Scene& s, SceneObject& entry, const TrackEntryRefs& refs) {
    SceneObject& grid = s.create("PlayerSpawn", &entry);
    grid.add<SpawnTruck>().Truck = refs.playerQuads;
    for (int k = 1; k <= 4; ++k) s.create("OppSpawn" + std::to_string(k), &entry).setLocalPosition({3.0f * k, 0, -4.0f});

    SceneObject& finish = s.create("FinishLine", &entry);
    finish.setTag("Finish");
    finish.setLocalPosition({0, 0, 300});

    for (int c = 0; c < 10; ++c) {
        SceneObject& coin = s.create("Coin" + std::to_string(c), &entry);
        coin.setTag("coin");
        coin.setLocalPosition({0, 0.5f, 20.0f + 25.0f * c});
    }
}

}  // namespace qr
