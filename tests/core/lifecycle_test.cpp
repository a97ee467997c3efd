// The engine's lifecycle and time rules, pinned with a component that records every step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace qr {

// Drives an engine by hand and checks how its scenes and components respond. Most tests share a
// scene with one active recorder and one held inactive by its parent. Both append steps prefixed
// with their id to one log, so the order across objects can be compared as text, while repeating
// frame and physics steps go into counters. A test changes some state, calls frame with a chosen
// length, then reads the log, the counters or the engine's clock.
struct Recorder : Component {
    QR_COMPONENT(Recorder)
    std::vector<std::string>* out = nullptr;
    std::string id;
    int frames = 0, physics = 0;
    void note(const std::string& s) { out->push_back(id + ":" + s); }
    void ping() { note("ping"); }
    void pong() { note("pong"); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstRun() override { note("first"); }
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++physics; }
    void onTriggerBegin(SceneObject& o) override { note("enter " + o.name()); }
};

QR_DESCRIBE(Recorder) {
    c.field("frames", &Recorder::frames).method("ping", &Recorder::ping).method("pong", &Recorder::pong);
}

struct EngineFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    // Declared before the engine, which is built from it; members are destroyed in reverse order,
    // so it also outlives the engine.
    MemoryStore store;
    Engine engine{store};
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    SceneObject* hidden = nullptr;

    void SetUp() override {
        engine.registerScene("Test", [this](Scene& s) {
            auto& oa = s.create("A");
            a = &oa.add<Recorder>();
            // Filled in only after add returns, yet the log opens with "a:create", so the create
            // step waits until the builder has set these. A step recorded earlier would go through
            // a null out.
            a->out = &log, a->id = "a";
            auto& parent = s.create("Parent");
            // Switched off before B exists, so b gets neither create nor enable during the load,
            // although B itself is left on.
            parent.setActive(false);
            hidden = &s.create("B", &parent);
            b = &hidden->add<Recorder>();
            b->out = &log, b->id = "b";
        });
        // Every load runs the builder again, which points a, b and hidden at the new scene's
        // objects.
        engine.loadSceneNow("Test");
    }
};

TEST_F(EngineFixture, CreationRunsAtBuildAndAtFirstActivationOnly) {
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
    EXPECT_FALSE(hidden->activeInScene());
    // The first activation runs b's create and then its enable; the later switches add only
    // disable and enable.
    hidden->parent()->setActive(true);
    EXPECT_EQ(log.back(), "b:enable");
    hidden->parent()->setActive(false);
    hidden->parent()->setActive(true);
    std::vector<std::string> want{"a:create", "a:enable", "b:create", "b:enable", "b:disable", "b:enable"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineFixture, FirstRunOnlyForObjectsStillActiveAtFrameStart) {
    hidden->parent()->setActive(true);
    // b was enabled, but is off again when the frame starts, so it gets no first run.
    hidden->parent()->setActive(false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:first"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:first"), 0);
    engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:first"), 1);
    EXPECT_EQ(a->frames, 2);
    EXPECT_EQ(b->frames, 0);
}

TEST_F(EngineFixture, DisabledComponentGetsNoSteps) {
    a->setEnabled(false);
    EXPECT_EQ(log.back(), "a:disable");
    // At 0.02 s a step, this frame would give an enabled component about five physics steps.
    engine.frame(0.1);
    EXPECT_EQ(a->frames, 0);
    EXPECT_EQ(a->physics, 0);
}

TEST_F(EngineFixture, PhysicsStepsFollowScaledGameTime) {
    // Sixty frames make one second of game time, and 50 steps in it means 0.02 s a step.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(a->physics, 50);
    engine.time().timeScale = 0.001f;
    for (int i = 0; i < 600; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(a->physics, 50);  // ten real seconds are 0.01 s of game time
    // The real clock ignores the time scale: one second from the first loop plus ten from the
    // second.
    EXPECT_NEAR(engine.time().realSinceStart, 11.0, 1e-6);
}

// A slow time scale is not a pause, and a pause ends with its scene.
TEST_F(EngineFixture, PausedIsAStateOfItsOwnThatASceneChangeEnds) {
    engine.time().timeScale = 0.001f;
    EXPECT_FALSE(engine.paused());
    engine.setPaused(true);
    EXPECT_TRUE(engine.paused());
    engine.loadScene("Test");
    // loadScene only asks for the change; this frame carries it out, and the pause ends with the
    // old scene.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.paused());
    engine.setPaused(true);
    // Unlike loadScene, this takes effect at once, with no frame in between.
    engine.resetToStart();
    EXPECT_FALSE(engine.paused());
}

TEST_F(EngineFixture, FrameStepIsCappedAndScaled) {
    // A frame counts for at most a third of a second, so two seconds shrink to 0.333; below that
    // cap only the scale matters, and 0.1 at half speed gives 0.05.
    engine.frame(2.0);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 3.0f);
    engine.time().timeScale = 0.5f;
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
}

