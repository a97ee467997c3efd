#include "platform/core/scene.h"
#include "scenes/scenes.h"

namespace qr {

void buildRaceScene(Scene& s) { s.create("RaceRoot"); }

}  // namespace qr
