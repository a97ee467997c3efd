// A class registered under a name other than its C++ name: scenes, fields and methods are found by the
// registered names only, so renaming the C++ side never breaks a script or a saved binding.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {

// Registers two component classes under names that differ from their C++ ones, then reaches them
// through the scene's lookups and their class info. One class has plain fields and a method; the
// other maps numbered names onto array elements. Values are written by registered name and read
// back from the C++ members, or the other way round, to show that both sides share the same
// storage.
struct LapCounterUnderTest : Component {
    QR_COMPONENT(LapCounterUnderTest)
    int lapsDone = 0;
    std::string banner;
    void addLap() { ++lapsDone; }
};

QR_DESCRIBE_AS(LapCounterUnderTest, "Lap_Countr") {
    // The registered spellings are the keys that lookups compare, so they must stay exactly as
    // written even where they look misspelt.
    c.field("LapsDon", &LapCounterUnderTest::lapsDone)
        .field("bannr", &LapCounterUnderTest::banner)
        .method("funcone", &LapCounterUnderTest::addLap);
}

// Records in an array, each of their members under a numbered name of its own.
struct GridUnderTest : Component {
    QR_COMPONENT(GridUnderTest)
    struct Slot {
        int laps = 0;
        SceneObject* bike = nullptr;
    };
    std::array<Slot, 2> slots;
    std::array<bool, 2> seen{};
};

QR_DESCRIBE_AS(GridUnderTest, "Grid") {
    // Registered names count from 1 and array indexes from 0, so "Laps2" is slots[1].laps. A plain
    // array such as seen needs no member pointer after the index.
    c.field("Laps1", &GridUnderTest::slots, 0, &GridUnderTest::Slot::laps)
        .field("Laps2", &GridUnderTest::slots, 1, &GridUnderTest::Slot::laps)
        .field("Bike2", &GridUnderTest::slots, 1, &GridUnderTest::Slot::bike)
        .field("Seen2", &GridUnderTest::seen, 1);
}

struct RegisteredNameFixture : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    LapCounterUnderTest* counter = nullptr;

    void SetUp() override {
        // The builder runs inside loadSceneNow, so counter is set before a test body starts.
        engine.registerScene("Test", [this](Scene& s) { counter = &s.create("Counter").add<LapCounterUnderTest>(); });
        engine.loadSceneNow("Test");
    }
};

TEST_F(RegisteredNameFixture, ClassIsFoundByItsRegisteredNameOnly) {
    EXPECT_EQ(counter->classInfo().name(), "Lap_Countr");
    EXPECT_EQ(engine.scene()->firstOfClass("Lap_Countr"), counter);
    // Takes the class name first, then the name of the object that carries the component.
    EXPECT_EQ(engine.scene()->componentOn("Lap_Countr", "Counter"), counter);
    EXPECT_EQ(engine.scene()->firstOfClass("LapCounterUnderTest"), nullptr);
}

TEST_F(RegisteredNameFixture, FieldsAndMethodsResolveByRegisteredNames) {
    const ClassInfo& info = counter->classInfo();
    ASSERT_NE(info.field("LapsDon"), nullptr);
    EXPECT_EQ(info.field("lapsDone"), nullptr);
    // Asserted, because set reports failure through its result, and the checks below build on the
    // 3 stored here.
    ASSERT_TRUE(info.field("LapsDon")->set(*counter, FieldValue{3}));
    EXPECT_EQ(counter->lapsDone, 3);
    ASSERT_TRUE(info.field("bannr")->set(*counter, FieldValue{std::string("Lap 3")}));
    EXPECT_EQ(std::get<std::string>(info.field("bannr")->get(*counter)), "Lap 3");
    ASSERT_NE(info.method("funcone"), nullptr);
    EXPECT_EQ(info.method("addLap"), nullptr);
    // Adds one to the 3 set by name above, so the field reads 4.
    info.method("funcone")->call(*counter);
    EXPECT_EQ(std::get<int>(info.field("LapsDon")->get(*counter)), 4);
}

TEST_F(RegisteredNameFixture, ANumberedNameReachesItsRecordInTheArray) {
    GridUnderTest& grid = engine.scene()->create("Grid").add<GridUnderTest>();
    const ClassInfo& info = grid.classInfo();
    ASSERT_TRUE(info.field("Laps2")->set(grid, FieldValue{7}));
    EXPECT_EQ(grid.slots[1].laps, 7);
    EXPECT_EQ(grid.slots[0].laps, 0);
    // A value of the wrong type is refused with false instead of being converted.
    EXPECT_FALSE(info.field("Laps1")->set(grid, FieldValue{std::string("seven")}));
    // Any live object would serve here; the grid's own is at hand, and the field must return that
    // same pointer.
    grid.slots[1].bike = &grid.object();
    EXPECT_EQ(std::get<SceneObject*>(info.field("Bike2")->get(grid)), &grid.object());
    // Only the second element may change, so comparing the whole array also catches a write to the
    // first.
    ASSERT_TRUE(info.field("Seen2")->set(grid, FieldValue{true}));
    EXPECT_EQ(grid.seen, (std::array<bool, 2>{false, true}));
}

}  // namespace qr
