// Ghosts on the desktop: `--export-ghost` writes the best run's ghost as a link's fragment, a
// headless race against it reports the gap, and a bad or foreign ghost ends the run with one line
// and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "state/ghost_run.h"

namespace fs = std::filesystem;

namespace qr {
namespace {

struct GhostCli : ::testing::Test {
    fs::path root = fs::path(::testing::TempDir()) / ("qr-ghost-cli-" + std::to_string(getpid()));
    fs::path home = root / "home", work = root / "work", out = root / "out", data = root / "data";
    void SetUp() override {
        fs::remove_all(root);
        for (const fs::path& p : {home, work, out, data}) fs::create_directories(p);
    }
    void TearDown() override { fs::remove_all(root); }
    test::Ended run(const std::vector<std::string>& args) {
        test::Child c(args, test::isolatedEnv(home.string()), work.string(), out.string());
        return c.wait(120);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A race of level 1 the computer drives for the player, kept in the data folder.
    void raceLevelOne(int bike) {
        std::ofstream(work / "race.qs") << "set-int gameplaystart 1\nset-int LevelNumber 1\nset-int player " << bike
                                        << "\nload Race\nautopilot on\nwait-until-scene Ending 300\n";
        const test::Ended e = run({"--script", "race.qs", "--data-dir", data.string()});
        ASSERT_EQ(e.status, 0) << e.out << e.err;
    }
};

TEST_F(GhostCli, ExportedGhostRacesHeadlessWithTheGap) {
    raceLevelOne(0);
    const test::Ended e = run({"--data-dir", data.string(), "--export-ghost", "1", "best.txt"});
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string text = read(work / "best.txt");
    ASSERT_EQ(text.rfind("#ghost=", 0), 0u) << text;
    std::string why;
    const std::optional<GhostRun> ghost = ghostFromText(text, why);
    ASSERT_TRUE(ghost) << why;
    EXPECT_EQ(ghost->level, 1);

    // A faster bike against it: the gap is the finishing times' difference, negative when ahead.
    const test::Ended race =
        run({"--headless", "--ghost", "best.txt", "--autoplay", "--vehicle", "2", "--report", "-"});
    ASSERT_EQ(race.status, 0) << race.err;
    const auto report = nlohmann::json::parse(race.out);
    EXPECT_EQ(report["level"], 1) << "the ghost's level";
    const auto& g = report["ghost"];
    EXPECT_TRUE(g["rode"].get<bool>());
    EXPECT_NEAR(g["seconds"].get<double>(), ghost->seconds, 0.001);
    EXPECT_NEAR(g["gap_seconds"].get<double>(), report["keys"]["playertime"].get<double>() - ghost->seconds, 0.01);
    EXPECT_LT(g["gap_seconds"].get<double>(), 0.0);

    // The link's text serves as well as the file.
    const test::Ended again =
        run({"--headless", "--ghost", "https://example.org/play/" + text.substr(0, text.size() - 1), "--autoplay",
             "--report", "-"});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto tie = nlohmann::json::parse(again.out)["ghost"];
    EXPECT_EQ(tie["gap_seconds"], 0.0) << "the same run ties";
    EXPECT_LE(tie["farthest_metres"].get<double>(), 0.05) << "and keeps to the ghost's path";
    EXPECT_GT(g["farthest_metres"].get<double>(), 1.0) << "a faster bike leaves it behind";
}

TEST_F(GhostCli, NothingToExportOrAForeignGhostSaysSoInOneLine) {
    const test::Ended none = run({"--data-dir", data.string(), "--export-ghost", "4", "best.txt"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("level 4 has no ghost yet"), std::string::npos) << none.err;
    EXPECT_FALSE(fs::exists(work / "best.txt"));

    raceLevelOne(0);
    ASSERT_EQ(run({"--data-dir", data.string(), "--export-ghost", "1", "best.txt"}).status, 0);
    const std::string text = read(work / "best.txt");
    // The ghost races level 1: another level is refused before the race.
    const test::Ended wrong = run({"--headless", "--ghost", "best.txt", "--level", "2", "--report", "r.json"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--ghost races level 1, not --level 2"), std::string::npos) << wrong.err;
    EXPECT_FALSE(fs::exists(work / "r.json"));
    // Cut anywhere, it is no ghost.
    for (size_t cut : {size_t{10}, text.size() / 2, text.size() - 3}) {
        std::ofstream(work / "cut.txt") << text.substr(0, cut);
        const test::Ended bad = run({"--headless", "--ghost", "cut.txt", "--report", "r.json"});
        EXPECT_EQ(bad.status, 2) << cut;
        EXPECT_NE(bad.err.find("cannot be raced"), std::string::npos) << bad.err;
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
        EXPECT_FALSE(fs::exists(work / "r.json"));
    }
}

}  // namespace
}  // namespace qr
