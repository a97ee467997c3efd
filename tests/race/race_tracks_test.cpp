// The race scene's track content as a level starts: one entry on, its grid used, every racer
// tracked, the navigation agents on the road's mesh, and the standings' start values.
#include <string>

#include "platform/nav/drivable_surface.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/autopilot.h"
#include "race/live_standings.h"
#include "race/opponent_spawn.h"
#include "race/waypoint_tracker.h"
#include "race_fixture.h"
#include "scenes/tracks/track_entry.h"
#include "scenes/tracks/track_path.h"
#include "state/keys.h"

namespace qr {

namespace {

// Adds to the race fixture the search for the one track entry that is on, which also checks that
// there is exactly one.
struct TrackContent : RaceFixture {
    // Tries all sixteen names, four lists with indices 0 to 3. With none on it returns null, and
    // with several the last one found. The count check does not stop the test, so a caller must
    // test the result before using it.
    SceneObject* activeEntry() {
        SceneObject* found = nullptr;
        int n = 0;
        for (const char* list :
             {"ModernTrackForward", "ModernTrackBackward", "GreenTrackForward", "GreenTrackBackward"})
            for (int i = 0; i < 4; ++i)
                if (SceneObject* e = engine.scene()->findByName(list + std::to_string(i)); e && e->activeInScene()) {
                    found = e;
                    ++n;
                }
        EXPECT_EQ(n, 1);
        return found;
    }
};

// Each case starts a level anew and follows one chain: the entry that is on decides the grid, the
// grid the racers' positions, and the entry's waypoints what the trackers follow. Parts are found
// by the entry's name plus a suffix, such as "ModernTrackForward0_PlayerSpawn", so renaming an
// entry means renaming its parts.
TEST_F(TrackContent, EachLevelRacesOnItsEntryFromItsGrid) {
    struct Case {
        int level, vehicle;
        const char* entry;
        int opponents;
    };
    for (Case c : {Case{1, 0, "ModernTrackForward0", 4},
                   {3, 2, "ModernTrackForward1", 1},
                   {10, 4, "GreenTrackBackward0", 4},
                   {27, 1, "ModernTrackBackward2", 4}}) {
        SCOPED_TRACE(c.level);
        store.setInt(saved::kPlayerQuad, c.vehicle);
        store.setInt(saved::kInstructionsSeen, 1);
        startRace(c.level);
        SceneObject* entry = activeEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name(), c.entry);
        Scene& s = *engine.scene();

        // The chosen bike stands on this entry's grid, the opponents on their slots behind none of it.
        SceneObject* player = s.findActiveByTag(tags::kPlayer);
        ASSERT_NE(player, nullptr);
        // The saved index counts from 0, the object names from 1: vehicle 2 is "PlayerQuad3".
        EXPECT_EQ(player->name(), "PlayerQuad" + std::to_string(c.vehicle + 1));
        SceneObject* grid = s.findByName(std::string(c.entry) + "_PlayerSpawn");
        EXPECT_NEAR(distance(player->position(), grid->position()), 0, 1e-3f);
        for (int k = 1; k <= c.opponents; ++k) {
            SceneObject* opp = s.findByName("OppQuad" + std::to_string(k));
            SceneObject* slot = s.findByName(std::string(c.entry) + "_OppSpawn" + std::to_string(k));
            EXPECT_TRUE(opp->activeInScene());
            // The slot refers to the bike it places, so slot k must hold "OppQuad" k and no other.
            EXPECT_EQ(slot->find<OpponentSpawn>()->bike, opp);
            EXPECT_NEAR(distance(opp->position(), slot->position()), 0, 1e-3f);
        }

        // Every racer's tracker follows this entry's waypoints; the standings follow the chosen bike.
        WaypointContainer* waypoints = s.findByName(std::string(c.entry) + "_Waypoints")->find<WaypointContainer>();
        auto* standings = s.first<LiveStandings>();
        // racers[0] is the player. The places are start values, not a ranking: the player has 5
        // and the opponents begin at 1, even at level 3, where only two take part.
        EXPECT_EQ(standings->racers[0].tracker, player->find<WaypointTracker>());
        EXPECT_EQ(standings->racers[0].place, 5);
        EXPECT_EQ(standings->racers[1].place, 1);
        EXPECT_EQ(standings->racers[4].place, 4);
        // Opponents that are switched off still need a tracker in the standings, but which
        // waypoints it refers to is not checked for them.
        for (const WaypointTracker* t : standings->trackers()) {
            ASSERT_NE(t, nullptr);
            if (!t->object().activeInScene()) continue;
            EXPECT_EQ(t->waypointsContainer, waypoints);
        }

        // Once released, every racer's agent stands on the road's mesh and heads for its waypoint.
        setAutopilot(s, true);
        // The racers are held for the first 4 s, so six seconds leave about two of driving, in
        // which each must pass at least one waypoint. That holds for the player too, which is why
        // the autopilot is switched on first.
        run(6.0);
        EXPECT_TRUE(NavMesh::in(s).ready());
        for (int k = 0; k <= c.opponents; ++k) {
            SceneObject* racer = k == 0 ? player : s.findByName("OppQuad" + std::to_string(k));
            WaypointTracker* t = racer->find<WaypointTracker>();
            ASSERT_NE(t->navigator, nullptr);
            EXPECT_TRUE(t->navigator->isOnNavMesh()) << racer->name();
            EXPECT_TRUE(t->navigator->hasDestination()) << racer->name();
            EXPECT_GT(t->waypointsPassed, 0) << racer->name();
        }
    }
}

// Three seconds end before the release at four, so all racers still stand on the grid. A time or a
// place in the store by now could only come from a finish line that a standing bike had set off.
TEST_F(TrackContent, TheFinishIsNotTouchedAtTheStart) {
    store.setInt(saved::kInstructionsSeen, 1);
    startRace(1);
    run(3.0);
    auto* finish = engine.scene()->findActiveByTag(tags::kFinish);
    ASSERT_NE(finish, nullptr);
    // Makes sure the tagged object really carries its component. Without it the zeros below would
    // prove nothing.
    EXPECT_NE(engine.scene()->componentOn("FinishLine_Dravel", finish->name()), nullptr);
    EXPECT_EQ(store.getFloat(saved::kPlayerTime), 0.0f);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 0);
}

