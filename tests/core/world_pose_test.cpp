// An object's world pose follows every move of it or of anything above it, however often it was
// read before the move.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {
namespace {

// Checks that world positions follow a move even when they were read just before it. A chain of
// Top, Mid and Leaf and a separate Other are posed once, then a table of moves runs in order, each
// starting from the pose the last one left. The leaf's position is compared after each move,
// within 1e-4 because turns leave rounding in floats.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(WorldPose, ReadPosesFollowMovesAbove) {
    MemoryStore store;
    Engine engine{store};
    SceneObject *top = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    engine.registerScene("Poses", [&](Scene& s) {
        top = &s.create("Top");
        mid = &s.create("Mid", top);
        leaf = &s.create("Leaf", mid);
        other = &s.create("Other");
        mid->setLocalPosition({0, 0, 10});
        leaf->setLocalPosition({1, 0, 0});
        other->setLocalPosition({100, 0, 0});
    });
    ASSERT_TRUE(engine.loadSceneNow("Poses"));
    expectNear(leaf->position(), {1, 0, 10});

    struct Step {
        const char* what;
        std::function<void()> move;
        Vec3 leafAt;
    };
    // Rows build on one another, so changing one shifts the values below it. The quarter turn
    // sends +z to +x and +x to -z: Mid's offset of 10 lands at 5 + 10 = 15 on x, and the leaf's
    // offset of 1 at -1 on z. The last row relies on setParent with false keeping Mid's local
    // offset {0, 0, 10} under the new parent.
    const Step steps[] = {
        {"the top moves",
         [&] {
             top->setLocalPosition({5, 0, 0});
         },
         {6, 0, 10}},
        {"the top turns a quarter left", [&] { top->setLocalRotation(Quat::angleAxis(90, kUp)); }, {15, 0, -1}},
        {"the middle is placed in the world",
         [&] {
             mid->setPosition({0, 2, 0});
         },
         {0, 2, -1}},
        {"the middle turns back in the world", [&] { mid->setRotation(Quat{}); }, {1, 2, 0}},
        {"the middle moves under another object",
         [&] {
             mid->setParent(other, false);
             mid->setLocalPosition({0, 0, 10});
             mid->setLocalRotation(Quat{});
         },
         {101, 0, 10}},
        {"the leaf moves itself",
         [&] {
             leaf->setLocalPosition({0, 3, 0});
         },
         {100, 3, 10}},
        {"the middle goes back under the top", [&] { mid->setParent(top, false); }, {15, 3, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (void)leaf->position();  // read, and so kept, before the move
        (void)leaf->rotation();
        s.move();
        expectNear(leaf->position(), s.leafAt);
    }
}

}  // namespace
}  // namespace qr
