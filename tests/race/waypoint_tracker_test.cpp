// The waypoint progress tracker and its obstacle probe on a real quad bike in a real physics world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/debug_lines.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/opponent_spawn.h"
#include "race/waypoint_tracker.h"
#include "scenes/quad_bike.h"
#include "state/bike_table.h"

namespace qr {
namespace {

// Builds a small scene for each case, steps it 0.02 s at a time and reads the tracker's public
// fields to check waypoint counting, the Navigator object and obstacle probing. build() registers
// and loads the scene and refills the fixture's pointers, so a pointer taken before it must be
// fetched again. step() pins the racer to a fixed pose and runs one frame. Tests that place
// obstacles first build a bare scene just to learn the front axle's distance, where the probe
// starts. The last two tests skip the fixture: one calls the ray arithmetic directly, the other
// checks OpponentSpawn.
constexpr int kWallLayer = 9;

// The engine is constructed from the store, and members are initialised in declaration order, so
// store must stay above it. The raw pointers are filled while a scene is being built and are null
// before the first build().
struct TrackerScene : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    SceneObject* racer = nullptr;
    WaypointTracker* tracker = nullptr;
    WaypointContainer* container = nullptr;
    // The pose step() restores before every frame; the yaw is in degrees, with 0 facing +z.
    // Distances in the tests are worked out from this point.
    Vec3 racerAt{0, 1, 0};
    float racerYaw = 0;

    // `extra` adds obstacles; waypoints are given as world positions.
    void build(std::vector<Vec3> waypoints, bool controlled = true, bool withContainer = true,
               std::function<void(Scene&)> extra = {}) {
        // Only the echo is off: errors still collect in errorLines(), which the container test
        // counts.
        engine.log().setEchoErrors(false);
        // The arguments are captured by value, so the registered builder keeps its own copies
        // after build() returns.
        engine.registerScene("Track", [=, this](Scene& s) {
            if (withContainer) {
                SceneObject& list = s.create("Waypoints");
                container = &list.add<WaypointContainer>();
                for (size_t k = 0; k < waypoints.size(); ++k) {
                    SceneObject& w = s.create("Waypoint" + std::to_string(k), &list);
                    w.setPosition(waypoints[k]);
                    container->waypoints.push_back(&w);
                }
            }
            // Runs before the racer is created, so an obstacle that must be the racer's child
            // cannot be added here.
            if (extra) extra(s);
            racer = &s.create("Racer");
            racer->setPosition(racerAt);
            QuadBike bike = buildQuadBike(*racer, opponentBike(), BikeRole::Opponent);
            bike.driver->setEnabled(false);  // the test holds the bike where it wants it
            bike.controller->canBeControlled = controlled;
            tracker = &racer->add<WaypointTracker>();
        });
        engine.loadSceneNow("Track");
    }
    // One physics step with the racer put back at its test pose first.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            racer->setPosition(racerAt);
            racer->setRotation(Quat::angleAxis(racerYaw, kUp));
            // Callers count on one tracker update per frame: three steps must give three log lines
            // or three passes.
            engine.frame(0.02);
        }
    }
    // How far the front axle lies ahead of the racer's origin, read from the wheel itself, so a
    // scene must have been built first.
    float axle() const { return tracker->vehicle->frontLeftWheel()->localPosition().z; }
};

TEST_F(TrackerScene, SetUpFindsTheControllerTheActiveContainerAndMakesTheNavigator) {
    build({{0, 0, 100}});
    EXPECT_EQ(tracker->vehicle, racer->find<VehicleController>());
    EXPECT_EQ(tracker->waypointsContainer, container);
    SceneObject* nav = racer->findChild("Navigator");
    ASSERT_NE(nav, nullptr);
    // Before any step the navigator still sits on the racer's origin; the first controlled step
    // moves it forward.
    EXPECT_EQ(nav->localPosition(), Vec3{});
    EXPECT_GT(axle(), 0.1f);
    step();
    // Level with the front axle once the racer may drive.
    EXPECT_NEAR(distance(nav->position(), racer->position() + racer->forward() * axle()), 0.0f, 1e-4f);
}

