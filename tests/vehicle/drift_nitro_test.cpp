// Skid-mark chains and nitro bursts, and the "skid" and "nos" keys the race writes from them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/skid_marks.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/nitro.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/race_counters.h"
#include "scenes/quad_bike.h"
#include "state/bike_table.h"
#include "state/keys.h"

namespace qr {

namespace {

struct SceneFixture : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    void load(std::function<void(Scene&)> content) {
        engine.registerScene("T", std::move(content));
        engine.loadSceneNow("T");
    }
};

}  // namespace

// Each step lists, per wheel, whether it slides; a sliding wheel moves 0.5 m a step (a gap of
// 0.03 m when `tight`, below the spacing at which marks are laid).
TEST_F(SceneFixture, SkidChainsCountOnceFromTheirSecondMark) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // one character per wheel: 's' slides, '.' grips
        int chains;
        bool tight = false;
    };
    const Case cases[] = {
        {"a slide of one step lays one mark", {"s", "."}, 0},
        {"a chain of two marks", {"s", "s", "."}, 1},
        {"a long chain counts once", {"s", "s", "s", "s", "s", "s"}, 1},
        {"two wheels sliding together", {"ss", "ss", "ss"}, 2},
        {"one wheel, two slides", {"s", "s", ".", "s", "s"}, 2},
        {"a grip in between leaves two single marks", {"s", ".", "s", "."}, 0},
        {"marks too close to the last are not laid", {"s", "s", "s"}, 0, true},
        {"four wheels, one of them briefly", {"ssss", "sss.", "sss."}, 3},
    };
    for (const Case& k : cases) {
        load([](Scene&) {});
        SkidMarks& marks = SkidMarks::in(*engine.scene());
        std::vector<SkidTrail> wheels(k.steps.front().size());
        for (size_t step = 0; step < k.steps.size(); ++step)
            for (size_t w = 0; w < wheels.size(); ++w) {
                Vec3 p{static_cast<float>(w) * 2, 0, static_cast<float>(step) * (k.tight ? 0.03f : 0.5f)};
                wheels[w].step(marks, k.steps[step][w] == 's', p, kUp, 1);
            }
        EXPECT_EQ(marks.chainCount(), k.chains) << k.what;
    }
}

TEST_F(SceneFixture, SkidCountStartsAfreshWithEachScene) {
    load([](Scene&) {});
    SkidTrail t;
    for (int i = 0; i < 3; ++i) t.step(SkidMarks::in(*engine.scene()), true, {0, 0, static_cast<float>(i)}, kUp, 1);
    EXPECT_EQ(SkidMarks::in(*engine.scene()).chainCount(), 1);
    load([](Scene&) {});
    SkidTrail u;
    for (int i = 0; i < 3; ++i) u.step(SkidMarks::in(*engine.scene()), true, {0, 0, static_cast<float>(i)}, kUp, 1);
    EXPECT_EQ(SkidMarks::in(*engine.scene()).chainCount(), 1);  // the new scene's first chain, not the second overall
}

TEST(SkidMarks, OldMarksMakeRoomWithoutGrowing) {
    MemoryStore store;
    Engine engine{store};
    engine.registerScene("T", [](Scene&) {});
    engine.loadSceneNow("T");
    SkidMarks& marks = SkidMarks::in(*engine.scene());
    SkidTrail t;
    for (int i = 0; i < SkidMarks::kCapacity + 100; ++i) t.step(marks, true, {0, 0, static_cast<float>(i)}, kUp, 1);
    EXPECT_EQ(marks.markCount(), SkidMarks::kCapacity);
    EXPECT_EQ(marks.marks().size(), static_cast<size_t>(SkidMarks::kCapacity));
    EXPECT_EQ(marks.chainCount(), 1);
}

// Each phase holds the button and throttle for a number of steps of 0.02 s.
TEST(NitroTank, BurstsAreCountedWhereBoostStarts) {
    struct Phase {
        bool button;
        float throttle;
        int steps;
    };
    struct Case {
        const char* what;
        float reserve;
        std::vector<Phase> phases;
        int bursts;
    };
    const Case cases[] = {
        {"one continuous boost", 100, {{true, 1, 100}}, 1},
        {"released and pressed again", 100, {{true, 1, 20}, {false, 1, 5}, {true, 1, 20}}, 2},
        {"throttle at 0.8 is enough", 100, {{true, 0.8f, 10}}, 1},
        {"throttle below 0.8", 100, {{true, 0.79f, 100}}, 0},
        {"reserve at exactly 5", 5, {{true, 1, 1}}, 0},
        {"reserve just above 5", 5.1f, {{true, 1, 1}}, 1},
        {"button without throttle, then throttle", 100, {{true, 0, 10}, {true, 1, 10}}, 1},
        // The reserve refills only while the button is let go: one held press is one burst,
        // however long it is held after the tank runs dry.
        {"held on an empty tank for a minute", 10.25f, {{true, 1, 3000}}, 1},
        {"held, released to refill, pressed again", 10.25f, {{true, 1, 100}, {false, 1, 100}, {true, 1, 10}}, 2},
        {"no button", 100, {{false, 1, 100}}, 0},
        // One held press: the throttle pumped below 0.8 and back five times is still one burst.
        {"five throttle pumps in one press",
         100,
         {{true, 1, 5},
          {true, 0.5f, 3},
          {true, 1, 5},
          {true, 0.5f, 3},
          {true, 1, 5},
          {true, 0.5f, 3},
          {true, 1, 5},
          {true, 0.5f, 3},
          {true, 1, 5},
          {true, 0.5f, 3},
          {true, 1, 5}},
         1},
        {"pumps, let go, pressed again",
         100,
         {{true, 1, 5}, {true, 0, 5}, {true, 1, 5}, {false, 1, 1}, {true, 1, 5}},
         2},
        {"a press on too little reserve, then throttle once refilled",
         4,
         {{true, 1, 5}, {false, 1, 60}, {true, 1, 5}},
         1},
    };
    for (const Case& k : cases) {
        NitroTank tank;
        tank.reserve = k.reserve;
        int bursts = 0;
        for (const Phase& p : k.phases)
            for (int i = 0; i < p.steps; ++i) bursts += tank.step(p.button, p.throttle, 0.02f) ? 1 : 0;
        EXPECT_EQ(bursts, k.bursts) << k.what;
    }
}

