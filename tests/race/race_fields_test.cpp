// The race components' fields by name, in the order the scene and the scripts address them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "race/checkpoint_dravel.h"
#include "race/close_obts.h"
#include "race/dravel_ai.h"
#include "race/finish_line_dravel.h"
#include "race/pause.h"
#include "race/player.h"
#include "race/player_position.h"
#include "race/spawn_ai.h"
#include "race/spawn_truck.h"
#include "state/process_flags.h"

namespace qr {
namespace {

std::vector<std::string> names(const ClassInfo& info) {
    std::vector<std::string> out;
    for (const FieldInfo& f : info.fields()) out.push_back(f.name);
    return out;
}

TEST(RaceFields, EveryComponentListsItsFieldsInDeclaredOrder) {
    struct Case {
        const ClassInfo& info;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {Pause::staticClassInfo(),
         {"PauseSetting", "level", "LoadingPanl", "RMB", "backgrndMusic", "totalTime", "timer", "timeroff",
          "TimesText", "Ads", "SkyboxNight", "SkyboxSunny", "SkyboxRainy", "RainStart", "InstructionPanel",
          "TransparentPanel", "CounterPanel", "Quad1", "Quad2", "Quad3", "Quad4", "Quad5", "ModernEnvDay",
          "ModernEnvNight", "GreenEnvDay", "GreenEnvNight", "ModernTrackForward", "ModernTrackBackward",
          "GreenTrackForward", "GreenTrackBackward", "ModernTrackForwardMode", "ModernTrackBackwardMode",
          "GreenTrackForwardMode", "GreenTrackBackwardMode", "OppQuad1", "OppQuad2", "OppQuad3", "OppQuad4",
          "TotalOpponentsNumber", "TotalOpponentstxt"}},
        {Player::staticClassInfo(), {"PlayerCamera", "Ads", "winlose", "WinTxt", "FailTxt", "CoinAud"}},
        {SpawnTruck::staticClassInfo(), {"Truck"}},
        {CloseObts::staticClassInfo(), {"time"}},
        {Dravel_AI::staticClassInfo(),
         {"carController", "waypointsContainer", "currentWaypoint", "wideRayLength", "tightRayLength",
          "sideRayLength", "obstacleLayers", "rayInput", "raycasting", "lap", "totalWaypointPassed",
          "nextWaypointPassRadius", "ignoreWaypointNow", "navigator"}},
        {SpawnAI::staticClassInfo(), {"Vehicle", "CurrentWayPointNumber"}},
        {Player_Position::staticClassInfo(),
         {"player1", "car1", "car2", "car3", "car4", "enemypositionnumber1", "enemypositionnumber2",
          "enemypositionnumber3", "enemypositionnumber4", "playerpositionnumber", "emenyposition1",
          "emenyposition2", "emenyposition3", "emenyposition4", "playerposition"}},
        {Checkpoint_Dravel::staticClassInfo(), {"Car1", "Car2", "Car3", "Car4", "Car5", "i", "CarPosition"}},
        {FinishLine_Dravel::staticClassInfo(), {"Car1", "Car2", "Car3", "Car4", "Car5", "i", "totalTime"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.info), c.fields) << c.info.name();
}

TEST(RaceFields, PlayersWinloseIsTheProcessWideOutcome) {
    ProcessFlags::reset();
    const FieldInfo* f = Player::staticClassInfo().field("winlose");
    ASSERT_NE(f, nullptr);
    Player one, other;
    ASSERT_TRUE(f->set(one, FieldValue(1)));
    EXPECT_EQ(ProcessFlags::winlose, 1);
    EXPECT_EQ(std::get<int>(f->get(other)), 1);
    ProcessFlags::reset();
}

}  // namespace
}  // namespace qr