// The distance is taken from the racer's origin, not from the navigator: measured from the front
// axle, the waypoint 40 ahead would be nearer than 40 and would pass. In the last case the height
// differs by 40 and the ground distance is 30, so the 3D distance is 50, yet it passes.
TEST_F(TrackerScene, PassRadiusIsStrictAndHorizontal) {
    struct Case {
        const char* what;
        Vec3 waypoint;
        int passed;
    };
    for (Case c : {Case{"exactly 40 away", {40, 1, 0}, 0},
                   {"39 away", {39, 1, 0}, 1},
                   {"39 away behind", {0, 1, -39}, 1},
                   {"far above, 30 across", {0, 501, 30}, 1},
                   {"far below, 40 across", {0, -300, 40}, 0},
                   {"radius 40 but 3D distance 50", {30, 41, 0}, 1}}) {
        SCOPED_TRACE(c.what);
        // The second waypoint, 1000 m off, stops the count at one and keeps the list from
        // wrapping, so the index equals the number passed and the lap stays 0.
        build({c.waypoint, {0, 1, 1000}});
        step();
        EXPECT_EQ(tracker->waypointsPassed, c.passed);
        EXPECT_EQ(tracker->currentWaypoint, c.passed);
        EXPECT_EQ(tracker->lap, 0);
    }
}

TEST_F(TrackerScene, AtMostOneWaypointPerStepAndTheListWraps) {
    // Three waypoints within reach, one far away.
    build({{5, 1, 0}, {0, 1, 5}, {-5, 1, 0}, {0, 1, 900}});
    step();
    EXPECT_EQ(tracker->waypointsPassed, 1);
    step();
    EXPECT_EQ(tracker->waypointsPassed, 2);
    // Five more steps add only one pass, because the fourth waypoint is about 900 m away.
    step(5);
    EXPECT_EQ(tracker->waypointsPassed, 3);
    EXPECT_EQ(tracker->currentWaypoint, 3);

    // A list of N all within reach: the count goes on past N while the index wraps.
    build({{5, 1, 0}, {0, 1, 5}, {-5, 1, 0}});
    step(3);
    EXPECT_EQ(tracker->currentWaypoint, 0);
    EXPECT_EQ(tracker->lap, 1);
    EXPECT_EQ(tracker->waypointsPassed, 3);
    // Passes four and five move the index from 0 to 1 and then 2, while the total runs on: one lap
    // of 3 plus 2 makes 5.
    step(2);
    EXPECT_EQ(tracker->waypointsPassed, 5);
    EXPECT_EQ(tracker->currentWaypoint, 2);

    // A list of one: every pass is a lap.
    build({{3, 1, 3}});
    step(4);
    EXPECT_EQ(tracker->currentWaypoint, 0);
    EXPECT_EQ(tracker->lap, 4);
    EXPECT_EQ(tracker->waypointsPassed, 4);
}

TEST_F(TrackerScene, MissingOrEmptyContainerIsLoggedEveryStep) {
    build({}, true, false);
    step(3);
    EXPECT_EQ(std::count(engine.log().errorLines().begin(), engine.log().errorLines().end(),
                         "Waypoints Container Couldn't Found!"),
              3);
    EXPECT_EQ(tracker->waypointsPassed, 0);
    // Emptied so that the second count starts from nothing. The exact totals also show that
    // loading a scene logs neither message by itself.
    engine.log().clear();
    build({}, true, true);
    step(2);
    EXPECT_EQ(std::count(engine.log().errorLines().begin(), engine.log().errorLines().end(),
                         "Waypoints Container Doesn't Have Any Waypoints!"),
              2);
}

