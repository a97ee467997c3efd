/*
 * Turns a layout's corner or control points into a closed centre line and places everything on a
 * lap by its distance along that line. The family picks one of two curve builders; the TrackPath
 * constructor then resamples the curve into evenly spaced points, each with a direction and a
 * right-hand side. Queries such as at and clearance read only those points, so the path does not
 * change once built. planTrack builds its own path and derives from it the poses, waypoints,
 * coins, barriers, scenery and ground extents, with distance 0 as the finish line.
 */
#include "scenes/tracks/track_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qr {

namespace {

// A target rather than the exact spacing: the sample count is rounded so that the samples divide
// the lap evenly. A 1001 m lap gets 501 samples, about 1.998 m apart.
constexpr float kSampleSpacing = 2.0f;

Vec3 flat(Point2 p) { return {p.x, 0, p.z}; }
// Seen from above with z ahead, x is to the right: direction (0, 0, 1) gives (1, 0, 0).
Vec3 rightOf(Vec3 d) { return Vec3{d.z, 0, -d.x}.normalized(); }

// City blocks: straight streets with corners rounded to a circle of the layout's radius.
std::vector<Vec3> filletPolygon(const TrackLayout& l) {
    const auto& p = l.points;
    const size_t n = p.size();
    std::vector<Vec3> out;
    // The lap begins halfway along the first edge, so the finish line lies on a straight and not
    // in a rounded corner. The loop below then visits corner 1 first and corner 0 last.
    out.push_back((flat(p[0]) + flat(p[1])) * 0.5f);
    for (size_t k = 1; k <= n; ++k) {
        Vec3 prev = flat(p[(k - 1) % n]), corner = flat(p[k % n]), next = flat(p[(k + 1) % n]);
        Vec3 a = (corner - prev).normalized(), b = (next - corner).normalized();
        float turn = std::acos(std::clamp(dot(a, b), -1.0f, 1.0f));
        if (turn < 1e-3f) {
            out.push_back(corner);
            continue;
        }
        // Distance from the corner back to where the arc touches the edge. A 90 degree turn with
        // radius 20 starts its arc 20 m before the corner and ends it 20 m after. Each edge must
        // be long enough for the arcs at both its ends, or the line would double back.
        float t = l.cornerRadius * std::tan(turn * 0.5f);
        Vec3 start = corner - a * t;
        float side = dot(b, rightOf(a)) > 0 ? 1.0f : -1.0f;
        Vec3 centre = start + rightOf(a) * (side * l.cornerRadius);
        Vec3 radial = start - centre;
        // About one step per metre of arc, and never fewer than four: the same 90 degree corner of
        // radius 20 is 31.4 m long and gets 31 steps.
        int steps = std::max(4, static_cast<int>(turn * l.cornerRadius / 1.0f));
        for (int s = 0; s <= steps; ++s)
            out.push_back(centre + rotateAbout(radial, kUp, side * turn / kDegToRad * float(s) / float(steps)));
    }
    // Repeating the first point makes the closing stretch count towards the lap length.
    out.push_back(out.front());
    return out;
}

// Country roads: a centripetal Catmull-Rom curve through the control points.
std::vector<Vec3> smoothLoop(const TrackLayout& l) {
    const auto& p = l.points;
    const size_t n = p.size();
    std::vector<Vec3> out;
    // The square root of the distance is what makes the curve centripetal. The lower bound keeps
    // the knots apart, so coinciding control points cannot cause a division by zero below.
    auto knot = [](Vec3 a, Vec3 b) { return std::sqrt(std::max(distance(a, b), 1e-3f)); };
    for (size_t i = 0; i < n; ++i) {
        Vec3 p0 = flat(p[(i + n - 1) % n]), p1 = flat(p[i]), p2 = flat(p[(i + 1) % n]), p3 = flat(p[(i + 2) % n]);
        float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        const int steps = 40;
        // The end of the span is left out because the next span adds it as its own first sample.
        for (int s = 0; s < steps; ++s) {
            float t = t1 + (t2 - t1) * float(s) / float(steps);
            Vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
            Vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
            Vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
            Vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
            Vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
            out.push_back(b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1)));
        }
    }
    out.push_back(out.front());
    return out;
}

