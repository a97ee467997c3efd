// Looking objects up by tag: the first active one in the order the scene made them, whenever and
// however often their tags changed.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {
namespace {

TEST(TagLookup, FirstActiveInMakingOrderThroughRetags) {
    MemoryStore store;
    Engine engine{store};
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    engine.registerScene("Tags", [&](Scene& s) {
        a = &s.create("A");
        b = &s.create("B");
        c = &s.create("C");
        c->setTag("Finish");  // tagged first, made last
        a->setTag("Finish");
    });
    ASSERT_TRUE(engine.loadSceneNow("Tags"));
    Scene& s = *engine.scene();
    EXPECT_EQ(s.findActiveByTag("Finish"), a);
    EXPECT_EQ(s.countActiveByTag("Finish"), 2);
    EXPECT_EQ(s.findActiveByTag("Untagged"), b);

    b->setTag("Finish");
    EXPECT_EQ(s.countActiveByTag("Finish"), 3);
    a->setActive(false);
    EXPECT_EQ(s.findActiveByTag("Finish"), b);
    EXPECT_EQ(s.countActiveByTag("Finish"), 2);

    b->setTag("Player");
    EXPECT_EQ(s.findActiveByTag("Finish"), c);
    EXPECT_EQ(s.findActiveByTag("Player"), b);
    EXPECT_EQ(s.findActiveByTag("Untagged"), nullptr);
    b->setTag("Player");  // the same tag again changes nothing
    EXPECT_EQ(s.countActiveByTag("Player"), 1);
    EXPECT_EQ(s.findActiveByTag("Nobody"), nullptr);
    EXPECT_EQ(s.countActiveByTag("Nobody"), 0);
}

}  // namespace
}  // namespace qr
