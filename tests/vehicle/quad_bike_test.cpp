// A real quad bike on real ground: driving, steering, holding still, recovering, the wheel
// objects, and the computer driver on a closed loop.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_tone.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/autopilot.h"
#include "race/coin_pickup.h"
#include "scenes/quad_bike.h"
#include "state/bike_table.h"
#include "state/keys.h"

namespace qr {

namespace {

void flatGround(Scene& s, float half = 400) {
    auto& g = s.create("Ground").add<Collider>();
    g.shape = ShapeKind::Mesh;
    g.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    g.indices = {0, 2, 1, 0, 3, 2};
}

// Four corners of a 160 m square with three waypoints per side, driven clockwise from above.
WaypointContainer& squareLoop(Scene& s) {
    auto& root = s.create("Waypoints");
    auto& w = root.add<WaypointContainer>();
    const Vec3 corners[4] = {{0, 0, 80}, {160, 0, 80}, {160, 0, -80}, {0, 0, -80}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 3; ++k) {
            Vec3 p = lerp(corners[side], corners[(side + 1) % 4], static_cast<float>(k) / 3.0f);
            auto& wp = s.create("WP", &root);
            wp.setLocalPosition(p);
            w.waypoints.push_back(&wp);
        }
    return w;
}

struct BikeFixture : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    SceneObject* bike = nullptr;
    VehicleController* controller = nullptr;
    std::function<void(Scene&)> extra;
    BikeRole role = BikeRole::Player;

    void build(const VehicleStats& stats = playerBike(0)) {
        engine.registerScene("T", [&, stats](Scene& s) {
            flatGround(s);
            bike = &s.create("Bike");
            bike->setTag("Player");
            bike->setLocalPosition({0, 0.6f, 0});
            controller = buildQuadBike(*bike, stats, role).controller;
            if (extra) extra(s);
        });
        engine.loadSceneNow("T");
        controller->playerInput = false;  // the tests drive through the fields
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) engine.frame(0.02);
    }
    float upright() const { return bike->up().y; }
};

}  // namespace

TEST_F(BikeFixture, AcceleratesStraightAndStaysUpright) {
    build();
    controller->throttleInput = 1;
    run(6);
    EXPECT_GT(controller->speed(), 15.0f);
    EXPECT_LE(controller->speed(), playerBike(0).topSpeed + 0.5f);
    EXPECT_GT(bike->position().z, 40.0f);
    EXPECT_NEAR(bike->position().x, 0.0f, 1.0f);
    EXPECT_GT(upright(), 0.95f);
    // Braking stops it, then backs it up slowly.
    controller->throttleInput = 0;
    controller->brakeInput = 1;
    float slowest = controller->speed();
    for (int i = 0; i < 250; ++i) {
        run(0.02f);
        slowest = std::min(slowest, std::fabs(controller->speed()));
    }
    EXPECT_LT(slowest, 0.5f);
    EXPECT_LT(controller->speed(), -1.0f);
    EXPECT_GE(controller->speed(), -playerBike(0).reverseSpeed - 0.5f);
}

// Positive steering turns right (+x); full lock at speed neither rolls the bike over nor stalls it.
TEST_F(BikeFixture, SteersBothWaysWithoutRollingOver) {
    for (float dir : {1.0f, -1.0f}) {
        build();
        controller->throttleInput = 1;
        run(3);
        controller->steerInput = dir;
        float minUp = 1, yawAfterOneSecond = 0, xAfterOneSecond = 0;
        for (int i = 0; i < 150; ++i) {
            run(0.02f);
            minUp = std::min(minUp, upright());
            if (i == 49) yawAfterOneSecond = bike->rotation().yawDegrees(), xAfterOneSecond = bike->position().x;
        }
        EXPECT_GT(xAfterOneSecond * dir, 2.0f) << dir;
        EXPECT_GT(yawAfterOneSecond * dir, 30.0f) << dir;
        EXPECT_GT(minUp, 0.8f) << dir;
        EXPECT_EQ(controller->recoveries(), 0) << dir;
    }
}

TEST_F(BikeFixture, HeldBikeIgnoresItsInputs) {
    role = BikeRole::Opponent;
    build(opponentBike());
    ASSERT_FALSE(controller->canBeControlled);
    auto* driver = bike->find<ComputerDriver>();
    driver->setEnabled(false);
    run(0.5f);  // settle on the suspension
    Vec3 start = bike->position();
    controller->throttleInput = 1;
    controller->steerInput = 1;
    controller->nitroInput = true;
    run(3);
    Vec3 moved = bike->position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f);
    EXPECT_EQ(controller->nitroBursts, 0);
    controller->canBeControlled = true;
    run(2);
    EXPECT_GT(controller->speed(), 3.0f);
}

