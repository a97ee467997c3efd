/*
 * Turns the state of the race into the screen's words, dots and gauges, a frame at a time. The
 * race supplies the count-down, the standings' trackers supply places, lap progress and the
 * player's bike (racer 0), and the ghost its pose. The values last shown are kept here, so that
 * the count-down, place and speed texts are rewritten only when they change.
 */
#include "race/race_readouts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/ghost_rider.h"
#include "race/live_standings.h"
#include "race/race_controller.h"
#include "race/race_standings.h"
#include "race/waypoint_tracker.h"
#include "state/level_catalogue.h"

namespace qr {

QR_DESCRIBE(RaceReadouts) {
    c.field("race", &RaceReadouts::race)
        .field("standings", &RaceReadouts::standings)
        .field("countdownText", &RaceReadouts::countdownText)
        .field("beep", &RaceReadouts::beep)
        .field("go", &RaceReadouts::go)
        .field("place", &RaceReadouts::place)
        .field("wrongWay", &RaceReadouts::wrongWay)
        .field("speed", &RaceReadouts::speed)
        .field("nitroGauge", &RaceReadouts::nitroGauge)
        .field("clockLimit", &RaceReadouts::clockLimit);
}

namespace {

void setActive(SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Writes a short text without allocating once the label holds one.
void setText(Label* label, const char* text) {
    if (label && label->text != text) label->text.assign(text);
}

// Returns the position just after the last digit; no terminating zero is written, so callers must
// use the returned end.
char* putInt(char* at, char* end, int n) { return std::to_chars(at, end, n).ptr; }

float horizontalLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// The bounds are strict: a count-down from 3.8 reads "Get ready" for 0.8 seconds and turns to "3"
// at exactly 3.0. Zero and below read "GO!".
const char* RaceReadouts::countdownWord(double left) {
    if (left > 3) return "Get ready";
    if (left > 2) return "3";
    if (left > 1) return "2";
    if (left > 0) return "1";
    return "GO!";
}

float RaceReadouts::lapShare(int current, int count, float share) {
    if (count <= 0) return 0;
    // Waypoint k lies about (k + 1) / count of the way round; the last one is at the line.
    float f = (static_cast<float>(current) + std::clamp(share, 0.0f, 1.0f)) / static_cast<float>(count);
    // Wraps a full lap back to the start: waypoint 9 of 10 with share 1 gives 10/10, which becomes
    // 0, while waypoint 0 with share 0.5 gives 0.05. Callers that want a dot at the far end must
    // set 1 themselves.
    return f - std::floor(f);
}

void RaceReadouts::onFirstRun() {
    const bool countingUp = race && !race->countsDown;
    setActive(clockLimit ? &clockLimit->object() : nullptr, countingUp);
    if (clockLimit && countingUp) {
        const std::string limit = RaceController::formatClock(kCountUpLimitSeconds) + " max";
        clockLimit->text = limit;
    }
}

void RaceReadouts::onFrame() {
    showCountdown();
    showPlaces();
    showGhost();
    showPlayerBike();
}

// The ghost's dot goes where its pose lies along the waypoints, at the line once it has finished.
void RaceReadouts::showGhost() {
    if (!ghostDot || !lapBar) return;
    const std::optional<GhostPose> pose = ghost ? ghost->pose() : std::nullopt;
    const WaypointTracker* tracker = standings ? standings->racers[0].tracker : nullptr;
    const WaypointContainer* w = tracker ? tracker->waypointsContainer : nullptr;
    const bool shown = pose && w && w->count() > 0;
    setActive(&ghostDot->object(), shown);
    if (!shown) return;
    float f = 1.0f;
    // A pose implies a ghost, so the pointer is good here. A finished ride skips lapShare and
    // keeps 1, since a full lap would wrap to the bar's left end.
    if (ghost->rideTime().value_or(0.0) < ghost->ghost()->duration()) {
        const int current = std::max(0, w->nextFrom(pose->position));
        const float leg = horizontalLength(w->position(current) - w->position(w->wrap(current - 1)));
        // Progress is measured by straight distance to the waypoint: 10 metres left of a 40 metre
        // leg is 0.75. Further away than the leg is long gives a negative share, which lapShare
        // clamps to 0.
        const float share = leg > 0 ? 1.0f - horizontalLength(w->position(current) - pose->position) / leg : 0.0f;
        f = lapShare(current, w->count(), share);
    }
    // The bar's x is its middle, so half the width is taken off first: a bar at 100, 200 wide,
    // puts a quarter lap at 50.
    ghostDot->x = lapBar->x - lapBar->w * 0.5f + f * lapBar->w;
}

void RaceReadouts::showCountdown() {
    if (!race || !countdownText) return;
    const std::optional<double> left = race->countdownLeft();
    if (!left) return;
    const char* word = countdownWord(*left);
    // Compares pointers, not text, which works because the words are countdownWord's own literals.
    // Each change therefore sounds once, and "GO!" isn't replayed on later frames.
    if (word == lastWord_) return;
    const bool first = lastWord_ == nullptr;
    lastWord_ = word;
    setText(countdownText, word);
    // Only the opening word is silent. If the first frame seen already has 3 seconds or less left,
    // its word still gets its sound.
    if (first && *left > 3) return;  // "Get ready" is silent
    AudioSource* sound = std::strcmp(word, "GO!") == 0 ? go : beep;
    if (sound) sound->play();
}

void RaceReadouts::showPlaces() {
    if (!standings) return;
    const RaceField field = fieldOf(standings->trackers(), activeFinishLine(scene()));
    const RacePlaces places = rankRacers(field);
    const int n = fieldSize(field);
    // The stored values start at -1, which no place or field size can equal, so the first pass
    // writes the label.
    if (place && (places[0] != shownPlace_ || n != shownField_)) {
        shownPlace_ = places[0], shownField_ = n;
        char buf[16];
        // Stopping one short of the buffer's end leaves room for the slash.
        char* end = putInt(buf, buf + sizeof buf - 1, places[0]);
        *end++ = '/';
        end = putInt(end, buf + sizeof buf - 1, n);
        place->text.assign(buf, end);
    }
    if (!lapBar) return;
    const std::array<const WaypointTracker*, 5> trackers = standings->trackers();
    for (size_t k = 0; k < lapDots.size(); ++k) {
        UiRect* dot = lapDots[k];
        if (!dot) continue;
        setActive(&dot->object(), field[k].takingPart);
        const WaypointTracker* t = trackers[k];
        // Taking part implies a tracker, as fieldOf skips null ones, so the order of these tests
        // matters. Without waypoints the dot stays where it was.
        if (!field[k].takingPart || !t->waypointsContainer || t->waypointsContainer->count() == 0) continue;
        const WaypointContainer& w = *t->waypointsContainer;
        const int current = w.wrap(t->currentWaypoint);
        const float leg = horizontalLength(w.position(current) - w.position(w.wrap(current - 1)));
        const float share = leg > 0 ? 1.0f - field[k].toNextWaypoint / leg : 0.0f;
        // A finisher sits at the line.
        const float f = field[k].finishPlace > 0 ? 1.0f : lapShare(current, w.count(), share);
        dot->x = lapBar->x - lapBar->w * 0.5f + f * lapBar->w;
    }
}

void RaceReadouts::showPlayerBike() {
    const WaypointTracker* tracker = standings ? standings->racers[0].tracker : nullptr;
    const VehicleController* bike = tracker ? tracker->vehicle : nullptr;
    if (!bike) return;
    const float mps = bike->speed();
    // Reversing shows a positive speed too: -5 m/s reads 18 km/h.
    const int kmh = static_cast<int>(std::lround(std::fabs(mps) * 3.6f));
    if (speed && kmh != shownSpeed_) {
        shownSpeed_ = kmh;
        char buf[16];
        // The digits may fill at most 8 of the 16 characters, which leaves room for the five of
        // the unit.
        char* end = putInt(buf, buf + 8, kmh);
        std::memcpy(end, " km/h", 5);
        speed->text.assign(buf, end + 5);
    }
    if (nitroGauge) {
        const NitroTank& tank = bike->nitro();
        nitroGauge->fillAmount = tank.capacity > 0 ? tank.reserve / tank.capacity : 0.0f;
    }

    // Moving against the way to the next waypoint, for long enough to be no wobble.
    bool against = false;
    const WaypointContainer* w = tracker->waypointsContainer;
    if (w && w->count() > 0 && std::fabs(mps) > kWrongWayMinSpeed && bike->canBeControlled) {
        // Turns the facing into the direction of travel, so that reversing towards the waypoint
        // doesn't count as the wrong way.
        const Vec3 heading = tracker->object().forward() * (mps < 0 ? -1.0f : 1.0f);
        const Vec3 ahead = w->position(w->wrap(tracker->currentWaypoint)) - tracker->object().position();
        const float length = horizontalLength(ahead) * horizontalLength(heading);
        // This is the cosine of the angle between travel and waypoint on the ground; below -0.2
        // means more than about 101 degrees off. A zero length would divide by zero and counts as
        // not against.
        against = length > 0 && (heading.x * ahead.x + heading.z * ahead.z) / length < -0.2f;
    }
    // One frame that isn't against the track restarts the count, so the warning needs an unbroken
    // second and goes out at once.
    wrongFor_ = against ? wrongFor_ + engine().time().deltaTime : 0.0f;
    setActive(wrongWay, wrongFor_ >= kWrongWaySeconds);
}

}  // namespace qr