// Deterministic variation for scenery, from an index.
float hash01(uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return float(i & 0xffffff) / float(0xffffff);
}

}  // namespace

TrackPath::TrackPath(const TrackLayout& layout, Direction direction) {
    std::vector<Vec3> line = layout.family == TrackFamily::Modern ? filletPolygon(layout) : smoothLoop(layout);
    // The line starts and ends at the same point, so reversing it leaves the finish line in place.
    // Right-hand sides are computed afterwards and are therefore the driver's own right in both
    // directions.
    if (direction == Direction::Backward) std::reverse(line.begin(), line.end());
    std::vector<float> along(line.size(), 0);
    for (size_t i = 1; i < line.size(); ++i) along[i] = along[i - 1] + distance(line[i - 1], line[i]);
    length_ = along.back();
    const int n = std::max(8, static_cast<int>(std::lround(length_ / kSampleSpacing)));
    const float ds = length_ / float(n);
    points_.reserve(static_cast<size_t>(n));
    // Sample distances only grow, so the segment index moves forward and one pass over the line is
    // enough.
    size_t seg = 0;
    for (int k = 0; k < n; ++k) {
        float s = float(k) * ds;
        while (seg + 2 < line.size() && along[seg + 1] < s) ++seg;
        // Two equal points in a row give a segment of no length; the minimum avoids dividing by
        // zero.
        float span = std::max(along[seg + 1] - along[seg], 1e-6f);
        points_.push_back({lerp(line[seg], line[seg + 1], (s - along[seg]) / span), {}, {}, s});
    }
    // The last sample is not a copy of the first, so neighbours are found by wrapping the index.
    // Taking the direction from both neighbours smooths it across joints.
    for (size_t k = 0; k < points_.size(); ++k) {
        Vec3 next = points_[(k + 1) % points_.size()].position;
        Vec3 prev = points_[(k + points_.size() - 1) % points_.size()].position;
        points_[k].direction = (next - prev).normalized();
        points_[k].right = rightOf(points_[k].direction);
    }
    // The step from the last point back to the first is not needed: clearance walks the indices
    // upwards and never skips across that joint.
    for (size_t k = 1; k < points_.size(); ++k) {
        Vec3 a = points_[k - 1].position, b = points_[k].position;
        maxStep_ = std::max(maxStep_, std::hypot(b.x - a.x, b.z - a.z));
    }
}

PathPoint TrackPath::at(float s) const {
    // Any distance is accepted and wrapped onto the lap: on a 1000 m lap, 1070 becomes 70 and -30
    // becomes 970.
    s = std::fmod(s, length_);
    if (s < 0) s += length_;
    const float ds = length_ / float(points_.size());
    // Rounding can bring s / ds up to the point count, hence the limit to the last index.
    size_t i = std::min(points_.size() - 1, static_cast<size_t>(s / ds));
    const PathPoint& a = points_[i];
    const PathPoint& b = points_[(i + 1) % points_.size()];
    float f = (s - a.distance) / ds;
    Vec3 dir = lerp(a.direction, b.direction, f).normalized();
    return {lerp(a.position, b.position, f), dir, rightOf(dir), s};
}

// In degrees: 0 faces along z and 90 along x.
float TrackPath::yawAt(float s) const {
    Vec3 d = at(s).direction;
    return std::atan2(d.x, d.z) / kDegToRad;
}

