/*
 * Chooses one recorded run at the start, checks that it belongs on this track, and then poses a
 * bike along it frame by frame. The choice is made once, in onFirstRun, and kept in ghost_; while
 * that is empty the bike is hidden and later frames do nothing. The ride has no clock of its own:
 * rideTime turns the race's count-down into seconds from GO, and both onFrame and pose look up the
 * run at that time.
 */
#include "race/ghost_rider.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "platform/render/bike_look.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/race_state.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"
#include "state/level_catalogue.h"
#include "state/race_time_text.h"

namespace qr {

QR_DESCRIBE(GhostRider) {
    c.field("bike", &GhostRider::bike)
        .field("caption", &GhostRider::caption)
        .field("fromFriend", &GhostRider::fromFriend);
}

// A level without a catalogue row shows no ghost.
bool showsOwnGhost(int level) {
    const LevelRow* row = levelRow(level);
    return row && (row->kind == RaceKind::TimeTrial || row->kind == RaceKind::Classic);
}

// Tests against a box, not the distance from the path: with waypoints from x = 0 to 200, a pose at
// x = -60 still fits and one at 261 does not. No waypoints means no bounds, so the run is refused;
// a run without poses passes.
bool GhostRider::fitsTrack(const GhostRun& run, const WaypointContainer& waypoints) {
    if (waypoints.count() == 0) return false;
    Vec3 low, high;
    waypoints.bounds(low, high);
    return std::all_of(run.poses.begin(), run.poses.end(), [&](const GhostPose& g) {
        const Vec3 p = g.position;
        return p.x >= low.x - kTrackMargin && p.x <= high.x + kTrackMargin && p.z >= low.z - kTrackMargin &&
               p.z <= high.z + kTrackMargin && p.y >= low.y - kTrackMargin && p.y <= high.y + kTrackMargin;
    });
}

std::optional<GhostRun> GhostRider::chooseGhost() {
    const int level = race ? race->level : 0;
    GhostChallenge& challenge = ghostChallenge(engine());
    // Cleared before any return, so an earlier race's result does not carry into this one.
    challenge.lastRaceBeatIt = false;
    // A friend's run for this level wins over the player's own and is taken even when ghosts are
    // switched off.
    if (challenge.run && challenge.run->level == level) {
        fromFriend = true;
        return challenge.run;
    }
    KeyStore& store = engine().store();
    if (store.getInt(saved::kGhostsOff) != 0 || !showsOwnGhost(level) || !store.has(bestGhostKey(level)))
        return std::nullopt;
    std::string why;
    std::optional<GhostRun> own = ghostFromText(store.getString(bestGhostKey(level)), why);
    // The level inside the text must match too, not just the key it was saved under.
    if (!own || own->level != level) {
        engine().log().error("The ghost saved for level " + std::to_string(level) +
                             " cannot be raced: " + (own ? std::string("it is another level's") : why) + ".");
        return std::nullopt;
    }
    return own;
}

void GhostRider::onFirstRun() {
    ghost_ = chooseGhost();
    const WaypointContainer* waypoints = scene().first<WaypointContainer>(true);
    if (ghost_ && (!waypoints || !fitsTrack(*ghost_, *waypoints))) {
        engine().log().error("The ghost of level " + std::to_string(ghost_->level) +
                             " leaves the track; the race goes on without it.");
        ghost_.reset();
    }
    if (ghost_ && bike) {
        // The look of the bike the player rides, see-through.
        if (const SceneObject* player = scene().findActiveByTag(tags::kPlayer))
            if (const BikeLook* look = player->find<BikeLook>())
                if (BikeLook* mine = bike->find<BikeLook>()) mine->wheelRadius = look->wheelRadius;
    }
    if (caption) {
        caption->text.clear();
        if (ghost_) {
            const std::string who = fromFriend ? (ghost_->name.empty() ? std::string("Friend") : ghost_->name) : "Best";
            caption->text = "Ghost: " + who + "  " + raceTimeText(ghost_->seconds);
        }
        caption->object().setActive(ghost_.has_value());
    }
    show(ghost_.has_value());
    // Poses the bike at once, so it does not stand at its scene position until the next frame.
    onFrame();
}

// With 3 s of count-down left this gives -3.
std::optional<double> GhostRider::rideTime() const {
    if (!race) return std::nullopt;
    const std::optional<double> left = race->countdownLeft(engine().time().gameTime);
    if (!left) return std::nullopt;
    return -*left;
}

std::optional<GhostPose> GhostRider::pose() const {
    if (!ghost_ || !bike || !bike->activeSelf()) return std::nullopt;
    return ghost_->poseAt(rideTime().value_or(0.0));
}

void GhostRider::show(bool on) {
    if (bike && bike->activeSelf() != on) bike->setActive(on);
}

void GhostRider::onFrame() {
    if (!ghost_ || !bike) return;
    const double t = rideTime().value_or(0.0);
    // Gone a moment after it crossed the line.
    constexpr double kLingerSeconds = 1.0;
    // A run of 90 s leaves once t passes 91; from then on pose() gives none, as the bike is
    // inactive.
    if (t > ghost_->duration() + kLingerSeconds) return show(false);
    const GhostPose p = ghost_->poseAt(t);
    bike->setPosition(p.position);
    // The heading is kept in radians and angleAxis takes degrees, hence the division.
    bike->setRotation(Quat::angleAxis(p.heading / kDegToRad, kUp));
}

}  // namespace qr
