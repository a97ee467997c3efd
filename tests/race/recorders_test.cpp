// Arrival order at checkpoints and the finish line, as the results screen reads it back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/ui/widgets.h"
#include "race/checkpoint_recorder.h"
#include "race/finish_line_recorder.h"
#include "state/keys.h"

namespace qr {
namespace {

struct RecorderScene : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    CheckpointRecorder* checkpoint = nullptr;
    CheckpointRecorder* secondCheckpoint = nullptr;
    FinishLineRecorder* finish = nullptr;
    Label* label = nullptr;
    std::map<std::string, SceneObject*> racers;
    SceneObject* playerWheelGuard = nullptr;

    void SetUp() override {
        engine.registerScene("Race", [this](Scene& s) {
            auto& cp = s.create("Checkpoint1");
            checkpoint = &cp.add<CheckpointRecorder>();
            label = &s.create("Checkpoint1Label", &cp).add<Label>();
            label->text = "-";
            checkpoint->placeLabel = label;
            secondCheckpoint = &s.create("Checkpoint2").add<CheckpointRecorder>();
            auto& fin = s.create("FinishLine");
            fin.setTag(tags::kFinish);
            finish = &fin.add<FinishLineRecorder>();
            // Every gate faces +z from the origin; the racers come in from behind them.
            for (const char* tag : {"Player", "AI1", "AI2", "AI3", "AI4", "coin", "Untagged"}) {
                auto& r = s.create(std::string("Racer") + tag);
                r.setTag(tag);
                r.setLocalPosition({0, 0, -3});
                racers[tag] = &r;
            }
            // A second collider of the player's quad bike, tagged like it.
            playerWheelGuard = &s.create("PlayerGuard", racers["Player"]);
            playerWheelGuard->setTag(tags::kPlayer);
        });
        engine.loadSceneNow("Race");
    }
    void reach(Component* recorder, const std::string& tag) {
        engine.scene()->sendTriggerBegin(recorder->object(), *racers.at(tag));
    }
};

struct ArrivalCase {
    std::vector<std::string> order;
    std::vector<std::string> labelAfterEach;
    std::map<std::string, int> keys;
};

TEST_F(RecorderScene, CheckpointOrderAndTheFifthPlaceRule) {
    const std::vector<ArrivalCase> cases = {
        {{"Player", "AI1"}, {"1", "1"}, {{"PlayerPosition", 1}, {"A1Position", 2}}},
        // Four opponents first: the label shows 5 before the player arrives, and again after.
        {{"AI3", "AI1", "AI4", "AI2", "Player"},
         {"-", "-", "-", "5", "5"},
         {{"PlayerPosition", 5}, {"A3Position", 1}, {"A1Position", 2}, {"A4Position", 3}, {"A2Position", 4}}},
        // Three ahead, the fourth behind: the player's 4 stays, the fifth arrival shows nothing.
        {{"AI1", "AI2", "AI3", "Player", "AI4"}, {"-", "-", "-", "4", "4"}, {{"PlayerPosition", 4}, {"A4Position", 5}}},
        // One vs One: i never reaches 4 and the places are 1 and 2.
        {{"AI1", "Player"}, {"-", "2"}, {{"A1Position", 1}, {"PlayerPosition", 2}}},
        // Repeated contacts and foreign tags change nothing.
        {{"AI2", "AI2", "coin", "Untagged", "Player", "Player"},
         {"-", "-", "-", "-", "2", "2"},
         {{"A2Position", 1}, {"PlayerPosition", 2}}},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.order));
        store.removeAll();
        SetUp();
        for (size_t k = 0; k < c.order.size(); ++k) {
            reach(checkpoint, c.order[k]);
            EXPECT_EQ(label->text, c.labelAfterEach[k]) << "after " << c.order[k];
        }
        for (auto& [key, want] : c.keys) EXPECT_EQ(store.getInt(SavedKey{key}), want) << key;
        int distinct = 0;
        for (bool f : checkpoint->arrived) distinct += f;
        EXPECT_EQ(checkpoint->arrivals, distinct);
    }
}