TEST_F(EngineFixture, DelayedCallsRunInGameTimeAndDropWithTheScene) {
    // Due after twelve frames of 1/60 s: eleven reach only about 0.183 s, and the twelfth reaches
    // 0.2.
    a->schedule<&Recorder::ping>(0.2f);
    for (int i = 0; i < 11; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:ping"), 0);
    engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:ping"), 1);

    // Still almost a second away when the scene goes, so it is dropped rather than run on a
    // destroyed component.
    a->schedule<&Recorder::ping>(1.0f);
    engine.loadScene("Test");
    engine.frame(1.0 / 60);  // the change happens at the end of this frame
    EXPECT_EQ(engine.sceneLoads(), 2);
    EXPECT_EQ(engine.pendingCalls(), 0u);
}

TEST_F(EngineFixture, DelayedCallsDueTogetherRunInTheOrderTheyWereMade) {
    // Gets a's first run out of the way, so that the cleared log will hold only the delayed calls.
    engine.frame(1.0 / 60);
    log.clear();
    // Made first but due after the 0.1 s ping. The three calls for 0.25 s then run as made: pong,
    // ping, pong.
    a->schedule<&Recorder::pong>(0.25f);
    a->schedule<&Recorder::ping>(0.1f);
    a->schedule<&Recorder::ping>(0.25f);
    a->schedule<&Recorder::pong>(0.25f);
    for (int i = 0; i < 20; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:ping", "a:pong", "a:ping", "a:pong"}));
}

// Load counts start again at a restart and would wrap in a long enough run; the serial that
// outside holders compare is new for every scene built.
TEST_F(EngineFixture, EverySceneBuiltHasANewSerialThroughRestarts) {
    std::set<uint64_t> seen{engine.sceneSerial()};
    for (int i = 0; i < 2000; ++i) {
        if (i % 3 == 0) engine.resetToStart();
        // With no scene after a reset the serial is 0; otherwise it must be the largest seen so
        // far, so serials have to rise as well as differ.
        EXPECT_EQ(engine.sceneSerial(), i % 3 == 0 ? 0u : *seen.rbegin());
        engine.loadSceneNow("Test");
        ASSERT_TRUE(seen.insert(engine.sceneSerial()).second) << "after " << i << " loads";
    }
    // A reset comes before every third load, which keeps this count at three or less although 2001
    // scenes were built.
    EXPECT_LE(engine.sceneLoads(), 3);
}

TEST_F(EngineFixture, ADelayedCallIsKnownAndCancelledByItsMethodAndTarget) {
    a->schedule<&Recorder::ping>(0.1f);
    // The same method on a second target, whose object is inactive; cancelling a's call must leave
    // this one pending.
    b->schedule<&Recorder::ping>(0.1f);
    EXPECT_TRUE(a->isScheduled<&Recorder::ping>());
    EXPECT_FALSE(a->isScheduled<&Recorder::pong>());
    a->cancelScheduled<&Recorder::ping>();
    EXPECT_FALSE(a->isScheduled<&Recorder::ping>());
    EXPECT_TRUE(b->isScheduled<&Recorder::ping>());
    EXPECT_EQ(engine.pendingCalls(), 1u);
}

struct Bystander : Component {
    QR_COMPONENT(Bystander)
    void wave() {}
};
QR_DESCRIBE(Bystander) {}

// The method's class is checked where the call is made: another class's method is never run on
// this component.
TEST_F(EngineFixture, AnotherClassesDelayedMethodIsAnErrorNotACall) {
    // This compiles, so the refusal comes at run time: nothing is queued and the engine's log
    // gains an error line.
    a->schedule<&Bystander::wave>(0.1f);
    EXPECT_EQ(engine.pendingCalls(), 0u);
    EXPECT_FALSE(engine.log().errorLines().empty());
}

TEST_F(EngineFixture, TriggerEventsReachRunningComponents) {
    // Sent straight through the scene, with no physics step; the other object is passed on even
    // though it is inactive.
    engine.scene()->sendTriggerBegin(a->object(), *hidden);
    EXPECT_EQ(log.back(), "a:enter B");
}

TEST(Transform, ChildFollowsParentAndConvertsPoints) {
    MemoryStore store;
    Engine engine{store};
    engine.registerScene("T", [](Scene&) {});
    engine.loadSceneNow("T");
    Scene& s = *engine.scene();
    auto& parent = s.create("P");
    parent.setPosition({10, 0, 0});
    // A quarter turn about up carries local forward onto +x, so the child's (0, 0, 2) becomes (2,
    // 0, 0) and lands at x = 12.
    parent.setRotation(Quat::angleAxis(90, kUp));
    auto& child = s.create("C", &parent);
    child.setLocalPosition({0, 0, 2});
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 12, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    Vec3 f = parent.forward();
    EXPECT_NEAR(f.x, 1, 1e-5);  // positive yaw turns toward the right
    // Less the parent's position this is (0, 5, 3); undoing the turn sends z = 3 to x = -3 and
    // leaves the height alone.
    Vec3 local = parent.inverseTransformPoint({10, 5, 3});
    EXPECT_NEAR(local.x, -3, 1e-5);
    EXPECT_NEAR(local.y, 5, 1e-5);
    EXPECT_NEAR(local.z, 0, 1e-5);
    Vec3 r = rotateAbout(kForward, kUp, -90);
    EXPECT_NEAR(r.x, -1, 1e-5);
    // Passing true keeps the world position. With the local (0, 0, 2) kept instead, x would drop
    // to 0.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.position().x, 12, 1e-5);
}

}  // namespace qr

namespace qr {

// Switches another object on from its first run.
struct Opener : Component {
    QR_COMPONENT(Opener)
    SceneObject* target = nullptr;
    // Runs while the frame is still handing out first runs, so the objects it wakes must join that
    // same round. The target has to be set before the frame.
    void onFirstRun() override { target->setActive(true); }
};
QR_DESCRIBE(Opener) {}

TEST_F(EngineFixture, ObjectsSwitchedOnByAFirstRunRunTheirsInTheSameFrame) {
    auto& opener = engine.scene()->create("Opener").add<Opener>();
    opener.target = hidden->parent();
    // Switched on, off and on again before the frame: one first run all the same.
    a->setEnabled(false);
    a->setEnabled(true);
    engine.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:first"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:first"), 1);
    EXPECT_EQ(b->frames, 1);
}

}  // namespace qr