// Posts standing across probe rays: (ray angle, distance of the near face from the probe origin).
// The racer stands at (0,1,0) facing +z, so the probe origin is `axle` ahead of it.
std::function<void(Scene&)> posts(std::vector<std::pair<float, float>> anglesAndDistances, float axle) {
    // Captures by value because the scene is built later, after this function's parameters are
    // gone.
    return [=](Scene& s) {
        int k = 0;
        for (auto [angle, at] : anglesAndDistances) {
            // The names count up from Post0, which the lower-rate test uses to find its post
            // again.
            SceneObject& post = s.create("Post" + std::to_string(k++));
            post.setLayer(kWallLayer);
            post.setRotation(Quat::angleAxis(angle, kUp));
            // The box is 1 m deep, so adding half of that puts its near face at the asked
            // distance: for 10 the centre lies at 10.5. Turning the post by the same angle keeps
            // that face square to the ray.
            post.setPosition(Vec3{0, 1, axle} + rotateAbout(kForward, kUp, angle) * (at + 0.5f));
            // Narrow enough to block a single ray: at 5.5 m along the 7 degree ray, the ray at -7
            // degrees passes about 1.3 m away, well outside the 0.3 m half width.
            post.add<Collider>().size = {0.6f, 4, 1.0f};
        }
    };
}

// The posts to set up and the fields expected after one step. A post at a positive angle pushes
// rayInput negative, and one at a negative angle pushes it positive.
struct ProbeCase {
    const char* what;
    std::vector<std::pair<float, float>> posts;
    float rayInput;
    bool raycasting, ignore;
};

TEST_F(TrackerScene, SixRayProbeWithRealColliders) {
    build({{0, 1, 900}});
    const float a = axle();
    // A hit adds its ray's weight times (1 - distance / length). Ray 3 is 20 m long, so a post at
    // 5 gives -(1 - 5/20) = -0.75; the side ray is 3 m long, so a post at 1 gives -2/3. The
    // waypoint is ignored only when the sum's size exceeds 0.5. raycasting reports that something
    // was hit, so it stays true when two hits cancel to 0.
    const std::vector<ProbeCase> cases = {
        {"nothing in range", {}, 0, false, false},
        {"ray 3 at a quarter of its length", {{7, 5}}, -0.75f, true, true},
        {"rays 1 and 2 at the same distance cancel", {{25, 10}, {-25, 10}}, 0, true, false},
        {"ray 4 at half its length", {{-7, 10}}, 0.5f, true, false},
        {"side ray 5 at a third of its length", {{90, 1}}, -2.0f / 3.0f, true, true},
        {"beyond the tight rays' reach", {{7, 21}}, 0, false, false},
        {"left and right obstacles sum", {{7, 10}, {-90, 1.5f}}, -0.5f + 0.5f, true, false},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        build({{0, 1, 900}}, true, true, posts(c.posts, a));
        step();
        EXPECT_NEAR(tracker->rayInput, c.rayInput, 2e-4f);
        EXPECT_EQ(tracker->raycasting, c.raycasting);
        EXPECT_EQ(tracker->ignoreWaypointNow, c.ignore);
    }
}

