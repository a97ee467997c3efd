// The eight layouts, both directions: drivable, closed, and furnished for a one-lap race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "scenes/tracks/track_path.h"

namespace qr {
namespace {

// Checks the track layouts in both directions, with distances measured on the ground plane and
// height left out. allEntries pairs each layout with each direction, and the tests build a
// TrackPath, and where needed a TrackPlan, from each pair. The path is checked for bends, gaps and
// agreement between directions; the plan for waypoints, grid, coins, props and barriers. The last
// test compares the path's clearance with a plain search through all its points.
struct Entry {
    const TrackLayout* layout;
    Direction direction;
};

std::vector<Entry> allEntries() {
    std::vector<Entry> out;
    for (auto& l : trackLayouts())
        for (Direction d : {Direction::Forward, Direction::Backward}) out.push_back({&l, d});
    return out;
}

std::string label(const Entry& e) {
    return std::string(e.layout->name) + (e.direction == Direction::Forward ? " forward" : " backward");
}

float horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(TrackLayouts, FourOfEachFamily) {
    int modern = 0, green = 0;
    // The conditional picks which of the two counters is raised.
    for (auto& l : trackLayouts()) (l.family == TrackFamily::Modern ? modern : green)++;
    EXPECT_EQ(modern, 4);
    EXPECT_EQ(green, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trackLayout(TrackFamily::Modern, i).family, TrackFamily::Modern);
        EXPECT_EQ(trackLayout(TrackFamily::Green, i).family, TrackFamily::Green);
    }
}

TEST(TrackLayouts, RoadNeverRunsIntoItselfAndBendsAreDrivable) {
    for (const Entry& e : allEntries()) {
        SCOPED_TRACE(label(e));
        TrackPath path(*e.layout, e.direction);
        const TrackStyle& st = trackStyle(e.layout->family);
        EXPECT_GT(path.minimumRadius(), 30.0f);
        // Two stretches of road that are far apart along the lap keep a wall's width between them.
        const float minGap = e.layout->roadWidth + 2 * (st.kerbWidth + st.barrierThickness) + 4;
        const auto& pts = path.points();
        float worst = 1e9f;
        // Each pair is compared once. Taking every second point quarters the work, and the samples
        // lie close enough together for a road's width not to slip through.
        for (size_t i = 0; i < pts.size(); i += 2)
            for (size_t j = i + 1; j < pts.size(); j += 2) {
                // The lap is closed, so the shorter way round counts. On a 1200 m lap, points at
                // 10 m and 1190 m are 20 m apart, not 1180.
                float along =
                    std::min(pts[j].distance - pts[i].distance, path.length() - (pts[j].distance - pts[i].distance));
                // Points that follow each other closely along the road are near by nature and say
                // nothing about the road meeting itself.
                if (along > 3 * minGap) worst = std::min(worst, horizontal(pts[i].position, pts[j].position));
            }
        EXPECT_GT(worst, minGap);
    }
}

TEST(TrackLayouts, BothDirectionsShareTheFinishAndTheRoad) {
    for (auto& l : trackLayouts()) {
        SCOPED_TRACE(l.name);
        TrackPath f(l, Direction::Forward), b(l, Direction::Backward);
        EXPECT_NEAR(f.length(), b.length(), 0.01f);
        EXPECT_LT(horizontal(f.at(0).position, b.at(0).position), 0.01f);
        EXPECT_LT(dot(f.at(0).direction, b.at(0).direction), -0.99f);
        // The same spot lies 100 m after the finish one way and 100 m before it the other way. The
        // tolerance is wider than at the finish, as the two are sampled separately.
        EXPECT_LT(horizontal(f.at(100).position, b.at(b.length() - 100).position), 0.5f);
    }
}

TEST(TrackLayouts, PlanFurnishesAOneLapRace) {
    for (const Entry& e : allEntries()) {
        SCOPED_TRACE(label(e));
        TrackPath path(*e.layout, e.direction);
        TrackPlan plan = planTrack(*e.layout, e.direction);
        const float halfRoad = e.layout->roadWidth * 0.5f;
        EXPECT_GT(plan.length, 1000.0f);
        EXPECT_LT(plan.length, 2500.0f);

        ASSERT_GE(plan.waypoints.size(), 3u);
        for (size_t i = 0; i < plan.waypoints.size(); ++i) {
            // The remainder joins the last waypoint to the first, so the closing leg is measured
            // too.
            Vec3 a = plan.waypoints[i], b = plan.waypoints[(i + 1) % plan.waypoints.size()];
            EXPECT_GT(horizontal(a, b), 40.0f) << "waypoint " << i;
            EXPECT_LT(path.clearance(a), 1.1f);  // samples lie 2 m apart
        }
        EXPECT_GE(plan.checkpoints.size(), 3u);

        // The grid is past the finish line, clear of its trigger, and every slot on the road.
        ASSERT_EQ(plan.opponentGrid.size(), 4u);
        std::vector<Pose> grid = plan.opponentGrid;
        grid.push_back(plan.playerGrid);
        Vec3 fwd = rotateAbout(kForward, kUp, plan.finish.yaw);
        for (const Pose& g : grid) {
            // Projects the way from the finish onto the driving direction: positive is past the
            // line, whatever the sideways offset.
            float ahead = dot(g.position - plan.finish.position, fwd);
            EXPECT_GT(ahead, 8.0f);
            EXPECT_LT(path.clearance(g.position), halfRoad - 2);
            for (const Pose& other : grid) {
                // Compares addresses, not values, so two slots in the same place would still be
                // caught.
                if (&other == &g) continue;
                EXPECT_GT(horizontal(g.position, other.position), 5.0f);
            }
        }
        // The player starts behind every opponent.
        for (const Pose& g : plan.opponentGrid)
            EXPECT_LT(dot(plan.playerGrid.position - plan.finish.position, fwd),
                      dot(g.position - plan.finish.position, fwd));

        EXPECT_GE(plan.coins.size(), 20u);
        for (Vec3 c : plan.coins) EXPECT_LT(path.clearance(c), halfRoad - 1);
        for (const BarrierBox& p : plan.props) EXPECT_GT(path.clearance(p.centre), halfRoad + 4);
        EXPECT_GT(plan.barriers.size(), 100u);
    }
}

// The clearance skips points that cannot be the nearest; it must find the same distance, to the
// bit, as a look at every point, near the road, between its stretches and far from it.
TEST(TrackLayouts, ClearanceIsTheNearestOfAllPoints) {
    auto nearestOfAll = [](const TrackPath& path, Vec3 p) {
        float best = std::numeric_limits<float>::max();
        for (const PathPoint& q : path.points()) {
            // The comparison is exact, so the squares are summed in single precision and the root
            // is taken once, at the end.
            float dx = q.position.x - p.x, dz = q.position.z - p.z;
            best = std::min(best, dx * dx + dz * dz);
        }
        return std::sqrt(best);
    };
    for (const Entry& e : allEntries()) {
        SCOPED_TRACE(label(e));
        TrackPath path(*e.layout, e.direction);
        std::vector<Vec3> probes;
        // Starts inside out, so that the first point sets both corners.
        Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
        for (const PathPoint& q : path.points()) {
            lo = {std::min(lo.x, q.position.x), 0, std::min(lo.z, q.position.z)};
            hi = {std::max(hi.x, q.position.x), 0, std::max(hi.z, q.position.z)};
        }
        // The grid reaches 150 m beyond the track on each side, and the step of 11.3 m keeps the
        // probes from lining up with round coordinates.
        for (float x = lo.x - 150; x < hi.x + 150; x += 11.3f)
            for (float z = lo.z - 150; z < hi.z + 150; z += 11.3f) probes.push_back({x, 3, z});
        for (float s = 0; s < path.length(); s += 0.7f) {
            PathPoint q = path.at(s);
            // The offsets go from the centre line to 40 m off the road, on both sides.
            for (float side : {0.0f, 0.4f, -3.0f, 12.0f, -40.0f}) probes.push_back(q.position + q.right * side);
        }
        // On a sample itself the distance must be exactly 0.
        for (const PathPoint& q : path.points()) probes.push_back(q.position);
        probes.push_back({1e4f, 0, -2e4f});
        for (Vec3 p : probes) ASSERT_EQ(path.clearance(p), nearestOfAll(path, p)) << p.x << ", " << p.z;
    }
}

}  // namespace
}  // namespace qr