TEST(QuadBikeParts, ControllerAddedBeforeItsBodyStillDrives) {
    MemoryStore store;
    Engine engine{store};
    VehicleController* controller = nullptr;
    SceneObject* bike = nullptr;
    engine.registerScene("T", [&](Scene& s) {
        flatGround(s);
        bike = &s.create("Bike");
        bike->setLocalPosition({0, 0.6f, 0});
        controller = &bike->add<VehicleController>();
        auto& body = bike->add<Collider>();
        body.size = controller->stats.chassisSize;
        body.center = {0, controller->stats.chassisLift, 0};
        body.type = BodyType::Dynamic;
        body.mass = controller->stats.mass;
    });
    engine.loadSceneNow("T");
    controller->throttleInput = 1;
    for (int i = 0; i < 150; ++i) engine.frame(0.02);
    EXPECT_GT(bike->position().z, 5.0f);
    EXPECT_GT(bike->up().y, 0.95f);
}

TEST_F(BikeFixture, FrontLeftWheelIsAChildAtTheFrontAxle) {
    build();
    SceneObject* fl = bike->findChild("WheelFL");
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(controller->frontLeftWheel(), fl);
    run(1);
    EXPECT_NEAR(fl->localPosition().z, playerBike(0).axleFront, 1e-3f);
    EXPECT_LT(fl->localPosition().x, 0.0f);
    EXPECT_TRUE(controller->wheelContact(kWheelFL).inContact);
}

TEST_F(BikeFixture, UpsideDownBikeIsPutBackOnItsWheels) {
    build();
    bike->setPosition({0, 1.5f, 0});
    bike->setRotation(Quat::angleAxis(180, kForward));
    run(0.5f);
    EXPECT_LT(upright(), 0.0f);
    run(3);
    EXPECT_EQ(controller->recoveries(), 1);
    EXPECT_GT(upright(), 0.95f);
    controller->throttleInput = 1;
    run(2);
    EXPECT_GT(controller->speed(), 3.0f);
}

// Righting is for a bike that has come to rest on its side or back, not one still sliding or
// rolling, which may yet land on its wheels.
TEST_F(BikeFixture, TippedBikeStillMovingFastIsLeftAlone) {
    build();
    bike->setPosition({0, 0.8f, -300});
    bike->setRotation(Quat::angleAxis(180, kForward));
    run(0.1f);
    btRigidBody* body = bike->find<Collider>()->body();
    body->activate(true);
    body->setLinearVelocity(btVector3(0, 0, 40));
    float fastAndTipped = 0;
    for (int i = 0; i < 400 && body->getLinearVelocity().length() > 4.0f; ++i) {
        run(0.02f);
        if (upright() < 0.5f) fastAndTipped += 0.02f;
        ASSERT_EQ(controller->recoveries(), 0)
            << "righted while moving at " << body->getLinearVelocity().length() << " m/s";
    }
    ASSERT_GT(fastAndTipped, 2.0f) << "the slide must outlast the time a still bike waits to be righted";
    run(6);
    EXPECT_EQ(controller->recoveries(), 1);
    EXPECT_GT(upright(), 0.95f);
}

TEST_F(BikeFixture, NitroPushesPastTheTopSpeed) {
    build();
    controller->throttleInput = 1;
    run(10);
    const float plain = controller->speed();
    controller->nitroInput = true;
    run(2);
    EXPECT_GT(controller->speed(), plain + 1.0f);
    EXPECT_TRUE(controller->nitroSound->playing());
    EXPECT_EQ(controller->nitroBursts, 1);
    EXPECT_FALSE(store.has(saved::kNitroBursts));  // the race writes it, not the bike
    EXPECT_LT(controller->nitro().reserve, playerBike(0).nitroCapacity);
}

// What the sound and the renderer hear and show of the ride comes from the bike: its engine note
// hears its speed and nitro, its look shows the flame, and the note stops with the controller.
TEST_F(BikeFixture, TheEngineNoteAndTheLookFollowTheRide) {
    build();
    ASSERT_NE(controller->engineTone, nullptr);
    ASSERT_NE(controller->look, nullptr);
    EXPECT_EQ(controller->look->wheels, controller->wheels);
    controller->throttleInput = 1;
    controller->nitroInput = true;
    run(2);
    EXPECT_FLOAT_EQ(controller->engineTone->speed, controller->speed());
    EXPECT_GT(controller->engineTone->hz(), controller->engineTone->idleHz);
    EXPECT_TRUE(controller->engineTone->boosting);
    EXPECT_TRUE(controller->look->flame);
    controller->setEnabled(false);
    EXPECT_FALSE(controller->engineTone->isRunning());
    controller->setEnabled(true);
    EXPECT_TRUE(controller->engineTone->isRunning());
}

