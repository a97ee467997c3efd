#pragma once
// The ghost bike: a see-through bike that rides a recorded run from GO with the racers. It has
// no body, collider or tag, so it touches nothing and no standings count it. It rides a
// friend's ghost brought for this level, else the player's own best when ghosts are on and the
// race kind shows them; a ghost that leaves the track's bounds is refused with one line.
#include <optional>

#include "platform/core/component.h"
#include "state/ghost_run.h"

namespace qr {

class Label;
struct RaceState;
class WaypointContainer;

class GhostRider : public Component {
    QR_COMPONENT(GhostRider)
public:
    const RaceState* race = nullptr;  // scene wiring: the race, its level and count-down
    SceneObject* bike = nullptr;      // carries the see-through look
    Label* caption = nullptr;         // who it is and its time, under the lap bar
    bool fromFriend = false;          // a friend's ghost rather than the player's own best

    const std::optional<GhostRun>& ghost() const { return ghost_; }
    // Seconds from GO, negative before it; none before the count-down.
    std::optional<double> rideTime() const;
    // Where the ghost is now; none while it does not ride.
    std::optional<GhostPose> pose() const;
    // How far out of the track's waypoints a ghost may stray, in metres.
    static constexpr float kTrackMargin = 60.0f;
    // Whether every pose of `run` lies within the waypoints' bounds (widened by the margin).
    static bool fitsTrack(const GhostRun& run, const WaypointContainer& waypoints);

protected:
    void onFirstRun() override;
    void onFrame() override;

private:
    std::optional<GhostRun> chooseGhost();
    void show(bool on);
    std::optional<GhostRun> ghost_;
};

// True when the level's kind shows the player's own ghost while ghosts are on.
bool showsOwnGhost(int level);

}  // namespace qr
