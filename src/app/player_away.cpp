/*
 * Zeroes the engine's held drive inputs, then pauses the current scene's race if it is in play;
 * without a scene or race only the inputs change.
 */
#include "app/player_away.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "race/race_controller.h"

namespace qr {

void playerWentAway(Engine& engine) {
    InputState& in = engine.input();
    in.steer = in.throttle = in.brake = 0;
    in.handbrake = in.nitro = in.backHeld = false;
    Scene* scene = engine.scene();
    RaceController* race = scene ? scene->first<RaceController>(true) : nullptr;
    if (race && race->inPlay()) race->pauseWithPanel();
}

}  // namespace qr
