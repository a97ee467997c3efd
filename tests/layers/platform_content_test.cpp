// The engine layers never name the game's content: no scene object's name, no object tag, no
// saved key and no bike of the game appears as a quoted string anywhere under src/platform,
// comments included. The names come from the game itself: every object of the real scenes, the
// table of tags and saved keys (state/keys.h) with the drive keys the player may save, and the
// bikes' table (state/bike_table.h), which the vehicle takes as data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "state/bike_table.h"
#include "state/keys.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// What each name is, for the failure message.
std::map<std::string, std::string> gameContentNames() {
    std::map<std::string, std::string> names;
    GameSession game{std::make_unique<MemoryStore>()};
    game.engine().log().setEchoErrors(false);
    const std::string untagged = "Untagged";  // the engine's own default, no tag of the game's
    for (const char* scene : {"Menu", "Race", "Ending"}) {
        EXPECT_TRUE(game.engine().loadSceneNow(scene)) << scene;
        for (const auto& o : game.engine().scene()->objects()) {
            if (!o->name().empty()) names.emplace(o->name(), std::string("an object of the ") + scene + " scene");
            if (o->tag() != untagged) names.emplace(o->tag(), "an object tag");
        }
    }
    for (const ObjectTag tag : kObjectTags) names.emplace(tag.name(), "an object tag");
    for (const SavedKeyInfo& k : kSavedKeys) names.emplace(k.key.name(), "a saved key");
    for (const DriveKeyInfo& k : kDriveKeys)
        names.emplace(std::string(driveKeyBinding(k.action).name()), "a saved key");
    for (const VehicleStats& bike : playerBikes()) names.emplace(bike.name, "a bike of the game's table");
    names.emplace(opponentBike().name, "a bike of the game's table");
    return names;
}

struct Hit {
    std::string file, text, what;
    int line;
};

std::vector<Hit> quotedNamesUnder(const fs::path& root, const std::map<std::string, std::string>& names) {
    static const std::regex kQuoted(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<Hit> hits;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (std::sregex_iterator m(line.begin(), line.end(), kQuoted), end; m != end; ++m)
                if (auto it = names.find((*m)[1].str()); it != names.end())
                    hits.push_back({fs::relative(entry.path(), root).string(), it->first, it->second, number});
    }
    return hits;
}

TEST(PlatformLayer, NamesNoObjectTagOrSavedKeyOfTheGame) {
    const std::map<std::string, std::string> names = gameContentNames();
    // The scenes really were read: the race's count-down panel and the player's tag are among them.
    ASSERT_TRUE(names.count("CounterPanel"));
    ASSERT_TRUE(names.count("Player"));
    ASSERT_TRUE(names.count("key_gas"));
    ASSERT_TRUE(names.count("coins"));
    ASSERT_TRUE(names.count(playerBike(0).name));
    for (const Hit& h : quotedNamesUnder(fs::path(QUADRACE_SOURCE_DIR) / "src/platform", names))
        ADD_FAILURE() << "src/platform/" << h.file << ":" << h.line << " names \"" << h.text << "\", " << h.what;
}

// The check finds a name wherever it is quoted, so that one coming back fails the test above.
TEST(PlatformLayer, TheCheckFindsAQuotedNameInCodeAndComments) {
    const fs::path dir = fs::path(testing::TempDir()) / "platform_content_check";
    fs::remove_all(dir);
    fs::create_directories(dir / "render");
    std::ofstream(dir / "render/a.cpp") << "// draws \"coin\" objects\nif (o.tag() == \"coin\") {}\n";
    std::ofstream(dir / "b.h") << "const char* s = \"a \\\"coin\\\" word\";  // coin unquoted\n";
    std::ofstream(dir / "c.txt") << "\"coin\"\n";
    const std::vector<Hit> hits = quotedNamesUnder(dir, {{"coin", "an object tag"}});
    ASSERT_EQ(hits.size(), 2u);
    for (const Hit& h : hits) EXPECT_EQ(h.file, "render/a.cpp");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qr
