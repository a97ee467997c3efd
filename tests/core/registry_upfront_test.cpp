// A component class's registry is built when its first instance is attached, not when a delayed
// call or a script first asks for it in the middle of a race.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {

static int gDescribed = 0;

struct LateAsked : Component {
    QR_COMPONENT(LateAsked)
    void ping() {}
};
QR_DESCRIBE(LateAsked) {
    ++gDescribed;
    c.method("ping", &LateAsked::ping);
}

TEST(Registry, BuiltWhenTheFirstInstanceIsAttached) {
    MemoryStore store;
    Engine engine{store};
    engine.registerScene("S", [](Scene& s) {
        SceneObject& o = s.create("O");
        o.setActive(false);
        EXPECT_EQ(gDescribed, 0);
        o.add<LateAsked>();
        EXPECT_EQ(gDescribed, 1);
        s.create("P").add<LateAsked>();
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(gDescribed, 1);
}

}  // namespace qr
