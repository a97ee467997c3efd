// The chase camera follows its target from behind and stops when switched off.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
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

}  // namespace qr
