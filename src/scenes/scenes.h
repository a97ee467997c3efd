#pragma once
// The game's three scenes, by name: "Menu", "Race", "Ending".

namespace qr {

class Engine;
class Scene;

void buildMenuScene(Scene& s);
void buildRaceScene(Scene& s);
void buildEndingScene(Scene& s);

// Registers the three builders with the engine.
void registerScenes(Engine& engine);

}  // namespace qr