TEST(NitroTank, ReserveBurnsAndRefillsWithinItsCapacity) {
    NitroTank tank;  // 100 units, 25/s burn, 6/s refill
    for (int i = 0; i < 50; ++i) tank.step(true, 1, 0.02f);
    EXPECT_NEAR(tank.reserve, 75.0f, 1e-3f);
    for (int i = 0; i < 500; ++i) tank.step(true, 0, 0.02f);  // pressed without the gas: no refill
    EXPECT_NEAR(tank.reserve, 75.0f, 1e-3f);
    for (int i = 0; i < 500; ++i) tank.step(false, 1, 0.02f);
    EXPECT_FLOAT_EQ(tank.reserve, 100.0f);
    tank.capacity = 0;
    tank.reserve = 0;
    EXPECT_FALSE(tank.step(true, 1, 0.02f));  // a bike without nitro
}

// A real bike with the race's counters: "nos" follows this bike's own count and "skid" the
// scene's chains; a scene without either leaves the keys alone, and the bike alone writes nothing.
TEST_F(SceneFixture, RaceCountersWriteTheBikesBurstsAndTheScenesChains) {
    VehicleController* controller = nullptr;
    bool counted = true;
    auto bikeScene = [&](Scene& s) {
        auto& g = s.create("Ground").add<Collider>();
        g.size = {400, 1, 400};
        g.center = {0, -0.5f, 0};
        SceneObject& bike = s.create("Bike");
        bike.setLocalPosition({0, 0.6f, 0});
        controller = buildQuadBike(bike, playerBike(2), BikeRole::Player).controller;
        if (counted) bike.add<RaceCounters>();
    };
    auto burst = [&] {
        controller->nitroInput = true;
        for (int i = 0; i < 20; ++i) engine.frame(0.02);
        controller->nitroInput = false;
        for (int i = 0; i < 5; ++i) engine.frame(0.02);
    };
    store.setInt(saved::kNitroBursts, 7);
    store.setInt(saved::kDrifts, 9);  // left by an earlier race
    load(bikeScene);
    controller->playerInput = false;
    controller->throttleInput = 1;
    for (int i = 0; i < 100; ++i) engine.frame(0.02);
    EXPECT_EQ(store.getInt(saved::kNitroBursts), 7);
    EXPECT_EQ(store.getInt(saved::kDrifts), 9);
    for (int press = 1; press <= 2; ++press) {
        burst();
        EXPECT_EQ(store.getInt(saved::kNitroBursts), press);
    }
    SkidTrail t;
    for (int i = 0; i < 3; ++i) t.step(SkidMarks::in(*engine.scene()), true, {0, 0, static_cast<float>(i)}, kUp, 1);
    engine.frame(0.02);
    EXPECT_EQ(store.getInt(saved::kDrifts), 1);
    load(bikeScene);
    for (int i = 0; i < 100; ++i) engine.frame(0.02);
    EXPECT_EQ(store.getInt(saved::kNitroBursts), 2);
    EXPECT_EQ(store.getInt(saved::kDrifts), 1);

    counted = false;
    load(bikeScene);
    controller->playerInput = false;
    controller->throttleInput = 1;
    for (int i = 0; i < 100; ++i) engine.frame(0.02);
    burst();
    EXPECT_EQ(controller->nitroBursts, 1);
    EXPECT_EQ(store.getInt(saved::kNitroBursts), 2);
}

// Real wheels: driving straight lays nothing; a handbrake turn at speed lays chains.
TEST_F(SceneFixture, SlidingWheelsOfARealBikeLayChains) {
    for (bool drift : {false, true}) {
        VehicleController* controller = nullptr;
        load([&](Scene& s) {
            auto& g = s.create("Ground").add<Collider>();
            g.size = {600, 1, 600};
            g.center = {0, -0.5f, 0};
            SceneObject& bike = s.create("Bike");
            bike.setLocalPosition({0, 0.6f, -200});
            controller = buildQuadBike(bike, opponentBike(), BikeRole::Opponent).controller;
            controller->canBeControlled = true;
            bike.find<ComputerDriver>()->setEnabled(false);
        });
        controller->throttleInput = 1;
        for (int i = 0; i < 300; ++i) engine.frame(0.02);
        if (drift) {
            controller->steerInput = 1;
            controller->handbrakeInput = true;
        }
        for (int i = 0; i < 100; ++i) engine.frame(0.02);
        const int chains = SkidMarks::in(*engine.scene()).chainCount();
        EXPECT_EQ(controller->skidSound->playCount() > 0, drift);
        if (drift) EXPECT_GE(chains, 2) << "handbrake turn";
        else
            EXPECT_EQ(chains, 0) << "straight";
    }
}

}  // namespace qr
