// The chase camera follows its target from behind and stops when switched off.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/store/memory_store.h"
#include "platform/vehicle/chase_camera.h"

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
