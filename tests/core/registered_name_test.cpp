// A class registered under a name other than its C++ name: scenes, fields and methods are found by the
// registered names only, so renaming the C++ side never breaks a script or a saved binding.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {

// Registers a component under strings that differ from its C++ names and checks that lookups
// answer to the registered ones. The fixture loads a scene holding one such component and keeps a
// pointer to it. The tests look up the class through the scene, and fields and methods through its
// ClassInfo, then compare the results with the live object.
struct LapCounterUnderTest : Component {
    QR_COMPONENT(LapCounterUnderTest)
    int lapsDone = 0;
    std::string banner;
    void addLap() { ++lapsDone; }
};

QR_DESCRIBE_AS(LapCounterUnderTest, "Lap_Countr") {
    c.field("LapsDon", &LapCounterUnderTest::lapsDone)
        .field("bannr", &LapCounterUnderTest::banner)
        .method("funcone", &LapCounterUnderTest::addLap);
}

struct RegisteredNameFixture : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    LapCounterUnderTest* counter = nullptr;

    void SetUp() override {
        // The builder runs inside loadSceneNow, so counter is set by the time SetUp returns. It
        // points into the loaded scene and is good only as long as that scene lives.
        engine.registerScene("Test", [this](Scene& s) { counter = &s.create("Counter").add<LapCounterUnderTest>(); });
        engine.loadSceneNow("Test");
    }
};

TEST_F(RegisteredNameFixture, ClassIsFoundByItsRegisteredNameOnly) {
    EXPECT_EQ(counter->classInfo().name(), "Lap_Countr");
    EXPECT_EQ(engine.scene()->firstOfClass("Lap_Countr"), counter);
    EXPECT_EQ(engine.scene()->componentOn("Lap_Countr", "Counter"), counter);
    EXPECT_EQ(engine.scene()->firstOfClass("LapCounterUnderTest"), nullptr);
}

TEST_F(RegisteredNameFixture, FieldsAndMethodsResolveByRegisteredNames) {
    const ClassInfo& info = counter->classInfo();
    ASSERT_NE(info.field("LapsDon"), nullptr);
    EXPECT_EQ(info.field("lapsDone"), nullptr);
    ASSERT_TRUE(info.field("LapsDon")->set(*counter, FieldValue{3}));
    EXPECT_EQ(counter->lapsDone, 3);
    ASSERT_TRUE(info.field("bannr")->set(*counter, FieldValue{std::string("Lap 3")}));
    EXPECT_EQ(std::get<std::string>(info.field("bannr")->get(*counter)), "Lap 3");
    ASSERT_NE(info.method("funcone"), nullptr);
    EXPECT_EQ(info.method("addLap"), nullptr);
    info.method("funcone")->call(*counter);
    // The field was set to 3 by name and the method then added one, so reading 4 shows that both
    // reach the same member.
    EXPECT_EQ(std::get<int>(info.field("LapsDon")->get(*counter)), 4);
}

}  // namespace qr
