/*
 * Ties each scene name to the builder function the engine is given for it.
 */
#include "scenes/scenes.h"

#include "platform/core/engine.h"

namespace qr {

void registerScenes(Engine& engine) {
    engine.registerScene("Menu", buildMenuScene);
    engine.registerScene("Race", buildRaceScene);
    engine.registerScene("Ending", buildEndingScene);
}

}  // namespace qr
