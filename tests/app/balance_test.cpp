// The shape of the README's balance table, raced headless with the autopilot: the first level is
// won on the slowest bike, each better bike is needed in turn (a level the bike below it loses and
// it wins), and level 30 is not won on the slowest bike. A change to the opponents' skill, the
// bikes or the tracks that breaks this shape fails here, and the README's table is out of date.
#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "platform/core/engine.h"
#include "state/bike_table.h"

namespace qr {
namespace {

struct BalanceCase {
    int level;
    int bike;  // shop order: 0 Rookie .. 4 Titan
    bool wins;
};

std::string describe(const BalanceCase& c) {
    return "level " + std::to_string(c.level) + " on " + playerBike(c.bike).name + (c.wins ? " wins" : " loses");
}

// Each bike's range: the last levels it wins before the next bike is needed, and the first it
// loses; the closest cells of the table are among them, so a small shift of the opponents' skill
// shows.
constexpr BalanceCase kShape[] = {
    {1, 0, true},   {5, 0, true},   {6, 0, false},  {8, 0, false},   // Rookie up to level 5
    {9, 1, true},   {10, 1, false},                                  // Scout up to level 9
    {16, 2, true},  {17, 2, false},                                  // Ranger up to level 16
    {20, 3, true},  {23, 3, true},  {24, 3, false}, {25, 3, false},  // Raptor up to level 23
    {24, 4, true},  {29, 4, true},  {30, 4, true},                   // Titan the rest of the way
    {30, 0, false},                                                  // level 30 is not won on Rookie
};

TEST(Balance, TheTableKeepsItsShape) {
    for (const BalanceCase& c : kShape) {
        auto session = GameSession::withFreshStore();
        Engine& engine = session->engine();
        engine.log().setEchoDebug(false);
        RaceRunSettings race;
        race.level = c.level;
        race.vehicle = c.bike;
        race.autoplay = true;
        const RaceRunResult run = runRace(engine, race);
        ASSERT_TRUE(run.ended) << describe(c);
        EXPECT_EQ(run.report["outcome"] == "win", c.wins)
            << describe(c) << " in the README's balance table; the race came out "
            << run.report["outcome"].get<std::string>() << " in place " << run.report["keys"]["PlayerPosition"];
    }
}

}  // namespace
}  // namespace qr
