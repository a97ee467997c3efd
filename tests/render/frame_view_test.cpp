// What the 3D view shows, read from the scene: camera, bikes, coins, shadows and draw distance.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/frame_view.h"
#include "platform/render/mesh.h"

#include <functional>
#include <memory>
#include "platform/render/sky_material.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"

namespace qr {
namespace {

struct View : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    WheelMemory wheels;
    SceneObject *bike = nullptr, *far = nullptr, *coin = nullptr, *camera = nullptr;
    void SetUp() override {
        engine.registerScene("T", [this](Scene& s) {
            bike = &s.create("Bike");
            bike->setTag("Player");
            bike->add<VehicleController>();
            far = &s.create("FarBike");
            far->setTag("AI1");
            far->add<VehicleController>();
            far->setLocalPosition({0, 0, 400});
            coin = &s.create("Coin");
            coin->setTag("coin");
            coin->setLocalPosition({0, 0, 10});
            camera = &s.create("Camera");
            camera->add<ChaseCamera>().target = bike;
            camera->setLocalPosition({0, 3, -7});
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    FrameView view(int quality) { return buildFrameView(engine, qualitySettings(quality), wheels); }
};

TEST_F(View, TheRunningChaseCameraIsTheEye) {
    engine.frame(0.02);
    Vec3 eye = view(2).camera.eye;
    EXPECT_NEAR(eye.y, camera->position().y, 1e-4);
    EXPECT_NEAR(eye.z, camera->position().z, 1e-4);
    camera->find<ChaseCamera>()->setEnabled(false);
    // Without a running camera the view looks at the first bike from its front quarter.
    FrameView v = view(2);
    EXPECT_GT(v.camera.eye.z, 0);
}

TEST_F(View, OnlyActiveBikesAndCoinsWithinTheDrawDistanceAreDrawn) {
    FrameView low = view(0), high = view(4);
    ASSERT_LT(qualitySettings(0).drawDistance, 400);
    ASSERT_GT(qualitySettings(4).drawDistance, 420);
    EXPECT_EQ(low.vehicles.size(), 1u);
    EXPECT_EQ(high.vehicles.size(), 2u);
    EXPECT_EQ(high.coins.size(), 1u);
    coin->setActive(false);  // picked up
    bike->setActive(false);
    FrameView after = view(4);
    EXPECT_EQ(after.coins.size(), 0u);
    ASSERT_EQ(after.vehicles.size(), 1u);
    EXPECT_EQ(after.vehicles[0].object, far);
}

TEST_F(View, BlobShadowsFollowTheQualityLevel) {
    EXPECT_TRUE(view(0).blobs.empty());
    FrameView v = view(3);
    ASSERT_EQ(v.blobs.size(), 2u);
    EXPECT_NEAR(v.blobs[0].centre.z, 0, 1e-4);
}

TEST_F(View, CoinsTurnWithGameTime) {
    Mat4 before = view(2).coins.at(0);
    engine.frame(0.25);
    Mat4 after = view(2).coins.at(0);
    EXPECT_GT(std::abs(before.at(0, 0) - after.at(0, 0)), 0.1f);
}

TEST_F(View, WheelsRollWithTheDistanceTravelled) {
    float first = wheels.spin(bike, {0, 0, 0}, kForward, 0.5f);
    float rolled = wheels.spin(bike, {0, 0, 0.5f}, kForward, 0.5f);
    EXPECT_FLOAT_EQ(first, 0);
    EXPECT_NEAR(rolled, 57.2958f, 0.01f);  // half a metre on a half-metre wheel: one radian
    float back = wheels.spin(bike, {0, 0, 0}, kForward, 0.5f);
    EXPECT_NEAR(back, 0, 0.01f);
}

TEST_F(View, TheEngineSkyIsTheSkyDrawn) {
    EXPECT_EQ(view(2).sky, nullptr);
    SkyMaterial& night = engine.scene()->create("Night").add<SkyMaterial>();
    night.night = true;
    engine.setRenderSky(&night);
    EXPECT_EQ(view(2).sky, &night);
}

TEST_F(View, NightSkiesLightLampsAlongTheRunningTrack) {
    Scene& s = *engine.scene();
    auto& track = s.create("Waypoints").add<WaypointContainer>();
    for (int i = 0; i < 20; ++i) {
        SceneObject& w = s.create("W" + std::to_string(i));
        w.setLocalPosition({0, 0, 10.0f * static_cast<float>(i)});
        track.waypoints.push_back(&w);
    }
    EXPECT_TRUE(view(4).lamps.empty());  // no sky: day
    SkyMaterial& night = s.create("Night").add<SkyMaterial>();
    night.night = true;
    engine.setRenderSky(&night);
    FrameView v = view(4);
    // 190 m of track, a lamp at least every kLampSpacing metres.
    ASSERT_EQ(v.lamps.size(), 7u);
    for (size_t i = 0; i < v.lamps.size(); ++i) {
        Vec3 foot = v.lamps[i].transformPoint({});
        EXPECT_NEAR(std::abs(foot.x), kLampOffset, 1e-3) << i;
        if (i > 0) {
            EXPECT_LT(foot.x * v.lamps[i - 1].transformPoint({}).x, 0) << "sides alternate";
        }
    }
    track.object().setActive(false);  // another track's waypoints
    EXPECT_TRUE(view(4).lamps.empty());
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// A menu's backdrop is still, and the renderer then shows its last picture again; anything that
// moves or changes by itself makes the view live.
TEST(StillView, OnlyAViewWithNothingMovingIsStill) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> add;
        bool still;
    };
    const Case cases[] = {
        {"sky and ground only", [](Scene&) {}, true},
        {"a bike", [](Scene& s) { s.create("Bike").add<VehicleController>(); }, false},
        {"a coin", [](Scene& s) { s.create("Coin").setTag("coin"); }, false},
        {"a scene mesh", [](Scene& s) { s.create("Wall").add<DrawnMesh>().mesh = std::make_shared<MeshData>(); },
         false},
        {"a chase camera", [](Scene& s) { s.create("Camera").add<ChaseCamera>(); }, false},
        {"a night sky (stars twinkle)", [](Scene& s) { s.create("Sky").add<SkyMaterial>().night = true; }, false},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        Engine engine{store};
        engine.registerScene("T", c.add);
        ASSERT_TRUE(engine.loadSceneNow("T"));
        if (auto* sky = engine.scene()->first<SkyMaterial>(true)) engine.setRenderSky(sky);
        WheelMemory wheels;
        EXPECT_EQ(buildFrameView(engine, qualitySettings(2), wheels).still, c.still) << c.what;
    }
}

TEST(StillView, AViewBuiltIntoLastFramesListsHoldsOnlyThisFramesThings) {
    MemoryStore store;
    Engine engine{store};
    SceneObject* coin = nullptr;
    engine.registerScene("T", [&](Scene& s) {
        coin = &s.create("Coin");
        coin->setTag("coin");
    });
    ASSERT_TRUE(engine.loadSceneNow("T"));
    WheelMemory wheels;
    FrameView v;
    buildFrameView(engine, qualitySettings(2), wheels, v);
    EXPECT_EQ(v.coins.size(), 1u);
    coin->setActive(false);
    buildFrameView(engine, qualitySettings(2), wheels, v);
    EXPECT_TRUE(v.coins.empty());
    EXPECT_TRUE(v.still);
}

}  // namespace
}  // namespace qr