// Horizontal distance from p to the nearest sample of the centre line, not to the road's edge;
// height is ignored.
float TrackPath::clearance(Vec3 p) const {
    // Neighbouring points lie at most maxStep_ apart, so the points just after one that is
    // farther than the nearest so far cannot be nearer: they are skipped, with a margin that
    // covers rounding, and the minimum is the one a look at every point finds. A first look at
    // every 32nd point finds a near one early, so that most points can be skipped.
    constexpr float kMargin = 0.01f, kStepSlack = 1.01f;
    constexpr size_t kFirstLookStride = 32;
    const size_t n = points_.size();
    auto squared = [&](size_t i) {
        const Vec3 q = points_[i].position;
        float dx = q.x - p.x, dz = q.z - p.z;
        return dx * dx + dz * dz;
    };
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; i += kFirstLookStride) best = std::min(best, squared(i));
    float bestRoot = std::sqrt(best);
    for (size_t i = 0; i < n;) {
        float d2 = squared(i);
        if (d2 < best) best = d2, bestRoot = std::sqrt(d2);
        float lead = std::sqrt(d2) - bestRoot - kMargin;
        // With steps of 2 m, a nearest distance of 10 and a point 50 away, the lead of 39.99
        // allows 19 points to be skipped. They are at most 38 m closer, so still farther than 10.
        float skip = maxStep_ > 0 && lead > 0 ? std::min(lead / (maxStep_ * kStepSlack), float(n)) : 0.0f;
        i += 1 + static_cast<size_t>(skip);
    }
    return std::sqrt(best);
}

// Radius is arc length over angle turned: 20 m of road turning 0.5 rad gives 40 m. A longer window
// averages short, tight bends away. Without any measurable bend the result is the largest float.
float TrackPath::minimumRadius(float window) const {
    const float ds = length_ / float(points_.size());
    const size_t h = std::max<size_t>(1, static_cast<size_t>(window * 0.5f / ds));
    const size_t n = points_.size();
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        Vec3 a = points_[(i + n - h) % n].direction, b = points_[(i + h) % n].direction;
        float angle = std::acos(std::clamp(dot(a, b), -1.0f, 1.0f));
        if (angle > 1e-4f) best = std::min(best, float(2 * h) * ds / angle);
    }
    return best;
}

