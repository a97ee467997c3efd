/*
 * Samples the player's position and heading at fixed intervals from GO. Each physics step hands
 * the current pose to sampleUpTo(), which blends it with the pose before to fill the samples that
 * fell due in between. finish() ends the sampling and returns a reference to the recorder's own
 * run.
 */
#include "race/ghost_recorder.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "race/race_state.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE(GhostRecorder) {}

GhostPose ghostPoseOf(const SceneObject& bike) {
    const Vec3 f = bike.rotation().rotate(kForward);
    // Radians about the vertical: 0 along +z, positive towards +x.
    return {bike.position(), std::atan2(f.x, f.z)};
}

void GhostRecorder::onFirstRun() {
    run_.poses.reserve(kGhostMaxPoses);  // no growing mid-race
    player_ = scene().findActiveByTag(tags::kPlayer);
}

void GhostRecorder::onPhysicsStep() {
    if (stopped_ || !race || !player_ || !player_->activeInScene()) return;
    const std::optional<double> left = race->countdownLeft(engine().time().gameTime);
    if (!left) return;
    const GameTime& t = engine().time();
    // The bodies stand where the step before this one left them.
    const double poseTime = t.gameTime - t.fixedAccumulator - t.fixedDeltaTime;
    // With 0.5 s to go, an empty accumulator and a 0.02 s step this passes -0.52: no sample is due
    // yet, but the pose is remembered for blending across GO.
    sampleUpTo(poseTime - (t.gameTime + *left), ghostPoseOf(*player_));
}

// Adds the samples due by `time` (seconds from GO), each between the last pose seen and `pose`.
void GhostRecorder::sampleUpTo(double time, const GhostPose& pose) {
    while (run_.poses.size() < kGhostMaxPoses) {
        const double due = static_cast<double>(run_.poses.size()) * kGhostSampleSeconds;
        if (due > time + 1e-9) break;
        if (!haveLast_ || time - lastTime_ <= 1e-9 || due <= lastTime_) {
            run_.poses.push_back(haveLast_ && due <= lastTime_ ? last_ : pose);
            continue;
        }
        const float f = static_cast<float>((due - lastTime_) / (time - lastTime_));
        // Takes the shorter way round: from 3.0 to -3.0 the raw difference is -6.0 and the turn
        // becomes about 0.28, not a near full spin.
        const float turn = std::remainder(pose.heading - last_.heading, 6.2831853f);
        run_.poses.push_back({last_.position + (pose.position - last_.position) * f, last_.heading + turn * f});
    }
    last_ = pose, lastTime_ = time, haveLast_ = true;
}

const GhostRun& GhostRecorder::finish(int level, float seconds, std::string name) {
    stopped_ = true;
    run_.level = level;
    run_.seconds = seconds;
    run_.name = std::move(name);
    return run_;
}

}  // namespace qr
