// The chase camera follows its target from behind and stops when switched off.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/chase_camera.h"

#include <algorithm>

namespace qr {

TEST(ChaseCamera, FollowsUntilSwitchedOff) {
    MemoryStore store;
    Engine engine{store};
    SceneObject* bike = nullptr;
    ChaseCamera* cam = nullptr;
    engine.registerScene("T", [&](Scene& s) {
        bike = &s.create("Bike");
        cam = &s.create("Camera").add<ChaseCamera>();
        cam->target = bike;
    });
    engine.loadSceneNow("T");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_NEAR(cam->object().position().z, -cam->distance, 0.1f);  // behind the bike, which faces +z
    EXPECT_NEAR(cam->object().position().y, cam->height, 0.1f);
    cam->setEnabled(false);
    const Vec3 stopped = cam->object().position();
    bike->setPosition({0, 0, 100});
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(cam->object().position(), stopped);
    cam->setEnabled(true);
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_NEAR(cam->object().position().z, 100 - cam->distance, 0.5f);
}

TEST(ChaseCamera, StaysInFrontOfAWallBehindItsTarget) {
    MemoryStore store;
    Engine engine{store};
    SceneObject* bike = nullptr;
    ChaseCamera* cam = nullptr;
    engine.registerScene("T", [&](Scene& s) {
        bike = &s.create("Bike");
        auto& wall = s.create("Wall");
        wall.setLayer(9);
        wall.setPosition({0, 2, -3});
        wall.add<Collider>().size = {20, 6, 0.5f};
        auto& gate = s.create("Gate");  // a trigger is never in the way
        gate.setLayer(9);
        gate.setPosition({0, 2, -1.5f});
        Collider& g = gate.add<Collider>();
        g.size = {20, 6, 0.2f};
        g.isTrigger = true;
        cam = &s.create("Camera").add<ChaseCamera>();
        cam->target = bike;
    });
    engine.loadSceneNow("T");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_LT(cam->object().position().z, -3.0f);  // without the test it looks through the wall
    cam->obstacleLayers = 1u << 9;
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_GT(cam->object().position().z, -3.0f + 0.25f);
    EXPECT_LT(cam->object().position().z, -1.5f);
}

}  // namespace qr

namespace qr {

namespace {

struct CameraScene {
    MemoryStore store;
    Engine engine{store};
    SceneObject* bike = nullptr;
    ChaseCamera* cam = nullptr;
    // A wall across the way behind the bike, its face `behind` metres back.
    explicit CameraScene(float behind = 0) {
        engine.registerScene("T", [&, behind](Scene& s) {
            bike = &s.create("Bike");
            if (behind > 0) {
                auto& wall = s.create("Wall");
                wall.setLayer(9);
                wall.setPosition({0, 3, -behind - 0.5f});
                wall.add<Collider>().size = {20, 6, 1};
            }
            cam = &s.create("Camera").add<ChaseCamera>();
            cam->target = bike;
            cam->obstacleLayers = 1u << 9;
        });
        engine.loadSceneNow("T");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    float fromRider() const { return distance(cam->object().position(), cam->pivot()); }
};

}  // namespace

// Backed up to a wall, the camera cannot sit behind the rider: it rises over the rider rather than
// come inside the bike or the wall.
TEST(ChaseCamera, AWallCloseBehindLiftsItOverTheRider) {
    for (float behind : {1.0f, 1.6f, 2.5f}) {  // the bike's tail is 1 m behind its middle
        CameraScene c(behind);
        c.frames(120);
        const Vec3 p = c.cam->object().position();
        EXPECT_GE(c.fromRider(), c.cam->minDistance - 0.01f) << behind;
        EXPECT_GE(p.z, -behind + c.cam->radius - 0.02f) << behind;  // in front of the wall's face
        EXPECT_GT(p.y, c.cam->pivot().y + 1.0f) << behind;
        EXPECT_LT(c.cam->object().forward().y, -0.5f) << behind;  // looking down at the rider
    }
}

// A bike that spins round at once: the lagging camera swings round it, never through it.
TEST(ChaseCamera, KeepsItsDistanceWhileSwingingRoundASpin) {
    CameraScene c;
    c.frames(120);
    c.bike->setRotation(Quat::angleAxis(180, kUp));
    float nearest = 100;
    for (int i = 0; i < 120; ++i) {
        c.frames(1);
        nearest = std::min(nearest, c.fromRider());
    }
    EXPECT_GE(nearest, c.cam->minDistance - 0.01f);
    EXPECT_GT(c.cam->object().position().z, 0.5f * c.cam->distance);  // behind the turned bike by now
}

// The mirror view looks back from in front of the bike, at once; switched off, it is behind again.
TEST(ChaseCamera, LookBackCutsToTheViewFromInFront) {
    CameraScene c;
    c.frames(120);
    c.cam->lookBack = true;
    c.frames(1);
    EXPECT_NEAR(c.cam->object().position().z, c.cam->distance, 0.01f);
    EXPECT_LT(c.cam->object().forward().z, -0.5f);  // facing the bike and what follows it
    c.cam->lookBack = false;
    c.frames(1);
    EXPECT_NEAR(c.cam->object().position().z, -c.cam->distance, 0.01f);
    EXPECT_GT(c.cam->object().forward().z, 0.5f);
}

}  // namespace qr
