#include "platform/core/scene.h"
#include "scenes/scenes.h"

namespace qr {

// The end screen and results table are built here.
void buildEndingScene(Scene& s) { s.create("EndingRoot"); }

}  // namespace qr
