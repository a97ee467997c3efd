// The engine sends each step only to the classes that override it, in the order the components were
// added, including steps a class takes over from a base between it and Component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {

namespace {
// Records which engine steps reach which components by having the overridden steps append a line
// to one shared vector. The fixture points gSteps at its own vector before a test, and note writes
// through that pointer unchecked, so a noting step may run only between SetUp and the end of
// TearDown. The tests compare the recorded order with the expected one and ask ClassInfo which
// steps a class overrides.
std::vector<std::string>* gSteps = nullptr;
void note(const std::string& s) { gSteps->push_back(s); }
}  // namespace

struct Quiet : Component {
    QR_COMPONENT(Quiet)
    void onCreate() override { note("quiet:create"); }
};
QR_DESCRIBE(Quiet) {}

struct FrameAndLate : Component {
    QR_COMPONENT(FrameAndLate)
    void onFrame() override { note("both:frame"); }
    void onLateFrame() override { note("both:late"); }
};
QR_DESCRIBE(FrameAndLate) {}

struct PhysicsOnly : Component {
    QR_COMPONENT(PhysicsOnly)

private:
    void onPhysicsStep() override { note("physics:step"); }
};
QR_DESCRIBE(PhysicsOnly) {}

struct FramingBase : Component {
    QR_COMPONENT(FramingBase)

protected:
    void onFrame() override { note("base:frame"); }
};
QR_DESCRIBE(FramingBase) {}

// Overrides the physics step itself and takes the frame step from its base.
struct FramingChild : FramingBase {
    QR_COMPONENT(FramingChild)

protected:
    void onPhysicsStep() override { note("child:step"); }
};
QR_DESCRIBE(FramingChild) {}

struct StepDispatch : ::testing::Test {
    std::vector<std::string> steps;
    MemoryStore store;
    Engine engine{store};
    void SetUp() override { gSteps = &steps; }
    void TearDown() override {
        // The scene goes first, while gSteps still points at the vector, so anything noted during
        // unloading has somewhere to go.
        engine.unloadScene();
        gSteps = nullptr;
    }
};

TEST_F(StepDispatch, ClassesKnowTheStepsTheyOverride) {
    struct Case {
        const ClassInfo& info;
        bool frame, physics, late;
    };
    // FramingChild must report the frame step although it inherits onFrame from FramingBase;
    // looking at its own overrides alone would miss it.
    const Case cases[] = {
        {Quiet::staticClassInfo(), false, false, false},      {FrameAndLate::staticClassInfo(), true, false, true},
        {PhysicsOnly::staticClassInfo(), false, true, false}, {FramingBase::staticClassInfo(), true, false, false},
        {FramingChild::staticClassInfo(), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.name());
        EXPECT_EQ(c.info.overrides(kStepFrame), c.frame);
        EXPECT_EQ(c.info.overrides(kStepPhysics), c.physics);
        EXPECT_EQ(c.info.overrides(kStepLateFrame), c.late);
    }
}

TEST_F(StepDispatch, EachStepReachesItsComponentsInTheOrderAdded) {
    engine.registerScene("Mixed", [](Scene& s) {
        SceneObject& a = s.create("A");
        a.add<FramingChild>();
        a.add<Quiet>();
        SceneObject& b = s.create("B");
        b.add<PhysicsOnly>();
        b.add<FrameAndLate>();
        s.create("C").add<FramingBase>();
    });
    ASSERT_TRUE(engine.loadSceneNow("Mixed"));
    steps.clear();
    engine.frame(0.02);  // one physics step
    // Steps run by kind across the whole scene, physics, then frame, then late frame, and in
    // adding order within a kind. The first base:frame comes from the FramingChild on A, the
    // second from the FramingBase on C.
    const std::vector<std::string> want{"child:step", "physics:step", "base:frame",
                                        "both:frame", "base:frame",   "both:late"};
    EXPECT_EQ(steps, want);
}

// Adds a FrameAndLate beside itself in its first frame step.
struct Adder : Component {
    QR_COMPONENT(Adder)
    void onFrame() override {
        if (!added) object().add<FrameAndLate>();
        added = true;
    }
    bool added = false;
};
QR_DESCRIBE(Adder) {}

TEST_F(StepDispatch, ComponentsAddedDuringAStepJoinTheLists) {
    engine.registerScene("Grows", [](Scene& s) { s.create("A").add<Adder>(); });
    ASSERT_TRUE(engine.loadSceneNow("Grows"));
    engine.frame(0.01);
    // Drops whatever the adding frame recorded, so the test leaves open whether the new component
    // already ran in that frame.
    steps.clear();
    engine.frame(0.01);
    EXPECT_EQ(steps, (std::vector<std::string>{"both:frame", "both:late"}));
}

}  // namespace qr
