// The live standings: the racers taking part ranked 1..N every frame, finishers first.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/live_standings.h"
#include "race/race_standings.h"
#include "race/waypoint_tracker.h"

namespace qr {
namespace {

// Checks the ranking at two levels: rankRacers on hand-made fields, then a LiveStandings component
// in a five-racer scene whose labels must show the order. A place of 0 here means still racing, a
// positive one already finished. The scene tests must call build first, because it creates the
// trackers and labels, then set the progress, run an engine frame to rank it, and read the labels
// back.
RacerProgress racing(int waypoints, float toNext = 10) { return {true, 0, waypoints, toNext}; }
RacerProgress finished(int place) { return {true, place, 0, 0}; }
constexpr RacerProgress kAbsent{};

TEST(RankRacers, FinishersByPlaceThenProgressThenTheFixedOrder) {
    struct Case {
        const char* what;
        RaceField field;
        RacePlaces want;
    };
    // Places are listed by slot. In the third case slot 3 is only 1 from its next waypoint but has
    // passed 2 against the others' 3, so it comes last; slots 0 and 4 tie at 3 waypoints and 30 to
    // go, and the lower slot takes place 3, the other 4.
    const Case cases[] = {
        {"all on the grid: the fixed order", {racing(0), racing(0), racing(0), racing(0), racing(0)}, {1, 2, 3, 4, 5}},
        {"more waypoints is ahead", {racing(4), racing(2), racing(7), racing(2), racing(3)}, {2, 4, 1, 5, 3}},
        {"same waypoints: nearer the next is ahead",
         {racing(3, 30), racing(3, 5), racing(3, 12), racing(2, 1), racing(3, 30)},
         {3, 1, 2, 5, 4}},
        {"finishers first in their order, however far the others got",
         {racing(90), finished(2), racing(10), finished(1), racing(95)},
         {4, 2, 5, 1, 3}},
        {"One vs One: two places, the others none", {racing(5), racing(6), kAbsent, kAbsent, kAbsent}, {2, 1, 0, 0, 0}},
        {"a player ahead of everyone is first",
         {racing(12, 1), racing(11), racing(11), racing(10), racing(9)},
         {1, 2, 3, 4, 5}},
        {"an idle player behind everyone is last",
         {racing(1, 40), racing(6), racing(5), racing(4), racing(3)},
         {5, 1, 2, 3, 4}},
        {"nobody takes part", {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rankRacers(c.field), c.want) << c.what;
        // The size must match the number of places given out: 2 for One vs One, 0 when nobody
        // takes part.
        EXPECT_EQ(fieldSize(c.field),
                  static_cast<int>(std::count_if(c.want.begin(), c.want.end(), [](int p) { return p > 0; })))
            << c.what;
    }
}

// The standings component on a small scene: five racers' trackers on one waypoint ahead.
struct Standings : ::testing::Test {
    // Declared before the engine, which is built on it, so it is constructed first and destroyed
    // last.
    MemoryStore store;
    Engine engine{store};
    LiveStandings* standings = nullptr;
    std::array<SceneObject*, 5> racers{};
    std::array<WaypointTracker*, 5> trackers{};
    std::array<Label*, 5> labels{};

    void build(std::array<bool, 5> taking) {
        engine.registerScene("Race", [this, taking](Scene& s) {
            auto& waypoints = s.create("Waypoints");
            auto& wp = s.create("Waypoint0", &waypoints);
            // With the only waypoint at z = 100, a larger z below 100 is nearer: z 30 has 70 to
            // go, z 20 has 80.
            wp.setLocalPosition({0, 0, 100});
            waypoints.add<WaypointContainer>().waypoints.push_back(&wp);
            for (size_t i = 0; i < 5; ++i) {
                racers[i] = &s.create("Racer" + std::to_string(i));
                racers[i]->setActive(taking[i]);
                trackers[i] = &racers[i]->add<WaypointTracker>();
                labels[i] = &s.create("Label" + std::to_string(i)).add<Label>();
            }
            auto& p = s.create("Standings").add<LiveStandings>();
            // The scene's start places no longer matter.
            for (size_t i = 0; i < 5; ++i) p.racers[i] = {trackers[i], i == 0 ? 5 : static_cast<int>(i), labels[i]};
            standings = &p;
        });
        engine.loadSceneNow("Race");
    }
    void at(std::array<int, 5> waypoints, std::array<float, 5> z) {
        for (size_t i = 0; i < 5; ++i) {
            trackers[i]->waypointsPassed = waypoints[i];
            racers[i]->setLocalPosition({0, 0, z[i]});
        }
    }
    std::array<std::string, 5> shown() const {
        std::array<std::string, 5> t;
        for (size_t i = 0; i < 5; ++i) t[i] = labels[i]->text;
        return t;
    }
};

TEST_F(Standings, EveryFrameShowsTheRankingOfThatFrame) {
    build({true, true, true, true, true});
    at({0, 0, 0, 0, 0}, {0, 20, 20, 30, 30});  // the player at the back of the grid
    engine.frame(1.0 / 60);
    // Slots 3 and 4 tie at 70 to go and take 1 and 2 in slot order; slots 1 and 2 follow at 80,
    // the player at 100.
    EXPECT_EQ(shown(), (std::array<std::string, 5>{"5", "3", "4", "1", "2"}));  // nearer the waypoint is ahead
    at({3, 2, 2, 2, 2}, {0, 20, 20, 30, 30});  // the player pulls clear: first in the next frame
    engine.frame(1.0 / 60);
    EXPECT_EQ(shown(), (std::array<std::string, 5>{"1", "4", "5", "2", "3"}));
    EXPECT_EQ(standings->racers[0].place, 1);
    EXPECT_EQ(standings->racers[3].place, 2);
}

TEST_F(Standings, RacersNotTakingPartShowNoPlace) {
    build({true, true, false, false, false});
    // The inactive racers get more waypoints and nearer positions, so they would lead if they were
    // ranked at all.
    at({2, 2, 9, 9, 9}, {40, 50, 90, 90, 90});
    engine.frame(1.0 / 60);
    EXPECT_EQ(shown(), (std::array<std::string, 5>{"2", "1", "-", "-", "-"}));
    EXPECT_EQ(standings->racers[2].place, 0);
}

}  // namespace
}  // namespace qr
