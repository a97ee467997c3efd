// What the 3D view shows, read from the scene: camera, bikes, coins, shadows and draw distance.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/drawn_props.h"
#include "platform/render/frame_view.h"
#include "platform/render/mesh.h"

#include <functional>
#include <memory>
#include "platform/render/bike_look.h"
#include "platform/render/sky_material.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/chase_camera.h"

namespace qr {
namespace {

// Builds small scenes and checks what buildFrameView reads out of them. The fixture loads a scene
// with a player bike, a second bike 400 ahead, a coin 10 ahead and a camera chasing the player.
// Its tests change those objects or add others, then build a new view, since one built earlier
// does not follow the scene. The StillView tests set up their own engines, to check when a view
// counts as still and that a reused FrameView keeps nothing from the frame before.
struct View : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    WheelMemory wheels;
    SceneObject *bike = nullptr, *far = nullptr, *coin = nullptr, *camera = nullptr;
    void SetUp() override {
        // The object pointers stay null until loadSceneNow runs this function, so no test may use
        // them before SetUp has finished.
        engine.registerScene("T", [this](Scene& s) {
            bike = &s.create("Bike");
            bike->setTag("Player");
            bike->add<BikeLook>();
            far = &s.create("FarBike");
            far->setTag("AI1");
            far->add<BikeLook>();
            far->setLocalPosition({0, 0, 400});
            coin = &s.create("Coin");
            coin->add<DrawnProp>().model = PropModel::Coin;
            coin->setLocalPosition({0, 0, 10});
            camera = &s.create("Camera");
            camera->add<ChaseCamera>().target = bike;
            camera->setLocalPosition({0, 3, -7});
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    // Views built within one test share the same wheel memory.
    FrameView view(int quality) { return buildFrameView(engine, qualitySettings(quality), wheels); }
};

TEST_F(View, TheRunningChaseCameraIsTheEye) {
    // The frame lets the chase camera run first, so the eye is compared with where the camera is
    // now, not with the place SetUp gave it.
    engine.frame(0.02);
    Vec3 eye = view(2).camera.eye;
    EXPECT_NEAR(eye.y, camera->position().y, 1e-4);
    EXPECT_NEAR(eye.z, camera->position().z, 1e-4);
    camera->find<ChaseCamera>()->setEnabled(false);
    // Without a running camera the view looks at the first bike from its front quarter.
    FrameView v = view(2);
    // The chase camera started at z -7, behind the bike; a positive z shows that the eye has
    // changed sides.
    EXPECT_GT(v.camera.eye.z, 0);
}

TEST_F(View, OnlyActiveBikesAndCoinsWithinTheDrawDistanceAreDrawn) {
    FrameView low = view(0), high = view(4);
    // The far bike is 400 from the origin and about 407 from the camera. A limit below 400 drops
    // it and one above 420 keeps it, whichever of the two the distance is measured from.
    ASSERT_LT(qualitySettings(0).drawDistance, 400);
    ASSERT_GT(qualitySettings(4).drawDistance, 420);
    EXPECT_EQ(low.vehicles.size(), 1u);
    EXPECT_EQ(high.vehicles.size(), 2u);
    EXPECT_EQ(high.coins.size(), 1u);
    coin->setActive(false);  // picked up
    bike->setActive(false);
    FrameView after = view(4);
    EXPECT_EQ(after.coins.size(), 0u);
    // Fatal, so that the index below is not reached with an empty list.
    ASSERT_EQ(after.vehicles.size(), 1u);
    EXPECT_EQ(after.vehicles[0].object, far);
}

TEST_F(View, BlobShadowsFollowTheQualityLevel) {
    EXPECT_TRUE(view(0).blobs.empty());
    FrameView v = view(3);
    // Two bikes and a coin are in the scene, but only two blobs are expected. The first must lie
    // at z 0, where the player's bike stands.
    ASSERT_EQ(v.blobs.size(), 2u);
    EXPECT_NEAR(v.blobs[0].centre.z, 0, 1e-4);
}

TEST_F(View, CoinsTurnWithGameTime) {
    // The matrix is copied because the view is a temporary, and at(0) throws if no coin was drawn.
    Mat4 before = view(2).coins.at(0);
    engine.frame(0.25);
    Mat4 after = view(2).coins.at(0);
    EXPECT_GT(std::abs(before.at(0, 0) - after.at(0, 0)), 0.1f);
}

TEST_F(View, WheelsRollWithTheDistanceTravelled) {
    // The first call for an object has no earlier position to measure from, so it gives 0 wherever
    // the object stands.
    float first = wheels.spin(bike, {0, 0, 0}, kForward, 0.5f);
    float rolled = wheels.spin(bike, {0, 0, 0.5f}, kForward, 0.5f);
    EXPECT_FLOAT_EQ(first, 0);
    EXPECT_NEAR(rolled, 57.2958f, 0.01f);  // half a metre on a half-metre wheel: one radian
    // The angle is a running total with a sign: rolling half a metre back takes off the 57.3
    // degrees gained before.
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

TEST_F(View, NightSkiesLightTheRunningStreetLamps) {
    Scene& s = *engine.scene();
    SceneObject& track = s.create("Track");
    track.setLocalPosition({100, 0, 0});
    track.setLocalRotation(Quat::angleAxis(90, kUp));
    StreetLamps& lamps = track.add<StreetLamps>();
    // Each post has a place in the track's space and a turn in degrees; these two stand on
    // opposite sides of the road.
    lamps.posts = {{{8, 0, 0}, 0}, {{-8, 0, 30}, 180}, {{8, 0, 5000}, 0}};
    EXPECT_TRUE(view(4).lamps.empty());  // no sky: day
    SkyMaterial& night = s.create("Night").add<SkyMaterial>();
    night.night = true;
    engine.setRenderSky(&night);
    FrameView v = view(4);
    // In the track's space; the third stands beyond the draw distance.
    ASSERT_EQ(v.lamps.size(), 2u);
    // Transforming the origin gives a post's place in the world. The track's quarter turn takes
    // its +z to world +x and its +x to world -z, so {8, 0, 0} lands at (100, 0, -8) and {-8, 0,
    // 30} at (130, 0, 8).
    const Vec3 first = v.lamps[0].transformPoint({}), second = v.lamps[1].transformPoint({});
    EXPECT_NEAR(first.x, 100, 1e-3);
    EXPECT_NEAR(first.z, -8, 1e-3);
    EXPECT_NEAR(second.x, 130, 1e-3);
    EXPECT_NEAR(second.z, 8, 1e-3);
    // Each post's arm turns with its track: the first reaches along the track's +x.
    const Vec3 arm = v.lamps[0].transformPoint(kForward) - first;
    EXPECT_NEAR(arm.x, 1, 1e-3);
    // The night sky is still set, so only the inactive track can empty the list.
    track.setActive(false);  // another track's lamps
    EXPECT_TRUE(view(4).lamps.empty());
}

// Coins and gantries come from their components whatever the object is called or tagged.
TEST_F(View, PropsAreDrawnByComponentNotByName) {
    Scene& s = *engine.scene();
    SceneObject& finish = s.create("Anything");
    finish.add<DrawnProp>().model = PropModel::FinishGantry;
    auto strip = std::make_shared<MeshData>();
    // The box sizes are half extents: this strip reaches 5 to either side and is almost flat.
    strip->addBox({}, {5, 0.02f, 1}, 0);
    finish.add<DrawnMesh>().mesh = strip;
    SceneObject& tall = s.create("Arch");
    tall.add<DrawnProp>().model = PropModel::FinishGantry;
    auto arch = std::make_shared<MeshData>();
    // As wide and deep as the strip, but 3 high instead of 0.02; the height is what tells the two
    // finish objects apart.
    arch->addBox({}, {5, 3, 1}, 0);
    tall.add<DrawnMesh>().mesh = arch;  // has its own structure
    FrameView v = view(2);
    EXPECT_EQ(v.coins.size(), 1u);
    ASSERT_EQ(v.gantries.size(), 1u);
    // With no rotation this entry is the scale along x, which stretches the gantry model from its
    // own half width to the strip's 5.
    EXPECT_NEAR(v.gantries[0].at(0, 0), 5 / kGantryHalfWidth, 1e-4);  // as wide as the strip
    // Switching off the component alone hides the coin, though its object stays active.
    coin->find<DrawnProp>()->setEnabled(false);
    EXPECT_TRUE(view(2).coins.empty());
}

TEST_F(View, BikesTakeTheirLookColourOrAPlainOne) {
    bike->find<BikeLook>()->look.bodyColour = {0.1f, 0.2f, 0.3f};
    FrameView v = view(4);
    ASSERT_EQ(v.vehicles.size(), 2u);
    // The player's bike was created first and comes first in the list.
    EXPECT_FLOAT_EQ(v.vehicles[0].body.z, 0.3f);
    EXPECT_FLOAT_EQ(v.vehicles[1].body.z, 0.6f);  // a look left as made: plain grey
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
    // Each scene holds at most one thing, so a wrong result points straight at its cause. Even a
    // mesh with no geometry makes the view live.
    const Case cases[] = {
        {"sky and ground only", [](Scene&) {}, true},
        {"a bike", [](Scene& s) { s.create("Bike").add<BikeLook>(); }, false},
        {"a coin", [](Scene& s) { s.create("Coin").add<DrawnProp>(); }, false},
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
        // The view takes its sky from the engine, so the night case has to hand it over; the other
        // cases find none and leave it unset.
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
        coin->add<DrawnProp>();
    });
    ASSERT_TRUE(engine.loadSceneNow("T"));
    WheelMemory wheels;
    // Passed to both builds on purpose: the second starts with the first one's coin still in its
    // list.
    FrameView v;
    buildFrameView(engine, qualitySettings(2), wheels, v);
    EXPECT_EQ(v.coins.size(), 1u);
    coin->setActive(false);
    buildFrameView(engine, qualitySettings(2), wheels, v);
    EXPECT_TRUE(v.coins.empty());
    // The flag is worked out anew as well: with the coin gone, nothing moves.
    EXPECT_TRUE(v.still);
}

}  // namespace
}  // namespace qr
