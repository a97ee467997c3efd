// The engine's render sky belongs to the scene that set it.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/sky_material.h"
#include "platform/store/memory_store.h"

namespace qr {
namespace {

TEST(RenderSky, ALoadedSceneStartsWithoutTheOldScenesSky) {
    MemoryStore store;
    Engine engine(store);
    engine.registerScene("WithSky", [&engine](Scene& s) { engine.setRenderSky(&s.create("Sky").add<SkyMaterial>()); });
    engine.registerScene("Plain", [](Scene& s) { s.create("Nothing"); });
    ASSERT_TRUE(engine.loadSceneNow("WithSky"));
    ASSERT_NE(engine.renderSky(), nullptr);
    engine.loadScene("Plain");
    engine.frame(0.02);
    EXPECT_EQ(engine.sceneName(), "Plain");
    EXPECT_EQ(engine.renderSky(), nullptr);  // not a pointer into the destroyed scene
}

}  // namespace
}  // namespace qr