TEST_F(TrackerScene, OwnCollidersTriggersAndMaskedLayersNeverCount) {
    build({{0, 1, 900}});
    const float a = axle();
    auto ahead = [a](Scene& s, const char* name, float at, bool trigger, int layer, SceneObject* parent) {
        SceneObject& o = s.create(name, parent);
        o.setLayer(layer);
        o.setPosition({0, 1, a + at + 0.5f});
        Collider& c = o.add<Collider>();
        // 4 m to either side, so at 10 m ahead both 7 degree rays, which are about 1.2 m off the
        // middle there, strike it.
        c.size = {8, 4, 1};
        c.isTrigger = trigger;
        return &o;
    };
    // A wall 10 m ahead counts.
    build({{0, 1, 900}}, true, true, [&](Scene& s) { ahead(s, "Wall", 10, false, kWallLayer, nullptr); });
    step();
    EXPECT_TRUE(tracker->raycasting);
    EXPECT_LT(tracker->rayInput, 0.01f);  // symmetric rays: a wall square ahead sums to about 0
    // A trigger volume in front of it hides it.
    build({{0, 1, 900}}, true, true, [&](Scene& s) {
        ahead(s, "Wall", 10, false, kWallLayer, nullptr);
        // The trigger is the nearer hit, at 4 m against 10 m. It counts for nothing itself, and
        // the ray does not go on to the wall behind.
        ahead(s, "Gate", 4, true, kWallLayer, nullptr);
    });
    step();
    EXPECT_FALSE(tracker->raycasting);
    EXPECT_EQ(tracker->rayInput, 0.0f);
    // A wall on a layer outside the mask is not seen.
    build({{0, 1, 900}}, true, true, [&](Scene& s) { ahead(s, "Wall", 10, false, kWallLayer, nullptr); });
    // Clears only the wall layer's bit and leaves the other layers visible. It is set before the
    // first step, so no probe has run with the old mask.
    tracker->obstacleLayers = ~(1u << kWallLayer);
    step();
    EXPECT_FALSE(tracker->raycasting);
    // The racer's own parts are not obstacles.
    build({{0, 1, 900}});
    // Builds its own scene because the bumper has to be a child of the racer, and build() offers
    // its hook before the racer exists.
    engine.registerScene("Own", [&](Scene& s) {
        racer = &s.create("Racer");
        racer->setPosition(racerAt);
        QuadBike bike = buildQuadBike(*racer, opponentBike(), BikeRole::Opponent);
        bike.driver->setEnabled(false);
        bike.controller->canBeControlled = true;
        ahead(s, "Bumper", 2, false, kWallLayer, racer);
        tracker = &racer->add<WaypointTracker>();
    });
    engine.loadSceneNow("Own");
    step();
    EXPECT_FALSE(tracker->raycasting);
}

TEST_F(TrackerScene, SwitchedOffTrackerNeverCountsMovesOrProbes) {
    build({{5, 1, 0}});
    // axle() is evaluated while the first scene is still loaded. The waypoint and the post are
    // both within reach, so only the controller's switch keeps the fields at zero.
    build({{5, 1, 0}}, false, true, posts({{7, 5}}, axle()));
    SceneObject* nav = racer->findChild("Navigator");
    step(10);
    EXPECT_EQ(tracker->waypointsPassed, 0);
    EXPECT_EQ(tracker->lap, 0);
    EXPECT_EQ(nav->localPosition(), Vec3{});
    EXPECT_EQ(tracker->rayInput, 0.0f);
    EXPECT_FALSE(tracker->raycasting);
    EXPECT_FALSE(tracker->ignoreWaypointNow);
    // Switched on, it counts and probes.
    tracker->vehicle->canBeControlled = true;
    step();
    EXPECT_EQ(tracker->waypointsPassed, 1);
    EXPECT_TRUE(tracker->raycasting);
}

TEST_F(TrackerScene, ProbeAtALowerRateLooksOnItsTurnAndKeepsItsFieldsBetween) {
    build({{0, 1, 900}});
    build({{0, 1, 900}}, true, true, posts({{7, 5}}, axle()));
    // Set before the first step so the turns count from the start. Left alone, the tracker looks
    // at every step, as the other tests rely on.
    tracker->probeEvery = 3;
    tracker->probeOffset = 1;  // looks at its third controlled step, then every third
    step(2);
    EXPECT_FALSE(tracker->raycasting);
    step();
    EXPECT_TRUE(tracker->raycasting);
    EXPECT_NEAR(tracker->rayInput, -0.75f, 2e-4f);
    // The post goes: the fields hold until the next look.
    engine.scene()->findByName("Post0")->setActive(false);
    // Steps 4 and 5 fall between looks, so the hit persists though the post is gone; step 6 looks
    // again and clears it.
    step(2);
    EXPECT_TRUE(tracker->raycasting);
    step();
    EXPECT_FALSE(tracker->raycasting);
    EXPECT_EQ(tracker->rayInput, 0.0f);
}

