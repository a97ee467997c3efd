#pragma once
// Records the player's run as a ghost: the bike's pose every 0.05 s of game time from GO, taken
// between the physics steps on either side, so a window and a headless race of the same run
// record the same path.
#include "platform/core/component.h"
#include "state/ghost_run.h"

namespace qr {

struct RaceState;

class GhostRecorder : public Component {
    QR_COMPONENT(GhostRecorder)
public:
    const RaceState* race = nullptr;  // scene wiring: the race whose count-down starts the run
    // The run so far; `finish` stops it at the line.
    const GhostRun& run() const { return run_; }
    const GhostRun& finish(int level, float seconds, std::string name);

protected:
    void onFirstRun() override;
    void onPhysicsStep() override;

private:
    void sampleUpTo(double time, const GhostPose& pose);
    GhostRun run_;
    SceneObject* player_ = nullptr;
    double lastTime_ = 0;
    GhostPose last_{};
    bool haveLast_ = false, stopped_ = false;
};

// The bike's pose as a ghost keeps it.
GhostPose ghostPoseOf(const SceneObject& bike);

}  // namespace qr