TrackPlan planTrack(const TrackLayout& layout, Direction direction) {
    using F = RaceFurniture;
    const TrackPath path(layout, direction);
    const TrackStyle& style = trackStyle(layout.family);
    const float L = path.length();
    const float halfRoad = layout.roadWidth * 0.5f;
    TrackPlan plan;
    plan.length = L;
    auto pose = [&](float s, float lateral) {
        PathPoint p = path.at(s);
        return Pose{p.position + p.right * lateral, path.yawAt(s)};
    };

    plan.finish = pose(0, 0);
    plan.finishHalfWidth = halfRoad + style.barrierThickness;
    plan.playerGrid = pose(F::kPlayerGrid, 0);
    for (int k = 0; k < 4; ++k) {
        // Rows of two ahead of the player: opponents 0 and 1 stand at 24 m, left and right, 2 and
        // 3 at 34 m.
        float s = F::kPlayerGrid + F::kGridRowGap * float(1 + k / 2);
        plan.opponentGrid.push_back(pose(s, (k % 2 ? 1.0f : -1.0f) * F::kGridLane));
    }

    // Long legs on the straights, short ones through the bends so that a driver aiming from one
    // waypoint to the next stays on the road; every leg stays above the trackers' pass radius.
    auto turn = [&](float from, float to) {
        return std::acos(std::clamp(dot(path.at(from).direction, path.at(to).direction), -1.0f, 1.0f)) / kDegToRad;
    };
    // The leg from the last waypoint back to the first must also keep the bend spacing. On a 1000
    // m lap the first comes round again at 1050, so none may lie beyond 1005.
    const float lastStart = F::kFirstWaypoint + L - F::kBendWaypointSpacing;
    for (float s = F::kFirstWaypoint; s <= lastStart;) {
        plan.waypoints.push_back(path.at(s).position);
        float gap = turn(s, s + F::kStraightWaypointSpacing) > F::kBendDegrees ? F::kBendWaypointSpacing
                                                                               : F::kStraightWaypointSpacing;
        s += gap;
    }

    for (float f : F::kCheckpointFractions) plan.checkpoints.push_back(pose(L * f, 0));

    int group = 0;
    // An 800 m lap gets groups at 300, 450 and 600 m, on the left, middle and right; one at 750
    // would end too close to the finish. Laps of 381 m or less get no coins.
    for (float s = 2 * F::kCoinGroupSpacing; s + F::kCoinGap * F::kCoinsPerGroup < L - 60; s += F::kCoinGroupSpacing) {
        float lateral = F::kCoinLateral * float(group % 3 - 1);
        for (int c = 0; c < F::kCoinsPerGroup; ++c) {
            Pose p = pose(s + F::kCoinGap * float(c), lateral);
            plan.coins.push_back(p.position + kUp * 1.0f);
        }
        ++group;
    }

    // Walls or fences on both sides: boxes from one offset point to the next, overlapping at the
    // joints so that nothing slips through on the outside of a bend.
    const auto& pts = path.points();
    const size_t stride = 4;
    const float offset = halfRoad + style.kerbWidth + style.barrierThickness * 0.5f;
    // All boxes of the left side come first, then equally many for the right; buildSurfaces relies
    // on this when it halves the list.
    for (float side : {-1.0f, 1.0f}) {
        for (size_t i = 0; i < pts.size(); i += stride) {
            const PathPoint& a = pts[i];
            // If the point count is no multiple of the stride, the last box runs past the start
            // and overlaps the first, which leaves no gap.
            const PathPoint& b = pts[(i + stride) % pts.size()];
            Vec3 qa = a.position + a.right * (side * offset), qb = b.position + b.right * (side * offset);
            Vec3 along = qb - qa;
            float len = along.length();
            plan.barriers.push_back({(qa + qb) * 0.5f + kUp * (style.barrierHeight * 0.5f),
                                     {style.barrierThickness * 0.5f, style.barrierHeight * 0.5f,
                                      len * 0.5f + style.barrierThickness * 0.5f},
                                     std::atan2(along.x, along.z) / kDegToRad});
        }
    }

    // Scenery beyond the barriers, kept clear of every part of the road.
    const float wallOut = offset + style.barrierThickness * 0.5f;
    uint32_t seed = 1;
    for (float side : {-1.0f, 1.0f}) {
        for (float s = 0; s < L; s += style.propSpacing) {
            PathPoint p = path.at(s);
            // Three numbers are drawn even for a spot that is then dropped, so the scenery further
            // on does not depend on which spots were kept.
            float r = hash01(seed++), r2 = hash01(seed++), r3 = hash01(seed++);
            Vec3 half = layout.family == TrackFamily::Modern ? Vec3{7 + 6 * r, 6 + 22 * r2, 7 + 6 * r3}
                                                             : Vec3{0.35f, 2.0f + 1.5f * r2, 0.35f};
            // Slightly more than half the diagonal of a square around the prop, so it covers the
            // prop at any yaw.
            float footprint = std::max(half.x, half.z) * 1.42f;
            float out = wallOut + 3 + footprint + 6 * r3;
            Vec3 c = p.position + p.right * (side * out);
            // Its own stretch of road is already far enough away on a straight; this drops props
            // that come too near another stretch or the inside of a bend.
            if (path.clearance(c) < wallOut + 2 + footprint) continue;
            plan.props.push_back({c + kUp * half.y, half, path.yawAt(s)});
        }
    }

    Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (auto& q : pts) {
        lo.x = std::min(lo.x, q.position.x), lo.z = std::min(lo.z, q.position.z);
        hi.x = std::max(hi.x, q.position.x), hi.z = std::max(hi.z, q.position.z);
    }
    const float margin = 80;
    // Half a metre down with a half height of 0.5 puts the top at height 0, level with the centre
    // line.
    plan.groundCentre = {(lo.x + hi.x) * 0.5f, -0.5f, (lo.z + hi.z) * 0.5f};
    plan.groundHalfExtents = {(hi.x - lo.x) * 0.5f + margin, 0.5f, (hi.z - lo.z) * 0.5f + margin};
    return plan;
}

}  // namespace qr
