#pragma once
// The autopilot: the computer drives the player's quad bike (the active racer tagged as the
// player), or hands it back. It starts at the waypoint ahead of the bike.
namespace qr {

class Scene;

// False when there is no such bike.
bool setAutopilot(Scene& scene, bool on);
bool autopilotOn(const Scene& scene);

}  // namespace qr