TEST_F(TrackContent, ARestartReusesTheTracksItBuiltAndKeepsTheirGeometry) {
    store.setInt(saved::kInstructionsSeen, 1);
    // Both helpers look the object up afresh and return by value, so what the first race showed
    // can still be compared after the second start.
    auto look = [this](const char* name) { return object(name).find<DrawnMesh>()->mesh; };
    auto road = [this](const char* entry) { return object(entry).find<DrivableSurface>()->vertices; };
    startRace(1);
    const auto firstRoad = look("ModernTrackForward0_Road");
    const std::vector<Vec3> firstSurface = road("ModernTrackForward0");
    ASSERT_NE(firstRoad, nullptr);
    EXPECT_FALSE(firstSurface.empty());
    startRace(1);
    // The road must be the very same mesh, not an equal one built again. The drivable surface is
    // compared vertex by vertex instead.
    EXPECT_EQ(look("ModernTrackForward0_Road"), firstRoad);
    EXPECT_EQ(road("ModernTrackForward0"), firstSurface);
}

// Looks at one entry that is off beside the one being raced, then switches the first on. Drawn
// meshes, drivable surface and colliders are checked separately, since each holds geometry of its
// own.
TEST_F(TrackContent, AnEntryGetsItsTrianglesWhenItIsFirstSwitchedOn) {
    // A race holds the geometry of the track it drives, not that of the fifteen others.
    store.setInt(saved::kInstructionsSeen, 1);
    startRace(1);
    SceneObject& other = object("GreenTrackBackward3");
    EXPECT_EQ(object("GreenTrackBackward3_Trees").find<DrawnMesh>()->mesh, nullptr);
    EXPECT_TRUE(other.find<DrivableSurface>()->vertices.empty());
    EXPECT_TRUE(object("GreenTrackBackward3_Fences1").find<Collider>()->vertices.empty());
    EXPECT_NE(object("ModernTrackForward0_Buildings").find<DrawnMesh>()->mesh, nullptr);
    EXPECT_FALSE(object("ModernTrackForward0_Walls1").find<Collider>()->vertices.empty());

    // Switched on by hand mid-race, it is complete before its parts start.
    other.setActive(true);
    // No frame has run since the switch, so the geometry must be filled in within setActive
    // itself.
    EXPECT_NE(object("GreenTrackBackward3_Trees").find<DrawnMesh>()->mesh, nullptr);
    EXPECT_NE(object("GreenTrackBackward3_FinishLine").find<DrawnMesh>()->mesh, nullptr);
    EXPECT_FALSE(other.find<DrivableSurface>()->vertices.empty());
    EXPECT_FALSE(object("GreenTrackBackward3_Ground").find<Collider>()->vertices.empty());
    EXPECT_FALSE(object("GreenTrackBackward3_Fences1").find<Collider>()->vertices.empty());
    // Having vertices is not enough for a collider to stop anything: it must also have its physics
    // body by the time the call returns.
    EXPECT_NE(object("GreenTrackBackward3_Fences1").find<Collider>()->body(), nullptr);
}

