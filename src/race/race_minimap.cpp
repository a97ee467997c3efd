/*
 * Keeps a panel of dots in step with the race: one fixed world-to-panel frame is fitted to the
 * waypoints on the first run, the road dots are laid through it once, and later frames move just
 * the racer and ghost dots. The shown_ flag, settled on that first run, switches the rest off when
 * the map can't be drawn.
 */
#include "race/race_minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/ghost_rider.h"
#include "race/live_standings.h"
#include "race/waypoint_tracker.h"

namespace qr {

QR_DESCRIBE(RaceMinimap) {
    c.field("map", &RaceMinimap::map).field("standings", &RaceMinimap::standings).field("ghost", &RaceMinimap::ghost);
}

namespace {
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

RaceMinimap::Frame RaceMinimap::frameFor(const WaypointContainer& waypoints, float w, float h) {
    Frame f;
    if (waypoints.count() == 0) return f;
    Vec3 low, high;
    waypoints.bounds(low, high);
    f.centre = {(low.x + high.x) * 0.5f, 0, (low.z + high.z) * 0.5f};
    // The one metre floor keeps a straight or single-point track from dividing by zero. The
    // smaller ratio wins so both axes fit: a 200 by 120 panel over 900 by 400 metres compares
    // 180/900 = 0.2 with 100/400 = 0.25 and takes 0.2. A panel smaller than its insets gets scale
    // 0.
    const float spanX = std::max(high.x - low.x, 1.0f), spanZ = std::max(high.z - low.z, 1.0f);
    f.scale = std::max(0.0f, std::min((w - 2 * kInset) / spanX, (h - 2 * kInset) / spanZ));
    return f;
}

std::vector<Vec3> RaceMinimap::alongLoop(const WaypointContainer& waypoints, size_t count) {
    std::vector<Vec3> out;
    const int n = waypoints.count();
    if (n == 0 || count == 0) return out;
    float loop = 0;
    for (int i = 0; i < n; ++i) loop += flatDistance(waypoints.position(i), waypoints.position(waypoints.wrap(i + 1)));
    // Divides by count, not count - 1, because the loop closes: four dots on 400 metres fall at 0,
    // 100, 200 and 300, not twice on the start.
    const float step = loop / static_cast<float>(count);
    int leg = 0;
    float legStart = 0;
    for (size_t k = 0; k < count; ++k) {
        const float at = step * static_cast<float>(k);
        Vec3 a = waypoints.position(leg), b = waypoints.position(waypoints.wrap(leg + 1));
        // The leg carries over from dot to dot, as the distance only grows. The bound keeps
        // rounding from stepping past the closing leg.
        while (legStart + flatDistance(a, b) < at && leg < n - 1) {
            legStart += flatDistance(a, b);
            ++leg;
            a = waypoints.position(leg), b = waypoints.position(waypoints.wrap(leg + 1));
        }
        const float len = flatDistance(a, b);
        const float t = len > 0 ? std::clamp((at - legStart) / len, 0.0f, 1.0f) : 0.0f;
        out.push_back(a + (b - a) * t);
    }
    return out;
}

void RaceMinimap::onFirstRun() {
    const WaypointContainer* waypoints = scene().first<WaypointContainer>(true);
    shown_ = map && waypoints && waypoints->count() > 1 && engine().qualityLevel() >= kLowestQuality;
    if (map) map->object().setActive(shown_);
    if (!shown_) return;
    frame_ = frameFor(*waypoints, map->w, map->h);
    const std::vector<Vec3> road = alongLoop(*waypoints, roadDots.size());
    for (size_t i = 0; i < roadDots.size() && i < road.size(); ++i) place(roadDots[i], true, road[i]);
    // Places the racer and ghost dots at once instead of leaving them unplaced until the next
    // frame.
    onFrame();
}

void RaceMinimap::place(UiRect* dot, bool shown, Vec3 world) {
    if (!dot) return;
    if (dot->object().activeSelf() != shown) dot->object().setActive(shown);
    if (!shown) return;
    dot->x = frame_.mapX(world);
    dot->y = frame_.mapY(world);
}

void RaceMinimap::onFrame() {
    if (!shown_) return;
    for (size_t k = 0; k < racerDots.size(); ++k) {
        const WaypointTracker* t = standings ? standings->racers[k].tracker : nullptr;
        const bool racing = t && t->object().activeInScene();
        place(racerDots[k], racing, racing ? t->object().position() : Vec3{});
    }
    const std::optional<GhostPose> pose = ghost ? ghost->pose() : std::nullopt;
    place(ghostDot, pose.has_value(), pose ? pose->position : Vec3{});
}

}  // namespace qr
