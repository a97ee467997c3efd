// The live standings, frame by frame, from the scene's start values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/ui/widgets.h"
#include "race/dravel_ai.h"
#include "race/player_position.h"

namespace qr {
namespace {

// Numbers as {player, e1, e2, e3, e4}.
using Numbers = std::array<int, 5>;

// Builds a small scene around Player_Position and checks the numbers it shows after each frame.
// build() loads the scene with the given start numbers, counts() sets the waypoint counts the
// component reads, and shown() turns the labels back into integers. The numbers carry over from
// frame to frame, so a result depends on the start values as well as on the counts.
struct Standings : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Player_Position* standings = nullptr;
    std::array<Dravel_AI*, 5> trackers{};  // player, opponents 1..4
    std::array<Label*, 5> labels{};

    void build(Numbers start) {
        engine.registerScene("Race", [this, start](Scene& s) {
            // Racers held switched off: their trackers never start, the test sets their counts.
            SceneObject& racers = s.create("Racers");
            racers.setActive(false);
            // Index 0 is the player and 1 to 4 are the opponents, the same order as in Numbers.
            for (int i = 0; i < 5; ++i) trackers[size_t(i)] = &s.create("Racer" + std::to_string(i), &racers).add<Dravel_AI>();
            for (int i = 0; i < 5; ++i) labels[size_t(i)] = &s.create("Label" + std::to_string(i)).add<Label>();
            auto& p = s.create("Standings").add<Player_Position>();
            p.player1 = trackers[0];
            p.car1 = trackers[1], p.car2 = trackers[2], p.car3 = trackers[3], p.car4 = trackers[4];
            p.playerpositionnumber = start[0];
            p.enemypositionnumber1 = start[1], p.enemypositionnumber2 = start[2];
            p.enemypositionnumber3 = start[3], p.enemypositionnumber4 = start[4];
            p.playerposition = labels[0];
            p.emenyposition1 = labels[1], p.emenyposition2 = labels[2];
            p.emenyposition3 = labels[3], p.emenyposition4 = labels[4];
            standings = &p;
        });
        engine.loadSceneNow("Race");
    }
    void counts(std::array<int, 5> c) {
        for (size_t i = 0; i < 5; ++i) trackers[i]->totalWaypointPassed = c[i];
    }
    Numbers shown() const {
        Numbers n{};
        // std::stoi throws on text that holds no number, so this is for use once a frame has
        // written the labels.
        for (size_t i = 0; i < 5; ++i) n[i] = std::stoi(labels[i]->text);
        return n;
    }
};

struct FrameCase {
    const char* what;
    Numbers start;
    // Player, opponents 1..4. An opponent shown 9th with count 0 never moves.
    std::array<int, 5> counts;
    // One row for each frame to run; it needs at least one, as the test reads the last row.
    std::vector<Numbers> afterEachFrame;
};

TEST_F(Standings, FrameByFrame) {
    // The player is compared with opponents 1 to 4 in turn, and each comparison can move both
    // numbers by one. In the first row all counts tie: opponent 1 is left alone, opponent 2 takes
    // the player from 5 to 4 and goes from 2 to 3, and opponent 3 takes the player to 3 and goes
    // from 3 to 4. Opponent 4, already at 4, is behind and stays. Numbers may repeat, so these are
    // not strict places.
    const std::vector<FrameCase> cases = {
        {"all counts 0 from the scene's start values",
         {5, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, {{3, 1, 3, 4, 4}, {3, 1, 3, 4, 4}}},
        {"player ahead of opponent 1 for several frames",
         {5, 1, 9, 9, 9}, {4, 2, 0, 0, 0}, {{4, 2, 9, 9, 9}, {3, 3, 9, 9, 9}, {3, 3, 9, 9, 9}}},
        {"opponent 1 ahead of a player shown in front",
         {1, 3, 9, 9, 9}, {2, 5, 0, 0, 0}, {{2, 2, 9, 9, 9}, {2, 2, 9, 9, 9}}},
        {"a tie with opponent 1 changes nothing",
         {4, 2, 9, 9, 9}, {3, 3, 0, 0, 0}, {{4, 2, 9, 9, 9}}},
        {"a tie with opponents 2 to 4 puts the player ahead",
         {4, 9, 1, 5, 5}, {3, 0, 3, 3, 3}, {{3, 9, 2, 5, 5}, {2, 9, 3, 5, 5}}},
        {"an inactive opponent with count 0 drops behind the player step by step",
         {5, 9, 1, 9, 9}, {2, 0, 0, 0, 0}, {{4, 9, 2, 9, 9}, {3, 9, 3, 9, 9}, {3, 9, 3, 9, 9}}},
        {"equal numbers stay equal whatever the counts",
         {3, 3, 3, 3, 3}, {5, 1, 9, 1, 9}, {{3, 3, 3, 3, 3}}},
        {"an opponent that leads moves ahead of the player",
         {2, 9, 4, 9, 9}, {1, 0, 6, 0, 0}, {{3, 9, 3, 9, 9}, {3, 9, 3, 9, 9}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Registers and loads the scene anew for each case, replacing the pointers and the numbers
        // left by the previous one.
        build(c.start);
        counts(c.counts);
        // The counts stay as set through all the frames, so later changes come only from the
        // numbers still settling.
        for (size_t f = 0; f < c.afterEachFrame.size(); ++f) {
            engine.frame(1.0 / 60);
            EXPECT_EQ(shown(), c.afterEachFrame[f]) << "frame " << f + 1;
        }
        EXPECT_EQ(standings->playerpositionnumber, c.afterEachFrame.back()[0]);
    }
}

TEST_F(Standings, ReadsEachCountAsItStandsAfterTheLatestChange) {
    build({5, 1, 2, 3, 4});
    counts({0, 0, 0, 0, 0});
    engine.frame(1.0 / 60);
    ASSERT_EQ(shown(), (Numbers{3, 1, 3, 4, 4}));
    counts({10, 0, 0, 0, 0});  // the player pulls clear of everyone
    engine.frame(1.0 / 60);
    // The player, at 3, passes opponent 1, at 1, by a single step, which leaves both at 2. The
    // others already show larger numbers and do not move.
    EXPECT_EQ(shown(), (Numbers{2, 2, 3, 4, 4}));
    engine.frame(1.0 / 60);
    // Equal numbers are not moved apart, so the player stays at 2 although its count is the
    // highest.
    EXPECT_EQ(shown(), (Numbers{2, 2, 3, 4, 4}));
}

}  // namespace
}  // namespace qr