TEST_F(TrackerScene, ProbeRaysAreDrawnWhenSomeoneLooks) {
    build({{0, 1, 900}});
    build({{0, 1, 900}}, true, true, posts({{7, 5}}, axle()));
    step();
    // Added only after a first step, so the tracker has also run in a scene without any
    // DebugLines.
    auto& lines = engine.scene()->addSystem<DebugLines>();
    step();
    EXPECT_TRUE(lines.lines().empty());  // switched off: nothing is kept
    lines.enabled = true;
    step();
    // The physics world outlines its bodies among them; the probes are the white and red lines.
    std::vector<DebugLine> probes;
    for (const DebugLine& l : lines.lines())
        if (l.colour == DebugLines::kWhite || l.colour == DebugLines::kRed) probes.push_back(l);
    ASSERT_EQ(probes.size(), 7u);  // six white rays, the one that hit once more in red
    int red = 0;
    for (const DebugLine& l : probes) red += l.colour == DebugLines::kRed;
    EXPECT_EQ(red, 1);
    // The third line is ray 3, the one blocked at 5 m: its white line still shows the whole reach,
    // not the distance to the hit.
    EXPECT_NEAR(distance(probes[2].from, probes[2].to), 20.0f, 1e-3f);  // full length
}

TEST(TrackerProbe, HalfAStrongRayIsNotEnoughToLeaveTheWaypoint) {
    EXPECT_FLOAT_EQ(WaypointTracker::rayContribution(1, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(WaypointTracker::rayContribution(-0.5f, 0, 20), -0.5f);
    // Past the ray's length the result is held at 0; the bare formula would give -(1 - 25/20) =
    // +0.25 and steer towards the obstacle's side.
    EXPECT_FLOAT_EQ(WaypointTracker::rayContribution(-1, 25, 20), 0.0f);
    EXPECT_FALSE(WaypointTracker::overridesWaypoint(0.5f));
    EXPECT_FALSE(WaypointTracker::overridesWaypoint(-0.5f));
    EXPECT_TRUE(WaypointTracker::overridesWaypoint(0.5001f));
    EXPECT_TRUE(WaypointTracker::overridesWaypoint(-0.75f));
}

TEST(OpponentSpawn, PlacesTheVehicleAndSetsItsDriversFirstWaypoint) {
    MemoryStore store;
    Engine engine{store};
    SceneObject *spawn = nullptr, *vehicle = nullptr;
    engine.registerScene("Grid", [&](Scene& s) {
        SceneObject& list = s.create("Waypoints");
        auto& c = list.add<WaypointContainer>();
        for (int k = 0; k < 4; ++k) c.waypoints.push_back(&s.create("W" + std::to_string(k), &list));
        vehicle = &s.create("OppQuad1");
        buildQuadBike(*vehicle, opponentBike(), BikeRole::Opponent);
        // The tracker starts at 1, the driver at 0 and the slot holds 3, so a value written to the
        // wrong component would show.
        vehicle->add<WaypointTracker>().currentWaypoint = 1;
        spawn = &s.create("OppSpawn1");
        // Inactive before the component is added, so loading the scene does not place the vehicle;
        // the driver's 0 after loading confirms it.
        spawn->setActive(false);
        spawn->setPosition({12, 0.5f, -30});
        spawn->setRotation(Quat::angleAxis(135, kUp));
        auto& slot = spawn->add<OpponentSpawn>();
        slot.bike = vehicle;
        slot.firstWaypoint = 3;
    });
    engine.loadSceneNow("Grid");
    EXPECT_EQ(vehicle->find<ComputerDriver>()->currentWaypoint, 0);
    // Activation does the placing at once: no frame runs before the checks.
    spawn->setActive(true);
    EXPECT_NEAR(distance(vehicle->position(), {12, 0.5f, -30}), 0, 1e-4f);
    EXPECT_NEAR(vehicle->rotation().yawDegrees(), 135, 1e-3f);
    EXPECT_EQ(vehicle->find<ComputerDriver>()->currentWaypoint, 3);
    EXPECT_EQ(vehicle->find<WaypointTracker>()->currentWaypoint, 1);  // the tracker keeps its own start
}

}  // namespace
}  // namespace qr
