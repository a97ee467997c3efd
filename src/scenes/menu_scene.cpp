#include "platform/core/scene.h"
#include "scenes/scenes.h"

namespace qr {

// The main menu, vehicle shop and level list are built here.
void buildMenuScene(Scene& s) { s.create("MenuRoot"); }

}  // namespace qr