// The autopilot laps a square loop, turns the corners and keeps counting waypoints.
TEST_F(BikeFixture, AutopilotLapsALoop) {
    WaypointContainer* loop = nullptr;
    extra = [&](Scene& s) { loop = &squareLoop(s); };
    build();
    ASSERT_TRUE(setAutopilot(*engine.scene(), true));
    EXPECT_TRUE(autopilotOn(*engine.scene()));
    auto* driver = bike->find<ComputerDriver>();
    int reached = 0, last = driver->currentWaypoint;
    float minUp = 1;
    for (int i = 0; i < 60 * 50; ++i) {
        engine.frame(0.02);
        if (driver->currentWaypoint != last) ++reached, last = driver->currentWaypoint;
        minUp = std::min(minUp, upright());
    }
    EXPECT_GE(reached, loop->count() + 2);  // more than a lap of 640 m in a minute
    EXPECT_EQ(driver->resets, 0);
    EXPECT_GT(minUp, 0.5f);
    EXPECT_EQ(controller->nitroBursts, 0);
    ASSERT_TRUE(setAutopilot(*engine.scene(), false));
    EXPECT_FALSE(autopilotOn(*engine.scene()));
    EXPECT_EQ(controller->throttleInput, 0.0f);
}

// A bike parked on the driven line: the computer driver steers round it and drives on.
TEST_F(BikeFixture, ComputerDriverSteersRoundAParkedRacer) {
    SceneObject* parked = nullptr;
    extra = [&](Scene& s) {
        squareLoop(s);
        parked = &s.create("Parked");
        parked->setLocalPosition({0, 0.6f, 35});
        buildQuadBike(*parked, opponentBike(), BikeRole::Opponent);  // held, never released
    };
    role = BikeRole::Opponent;
    build(opponentBike());
    controller->canBeControlled = true;
    auto* driver = bike->find<ComputerDriver>();
    driver->currentWaypoint = 11;
    float closest = 1e9f;
    for (int i = 0; i < 8 * 50; ++i) {
        engine.frame(0.02);
        closest = std::min(closest, distance(bike->position(), parked->position()));
    }
    EXPECT_GT(bike->position().x, 40.0f);  // round the first corner and on along the top side
    EXPECT_GT(closest, 1.5f);              // two bodies 1.1 m wide side by side never touched
    EXPECT_EQ(driver->reversals, 0);
    EXPECT_NEAR(parked->position().z, 35.0f, 0.1f);
}

// Penned in by four walls: it backs out and tries again, then is put back at the last waypoint.
TEST_F(BikeFixture, ComputerDriverStuckForGoodIsPutBackOnTheTrack) {
    extra = [&](Scene& s) {
        squareLoop(s);
        const Vec3 walls[4][2] = {
            {{0, 1, 5}, {12, 2, 1}}, {{0, 1, -5}, {12, 2, 1}}, {{5, 1, 0}, {1, 2, 12}}, {{-5, 1, 0}, {1, 2, 12}}};
        for (const auto& w : walls) {
            auto& o = s.create("Pen");
            o.setLocalPosition(w[0]);
            o.add<Collider>().size = w[1];
        }
    };
    role = BikeRole::Opponent;
    build(opponentBike());
    controller->canBeControlled = true;
    auto* driver = bike->find<ComputerDriver>();
    driver->currentWaypoint = 11;  // (0, 26.7), straight ahead through the pen's wall
    Vec3 putAt{};
    for (int i = 0; i < 20 * 50 && driver->resets == 0; ++i) {
        engine.frame(0.02);
        putAt = bike->position();
    }
    EXPECT_GE(driver->reversals, 2);
    ASSERT_EQ(driver->resets, 1);
    EXPECT_NEAR(putAt.x, 0.0f, 0.5f);  // at waypoint 10, (0, -26.7), outside the pen
    EXPECT_NEAR(putAt.z, -80.0f / 3, 0.5f);
    EXPECT_NEAR(bike->rotation().yawDegrees(), 0.0f, 1.0f);  // facing the waypoint it heads for
}

TEST_F(BikeFixture, ComputerDriverTakesACoinOnLeavingIt) {
    SceneObject* coin = nullptr;
    SceneObject* gate = nullptr;
    extra = [&](Scene& s) {
        squareLoop(s);
        for (SceneObject** o : {&coin, &gate}) {
            *o = &s.create(o == &coin ? "Coin" : "Gate");
            auto& t = (*o)->add<Collider>();
            t.isTrigger = true;
            t.size = {3, 3, 1};
        }
        coin->add<CoinPickup>();
        coin->setLocalPosition({0, 1, 20});
        gate->setLocalPosition({0, 1, 40});
    };
    build();
    setAutopilot(*engine.scene(), true);
    run(2);
    EXPECT_TRUE(coin->activeSelf());  // still inside or not yet through
    run(6);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(gate->activeSelf());  // a trigger that is no coin stays
}

}  // namespace qr
