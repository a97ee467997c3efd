// The live standings over real races: in every frame the numbers on screen are the places 1..N
// of the racers taking part, the player shown first while ahead of everyone and last while
// standing idle behind them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "platform/vehicle/computer_driver.h"
#include "race/autopilot.h"
#include "race/live_standings.h"
#include "race/waypoint_tracker.h"
#include "race_fixture.h"
#include "state/keys.h"

namespace qr {
namespace {

struct StandingsRace : RaceFixture {
    LiveStandings& standings() { return *engine.scene()->first<LiveStandings>(); }

    // The shown numbers of the racers taking part, in racer order; "-" for the others.
    std::vector<int> shownPlaces(int& notTakingPart) {
        LiveStandings& p = standings();
        std::vector<int> places;
        notTakingPart = 0;
        for (const LiveStandings::Racer& r : p.racers) {
            const Label* l = r.placeLabel;
            if (l->text == "-") ++notTakingPart;
            else
                places.push_back(std::stoi(l->text));
        }
        return places;
    }
    static bool isPermutation(std::vector<int> places) {
        std::sort(places.begin(), places.end());
        for (size_t k = 0; k < places.size(); ++k)
            if (places[k] != static_cast<int>(k) + 1) return false;
        return true;
    }
    // Waypoints passed by the player, and the most and fewest of the opponents taking part.
    struct Counts {
        int player, mostAhead, fewestAhead;
    };
    Counts counts() {
        std::array<const WaypointTracker*, 5> t = standings().trackers();
        Counts c{t[0]->waypointsPassed, -1, 1 << 30};
        for (size_t k = 1; k < t.size(); ++k)
            if (t[k]->object().activeInScene()) {
                c.mostAhead = std::max(c.mostAhead, t[k]->waypointsPassed);
                c.fewestAhead = std::min(c.fewestAhead, t[k]->waypointsPassed);
            }
        return c;
    }
    // Runs the race frame by frame until it is decided or `seconds` have passed, checking the
    // shown numbers in each; returns the frames in which `watch` held.
    template <class Watch>
    int raceChecking(double seconds, size_t racers, Watch watch) {
        int held = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60) && engine.sceneName() == "Race"; ++f) {
            engine.frame(kFrame);
            if (engine.sceneName() != "Race") break;
            int absent = 0;
            const std::vector<int> places = shownPlaces(absent);
            EXPECT_EQ(places.size(), racers) << "frame " << f;
            EXPECT_EQ(absent, static_cast<int>(5 - racers)) << "frame " << f;
            if (!isPermutation(places)) {
                ADD_FAILURE() << "frame " << f << ": the shown places repeat or skip";
                return held;
            }
            if (watch(places)) ++held;
        }
        return held;
    }
};

TEST_F(StandingsRace, APlayerAheadOfEveryoneIsShownFirstInEveryFrame) {
    store.setInt(saved::kPlayerQuad, 4);  // the fastest bike, driven by the autopilot
    startRace(1);
    ASSERT_TRUE(setAutopilot(*engine.scene(), true));
    const int leadingFrames = raceChecking(120, 5, [&](const std::vector<int>& places) {
        const Counts c = counts();
        if (c.player <= c.mostAhead) return false;
        EXPECT_EQ(places[0], 1) << "leading by " << c.player - c.mostAhead << " waypoints";
        return true;
    });
    EXPECT_GT(leadingFrames, 600) << "the fastest bike should lead for much of the lap";
}

TEST_F(StandingsRace, AnIdlePlayerBehindEveryoneIsShownLastInEveryFrame) {
    startRace(2);
    const int behindFrames = raceChecking(60, 5, [&](const std::vector<int>& places) {
        const Counts c = counts();
        if (c.player >= c.fewestAhead) return false;
        EXPECT_EQ(places[0], 5);
        return true;
    });
    EXPECT_GT(behindFrames, 1200) << "the opponents should pull away from an idle player";
}

TEST_F(StandingsRace, OneVsOneRanksTheTwoRacersOnly) {
    store.setInt(saved::kPlayerQuad, 4);
    startRace(3);
    ASSERT_TRUE(setAutopilot(*engine.scene(), true));
    raceChecking(40, 2, [](const std::vector<int>&) { return false; });
}

}  // namespace
}  // namespace qr
