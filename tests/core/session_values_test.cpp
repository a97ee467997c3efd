// Values a session carries between scenes belong to its engine: another engine in the same
// process has its own, a scene change keeps them, and a reset to the start clears them in place.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {
namespace {

struct Carried {
    int count = 3;
    std::string note;
};

struct TwoEngines : ::testing::Test {
    MemoryStore storeA, storeB;
    Engine a{storeA}, b{storeB};
};

TEST_F(TwoEngines, EachHasItsOwnSessionValues) {
    a.sessionValues().get<Carried>().count = 7;
    EXPECT_EQ(b.sessionValues().get<Carried>().count, 3);
    EXPECT_EQ(a.sessionValues().get<Carried>().count, 7);
    EXPECT_NE(&a.sessionValues().get<Carried>(), &b.sessionValues().get<Carried>());
}

TEST_F(TwoEngines, SceneChangesKeepThemAndAResetClearsThemInPlace) {
    a.registerScene("Empty", [](Scene& s) { s.create("Nothing"); });
    Carried& carried = a.sessionValues().get<Carried>();
    carried = {9, "kept"};
    ASSERT_TRUE(a.loadSceneNow("Empty"));
    a.frame(1.0 / 60);
    ASSERT_TRUE(a.loadSceneNow("Empty"));
    EXPECT_EQ(carried.count, 9);
    EXPECT_EQ(carried.note, "kept");
    a.resetToStart();
    EXPECT_EQ(&a.sessionValues().get<Carried>(), &carried);
    EXPECT_EQ(carried.count, 3);
    EXPECT_EQ(carried.note, "");
}

}  // namespace
}  // namespace qr
