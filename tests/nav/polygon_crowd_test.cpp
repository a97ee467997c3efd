// The polygon crowd (the one without Detour) answers as Detour's crowd does, on every track of
// the game: the same nearest points, the same agents placed, the same walks toward the
// waypoints, and the same races.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "../race/race_fixture.h"
#include "app/headless_race.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_polygons.h"
#include "platform/vehicle/waypoint_container.h"
#include "state/level_catalogue.h"

namespace qr {

namespace {

// One level on each track entry of the game.
std::vector<int> levelPerTrack() {
    std::set<std::pair<int, int>> seen;
    std::vector<int> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelRow* row = levelRow(level);
        if (seen.insert({static_cast<int>(row->track), row->entry}).second) levels.push_back(level);
    }
    return levels;
}

struct Crowds {
    std::unique_ptr<NavCrowd> detour, polygon;
    explicit Crowds(const NavPolygons& polys) {
        std::string why;
        detour = makeDetourCrowd(polys, NavMesh::kMaxAgents, 2.0f, why);
        polygon = makePolygonCrowd(polys, NavMesh::kMaxAgents, 2.0f, why);
    }
};

struct TrackCrowds : RaceFixture {
    // The race's own mesh on the track of `level`, and the track's waypoints.
    const NavPolygons* track(int level, std::vector<Vec3>& waypoints) {
        startRace(level);
        run(0.5);
        const NavPolygons* polys = NavMesh::in(*engine.scene()).polygons();
        WaypointContainer* w = nullptr;
        for (WaypointContainer* c : engine.scene()->all<WaypointContainer>())
            if (c->object().activeInScene()) w = c;
        if (w)
            for (SceneObject* o : w->waypoints) waypoints.push_back(o->position());
        return polys;
    }
};

}  // namespace

TEST_F(TrackCrowds, NearestPointsAreTheSameOnEveryTrack) {
    const Vec3 offsets[] = {{0, 0, 0}, {3, 1, 0}, {-6, 0.5f, 2}, {0, 4, -9}, {12, -1, 5}, {-20, 2, -20}, {0, 30, 0}};
    const Vec3 extents[] = {{2, 1.5f, 2}, {3, 3, 3}, {8, 20, 8}};
    for (int level : levelPerTrack()) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<Vec3> waypoints;
        const NavPolygons* polys = track(level, waypoints);
        ASSERT_NE(polys, nullptr);
        ASSERT_FALSE(waypoints.empty());
        Crowds c(*polys);
        ASSERT_TRUE(c.detour && c.polygon);
        EXPECT_EQ(c.polygon->polygonCount(), c.detour->polygonCount());
        int found = 0;
        for (Vec3 w : waypoints)
            for (Vec3 off : offsets)
                for (Vec3 ext : extents) {
                    Vec3 a{}, b{};
                    const bool da = c.detour->nearest(w + off, ext, a);
                    const bool db = c.polygon->nearest(w + off, ext, b);
                    // Near the mesh's lowest corner Detour also offers its first polygon, wherever that
                    // is (its search tree's unused nodes): an answer from far outside the box.
                    if (da && !db) {
                        EXPECT_GT(distance(a, w + off), ext.length() + 4 * polys->cellSize);
                        continue;
                    }
                    ASSERT_EQ(da, db) << "ext " << ext.x << "," << ext.y << " got " << a.x << "," << a.y << "," << a.z
                                      << " / " << b.x << "," << b.y << "," << b.z << " at " << (w + off).x << ","
                                      << (w + off).y << "," << (w + off).z;
                    if (!da) continue;
                    ++found;
                    EXPECT_NEAR(distance(a, b), 0, 0.02f) << "at " << (w + off).x << "," << (w + off).z;
                }
        EXPECT_GT(found, static_cast<int>(waypoints.size()));
    }
}

TEST_F(TrackCrowds, AgentsWalkTheSameWayTowardTheWaypoints) {
    for (int level : levelPerTrack()) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<Vec3> waypoints;
        const NavPolygons* polys = track(level, waypoints);
        ASSERT_NE(polys, nullptr);
        Crowds c(*polys);
        // Agents on a few waypoints, each heading for the waypoint three on.
        const NavAgentParams params{1.0f, 1.0f, 5.0f, 20.0f};
        std::vector<std::pair<int, int>> agents;
        for (size_t k = 0; k < waypoints.size(); k += 5) {
            const int a = c.detour->add(waypoints[k], params), b = c.polygon->add(waypoints[k], params);
            ASSERT_EQ(c.detour->pose(a).walking, c.polygon->pose(b).walking);
            const Vec3 goal = waypoints[(k + 3) % waypoints.size()];
            EXPECT_EQ(c.detour->moveTo(a, goal, {8, 20, 8}), c.polygon->moveTo(b, goal, {8, 20, 8}));
            agents.push_back({a, b});
        }
        ASSERT_FALSE(agents.empty());
        for (int step = 0; step < 250; ++step) {
            c.detour->update(0.02f);
            c.polygon->update(0.02f);
            for (auto [a, b] : agents) {
                const NavAgentPose pa = c.detour->pose(a), pb = c.polygon->pose(b);
                ASSERT_EQ(pa.walking, pb.walking) << "step " << step;
                ASSERT_NEAR(distance(pa.position, pb.position), 0, 0.1f) << "step " << step << " agent " << a;
            }
        }
        // They went somewhere: the comparison is of walks, not of agents standing still.
        for (auto [a, b] : agents) EXPECT_GT(distance(c.polygon->pose(b).position, waypoints[0]), 0.0f);
    }
}

TEST(RacesWithEitherCrowd, GiveTheSameReport) {
    for (int level : {1, 7, 12}) {
        SCOPED_TRACE(level);
        std::map<std::string, nlohmann::ordered_json> reports;
        for (auto [name, maker] : {std::pair{"detour", &makeDetourCrowd}, std::pair{"polygon", &makePolygonCrowd}}) {
            chooseNavCrowd(maker);
            GameSession game{std::make_unique<MemoryStore>()};
            game.engine().log().setEchoErrors(false);
            RaceRunResult r = runRace(game.engine(), {level, 0, true});
            ASSERT_TRUE(r.ended);
            r.report.erase("wall_seconds");
            reports[name] = r.report;
        }
        chooseNavCrowd(nullptr);
        EXPECT_EQ(reports["polygon"], reports["detour"]);
    }
}

}  // namespace qr
