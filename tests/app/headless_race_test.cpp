// `quadrace --headless --level N --autoplay` for every level: the race ends with "Ending" loaded
// and its report agrees with how races are decided and paid.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/level_catalogue.h"

namespace qr {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome headless(const std::string& args) {
    std::string cmd = std::string("'") + QUADRACE_BIN + "' --headless " + args + " --report - 2>/dev/null";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Every level on the slowest and on the fastest quad bike: one race each, all checks on its report.
struct LevelRace : ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LevelRace, EndsWithAReportConsistentWithTheRules) {
    const auto [level, bike] = GetParam();
    const LevelRow& row = *levelRow(level);
    Outcome run = headless("--level " + std::to_string(level) + " --vehicle " + std::to_string(bike) + " --autoplay");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto r = nlohmann::json::parse(run.out);
    const auto& keys = r["keys"];
    const auto& stats = r["racer_stats"];

    EXPECT_EQ(r["level"], level);
    EXPECT_EQ(r["kind"], std::string(raceKindName(row.kind)));
    EXPECT_EQ(r["racers"], racerCount(row.kind));
    ASSERT_EQ(stats.size(), static_cast<size_t>(racerCount(row.kind)));
    const std::vector<std::string> tags{"Player", "AI1", "AI2", "AI3", "AI4"};
    for (size_t i = 0; i < stats.size(); ++i) EXPECT_EQ(stats[i]["tag"], tags[i]);

    // Decided at the finish line, or by the clock: Elimination always by the clock 4 s after its 90 s.
    const bool byClock = r["ended_by"] == "clock";
    const double seconds = r["game_seconds"];
    if (row.kind == RaceKind::Elimination) {
        EXPECT_TRUE(byClock);
        EXPECT_NEAR(seconds, kTimedRaceSeconds + 4.0, 0.1);
    } else if (row.kind == RaceKind::TimeTrial) {
        EXPECT_LE(seconds, kTimedRaceSeconds + 4.1);
    } else {
        EXPECT_FALSE(byClock) << "the autopilot reaches the finish line on every level that has one";
    }
    if (!byClock) {
        EXPECT_NEAR(seconds, static_cast<double>(keys["playertime"]) + 2.0, 0.1);
    }

    // A win exactly when the player's place is 1 and a counting-up clock did not run out.
    const bool countUpRanOut = byClock && !isTimed(row.kind);
    const bool win = r["outcome"] == "win";
    EXPECT_EQ(win, keys["PlayerPosition"] == 1 && !countUpRanOut);
    const bool paid = win && level < kLastProgressLevel;
    EXPECT_EQ(keys["LevelNumber"], paid ? level + 1 : level);
    EXPECT_EQ(static_cast<int>(keys["coins"]) >= 500, paid);

    // The places are the recorders': each racer's as saved, and finishers ordered by their times.
    const std::vector<std::string> posKeys{"PlayerPosition", "A1Position", "A2Position", "A3Position", "A4Position"};
    const std::vector<std::string> timeKeys{"playertime", "a1", "a2", "a3", "a4"};
    std::vector<std::pair<double, int>> finishers;
    for (size_t i = 0; i < stats.size(); ++i) {
        EXPECT_EQ(stats[i]["place"], keys[posKeys[i]]);
        EXPECT_EQ(stats[i]["time"], keys[timeKeys[i]]);
        const int place = stats[i]["place"];
        EXPECT_GE(place, 1);
        EXPECT_LE(place, 5);
        const double time = stats[i]["time"];
        if (time > 0) finishers.push_back({time, place});
        EXPECT_GE(stats[i]["waypoints"], 0);
    }
    std::sort(finishers.begin(), finishers.end());
    for (size_t k = 0; k < finishers.size(); ++k) EXPECT_EQ(finishers[k].second, static_cast<int>(k) + 1);

    // The places are a permutation of 1..N: finishers first (above), then the others in order of
    // how far along the track they were when the race was decided.
    std::vector<int> places;
    std::vector<std::pair<int, const nlohmann::json*>> others;
    for (const auto& s : stats) {
        places.push_back(s["place"]);
        if (s["time"] == 0.0) others.push_back({s["place"], &s});
    }
    std::sort(places.begin(), places.end());
    for (size_t k = 0; k < places.size(); ++k) EXPECT_EQ(places[k], static_cast<int>(k) + 1) << "places repeat or skip";
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 1; k < others.size(); ++k) {
        const auto& ahead = *others[k - 1].second;
        const auto& behind = *others[k].second;
        const int wa = ahead["decided_waypoints"], wb = behind["decided_waypoints"];
        EXPECT_GE(wa, wb) << ahead["tag"] << " placed ahead of " << behind["tag"];
        if (wa == wb) {
            EXPECT_LE(static_cast<double>(ahead["decided_metres_to_next"]),
                      static_cast<double>(behind["decided_metres_to_next"]))
                << ahead["tag"] << " placed ahead of " << behind["tag"];
        }
    }
    if (row.kind == RaceKind::Elimination) {
        for (const auto& k : timeKeys) EXPECT_EQ(keys[k], 0.0) << k;
    }
    for (size_t i = stats.size(); i < 5; ++i) EXPECT_EQ(keys[timeKeys[i]], 0.0);

    EXPECT_NEAR(static_cast<double>(r["physics_steps"]), seconds * 50, 1.5);
    EXPECT_NEAR(static_cast<double>(r["frames"]), seconds * 60, 1.5);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRace,
                         ::testing::Combine(::testing::Range(1, kLevelCount + 1), ::testing::Values(0, 4)),
                         [](const auto& test) {
                             return "Level" + std::to_string(std::get<0>(test.param)) + "Bike" +
                                    std::to_string(std::get<1>(test.param));
                         });

TEST(HeadlessRace, SameInputsGiveTheSameReport) {
    Outcome a = headless("--level 12 --vehicle 3 --autoplay");
    Outcome b = headless("--level 12 --vehicle 3 --autoplay");
    ASSERT_EQ(a.status, 0);
    auto ja = nlohmann::json::parse(a.out), jb = nlohmann::json::parse(b.out);
    ja.erase("wall_seconds");
    jb.erase("wall_seconds");
    EXPECT_EQ(ja, jb);
}

// A race on a data folder with no save yet makes none: it is a simulation (the save's own tests
// are in tests/store/save_sharing_test.cpp).
TEST(HeadlessRace, RacesOnADataFolderWithoutMakingASave) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qr-headless-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    Outcome race = headless("--level 2 --autoplay --data-dir '" + dir.string() + "'");
    ASSERT_EQ(race.status, 0);
    EXPECT_GT(nlohmann::json::parse(race.out)["keys"]["coins"], 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRace, RefusesLevelsAndBikesThatDoNotExist) {
    for (const char* args : {"--level 0", "--level 51", "--level 3 --vehicle 5", ""}) {
        SCOPED_TRACE(args);
        Outcome r = headless(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace qr