// Measures each barrier collider against the middle path of its track. All its vertices must lie
// on one side, and its extent must stay short.
TEST_F(TrackContent, EachBarrierColliderIsAShortStretchOfOneSide) {
    // A ray from the road then only visits the walls beside it, never those across the road.
    struct Case {
        int level;
        TrackList list;
        int entry;
    };
    // The list and index must name the same entry that the level switches on, otherwise the walls
    // would be measured against another track's path.
    for (Case c : {Case{1, TrackList::ModernTrackForward, 0}, {10, TrackList::GreenTrackBackward, 0}}) {
        SCOPED_TRACE(c.level);
        store.setInt(saved::kInstructionsSeen, 1);
        startRace(c.level);
        const TrackSelection sel = trackSelection(c.list, c.entry);
        const TrackPath path(*sel.layout, sel.direction);
        int stretches = 0;
        for (Component* comp : engine.scene()->components()) {
            auto* wall = dynamic_cast<Collider*>(comp);
            // Keeps barrier colliders that are in the physics world, which leaves out those of
            // entries that are switched off.
            if (!wall || !wall->inWorld() || wall->object().layer() != TrackLayers::kBarrier) continue;
            ++stretches;
            int left = 0, right = 0;
            // The corners start far outside any track, so the first vertex replaces both. Height
            // stays 0: only the extent over the ground counts.
            Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
            for (Vec3 v : wall->vertices) {
                const Vec3 w = wall->object().transformPoint(v);
                // Sides are judged at the nearest path point because the road's right-hand
                // direction turns with it. One fixed direction would swap left and right after a
                // bend.
                const PathPoint* nearest = &path.points().front();
                for (const PathPoint& p : path.points())
                    if (distance(p.position, w) < distance(nearest->position, w)) nearest = &p;
                (dot(w - nearest->position, nearest->right) > 0 ? right : left) += 1;
                lo = {std::min(lo.x, w.x), 0, std::min(lo.z, w.z)};
                hi = {std::max(hi.x, w.x), 0, std::max(hi.z, w.z)};
            }
            EXPECT_TRUE(left == 0 || right == 0)
                << wall->object().name() << ": " << left << " left, " << right << " right";
            // This is the diagonal of the ground box: 60 by 40 gives about 72 and passes. A
            // collider without vertices would pass the side check with 0 and 0, but fails here
            // because its corners were never moved.
            EXPECT_LT(distance(lo, hi), 80.0f) << wall->object().name();
        }
        EXPECT_GT(stretches, 0);  // the track has its barriers in the world
    }
}

}  // namespace
}  // namespace qr