TEST_F(RecorderScene, SecondColliderOfARacerIsIgnored) {
    engine.scene()->sendTriggerBegin(checkpoint->object(), *racers["Player"]);
    engine.scene()->sendTriggerBegin(checkpoint->object(), *playerWheelGuard);
    EXPECT_EQ(checkpoint->arrivals, 1);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);
}

TEST_F(RecorderScene, EachRecorderCountsOnItsOwn) {
    reach(checkpoint, "AI1");
    reach(checkpoint, "Player");
    reach(secondCheckpoint, "Player");
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);  // the later recorder decides
    reach(finish, "AI1");
    EXPECT_EQ(finish->arrivals, 1);
    EXPECT_EQ(secondCheckpoint->arrivals, 1);
    EXPECT_EQ(checkpoint->arrivals, 2);
    EXPECT_EQ(store.getInt(kRacerKeys[1].positionKey), 1);
    reach(finish, "Player");  // the finish line comes last: its place decides
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 2);
    EXPECT_EQ(checkpoint->arrivals, 2);
}

TEST_F(RecorderScene, ARacerCountsOnlyThroughTheGatesInOrderAndTheTrackWay) {
    secondCheckpoint->previous = checkpoint;
    finish->lastCheckpoint = secondCheckpoint;
    // Out of order: the second checkpoint and the line wait for the first.
    reach(secondCheckpoint, "Player");
    reach(finish, "Player");
    EXPECT_FALSE(secondCheckpoint->arrived[0]);
    EXPECT_FALSE(finish->arrived[0]);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 0);
    // Against the track's way (from in front of a gate): nothing counts, even in order.
    racers["AI1"]->setLocalPosition({0, 0, 3});
    for (Component* gate : std::initializer_list<Component*>{checkpoint, secondCheckpoint, finish}) reach(gate, "AI1");
    EXPECT_EQ(checkpoint->arrivals, 0);
    EXPECT_FALSE(finish->arrived[1]);
    EXPECT_EQ(store.getInt(kRacerKeys[1].positionKey), 0);
    // In order and the track's way: a lap, then the finish.
    for (Component* gate : std::initializer_list<Component*>{checkpoint, secondCheckpoint, finish})
        reach(gate, "Player");
    EXPECT_TRUE(finish->arrived[0]);
    EXPECT_EQ(finish->placeOf(0), 1);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 1);
    EXPECT_TRUE(finish->arrive(*racers["Player"]));  // finished, and stays so
    EXPECT_FALSE(finish->arrive(*racers["AI1"]));
}

TEST_F(RecorderScene, FinishLineResetsTimesOnItsFirstFrameAndStampsEachRacerOnce) {
    for (const RacerKeys& r : kRacerKeys) store.setFloat(r.timeKey, 77.0f);
    engine.frame(0.0);  // first frame: the line's clock starts at 0
    for (const RacerKeys& r : kRacerKeys) EXPECT_EQ(store.getFloat(r.timeKey, -1), 0.0f) << r.timeKey.name();
    // 83.5 s of game time in frames of 0.25 s.
    for (int f = 0; f < 334; ++f) engine.frame(0.25);
    reach(finish, "AI2");
    reach(finish, "Player");
    EXPECT_NEAR(finish->totalTime, 83.5f, 1e-3f);
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), 2);
    EXPECT_FLOAT_EQ(store.getFloat(saved::kPlayerTime), finish->totalTime);
    EXPECT_FLOAT_EQ(store.getFloat(kRacerKeys[2].timeKey), finish->totalTime);
    float firstTime = store.getFloat(saved::kPlayerTime);
    engine.frame(0.25);
    reach(finish, "Player");
    EXPECT_EQ(store.getFloat(saved::kPlayerTime), firstTime);
    EXPECT_EQ(finish->arrivals, 2);
    EXPECT_EQ(store.getFloat(kRacerKeys[4].timeKey, -1), 0.0f);  // never finished
}

TEST_F(RecorderScene, FinishClockRunsOnScaledGameTime) {
    engine.frame(0.0);
    engine.time().timeScale = 0.001f;
    for (int f = 0; f < 10; ++f) engine.frame(0.1);
    EXPECT_NEAR(finish->totalTime, 0.001f, 1e-5f);
}

}  // namespace
}  // namespace qr
