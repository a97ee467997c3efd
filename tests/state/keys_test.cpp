// The key and tag table against what uses it from outside the code: the scenario scripts and their
// reference page name keys and tags as text, and a real game writes whatever keys it writes. A
// key missing from the table, misspelt in a script or read with the wrong command would otherwise
// read as absent or 0 without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless_race.h"
#include "app/script_command.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/key_bindings.h"
#include "state/keys.h"

namespace qr {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = QUADRACE_SOURCE_DIR;

// script_basics.qs tries the key commands on keys of its own, which the game must never use.
const std::set<std::string> kScriptsOwnKeys{"ScriptProbeKey", "ScriptProbeFloat", "ScriptProbeText"};

// The value kind a key command reads or writes; none for those that take any kind.
const std::map<std::string, SavedKind> kCommandKind{
    {"set-int", SavedKind::Int},        {"expect-int", SavedKind::Int},    {"set-float", SavedKind::Float},
    {"expect-float", SavedKind::Float}, {"set-string", SavedKind::String}, {"expect-string", SavedKind::String},
};

struct Named {
    std::string command, name, where;
};

void collect(const std::string& text, const std::string& where, std::vector<Named>& keys, std::vector<Named>& tags) {
    script::Line line;
    std::string error;
    if (!script::parseLine(script::defaultCommands(), text, line, error) || !line.command) return;
    const std::string& command = line.command->name;
    if (command == "expect-tagged") tags.push_back({command, line.args[0].text(), where});
    for (size_t i = 0; i < line.args.size() && i < line.command->params.size(); ++i) {
        const bool key = line.command->params[i].kind == script::ArgKind::Key ||
                         (line.command->params[i].kind == script::ArgKind::RefOrKey && !line.args[i].ref);
        if (key && command != "expect-event")
            keys.push_back({command, line.args[i].text(), where});  // its is an event's
    }
}

struct ScriptNames {
    std::vector<Named> keys, tags;
};

ScriptNames namedInScripts() {
    ScriptNames out;
    for (const auto& e : fs::directory_iterator(kSource / "tests" / "scenarios")) {
        if (e.path().extension() != ".qs") continue;
        std::ifstream in(e.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n)
            collect(text, e.path().filename().string() + ":" + std::to_string(n), out.keys, out.tags);
    }
    std::ifstream doc(kSource / "docs" / "scenario-scripts.md");
    std::stringstream all;
    all << doc.rdbuf();
    const std::string page = all.str();
    const std::regex span("`([^`\n]+)`");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), span); it != std::sregex_iterator(); ++it)
        collect((*it)[1], "docs/scenario-scripts.md `" + (*it)[1].str() + "`", out.keys, out.tags);
    // The page's placeholders (KEY, REF, TAG) are no names.
    const std::regex placeholder("[A-Z]+");
    for (std::vector<Named>* list : {&out.keys, &out.tags})
        std::erase_if(*list, [&](const Named& u) { return std::regex_match(u.name, placeholder); });
    return out;
}

TEST(KeyTable, NoTwoKeysOrTagsShareASpelling) {
    std::map<std::string, int> keys, tags;
    for (const SavedKeyInfo& e : kSavedKeys) ++keys[std::string(e.key.name())];
    for (const DriveKeyInfo& k : kDriveKeys) ++keys[std::string(driveKeyBinding(k.action).name())];
    for (ObjectTag t : kObjectTags) ++tags[std::string(t.name())];
    for (const auto& [name, n] : keys) EXPECT_EQ(n, 1) << "saved key " << name;
    for (const auto& [name, n] : tags) EXPECT_EQ(n, 1) << "tag " << name;
    EXPECT_EQ(keys.count(""), 0u);
    EXPECT_EQ(tags.count(""), 0u);
}

TEST(KeyTable, EveryKeyTheScriptsAndTheirPageNameIsTheGamesAndReadWithItsKind) {
    const ScriptNames used = namedInScripts();
    ASSERT_FALSE(used.keys.empty());
    std::vector<std::string> slips;  // what the game's check of a script's key says about each
    for (const Named& u : used.keys) {
        if (kScriptsOwnKeys.count(u.name)) continue;
        auto kind = kCommandKind.find(u.command);
        Log log;
        keyFromText(u.name, log, kind == kCommandKind.end() ? std::nullopt : std::optional(kind->second));
        for (const std::string& line : log.debugLines()) slips.push_back(line + "  (" + u.where + ")");
    }
    EXPECT_EQ(slips, std::vector<std::string>{});
    for (const std::string& own : kScriptsOwnKeys) EXPECT_EQ(findSavedKey(own), nullptr) << own;
}

TEST(KeyTable, EveryTagTheScriptsCheckIsOneTheGameGives) {
    const ScriptNames used = namedInScripts();
    ASSERT_FALSE(used.tags.empty());
    for (const Named& u : used.tags) {
        Log log;
        tagFromText(u.name, log);
        EXPECT_TRUE(log.debugLines().empty()) << u.name << "  (" << u.where << ")";
    }
}

TEST(KeyTable, AKeyGivenAsTextIsCheckedAgainstTheTableAndStillUsed) {
    auto session = GameSession::withFreshStore();
    Log& log = session->engine().log();
    log.clear();
    KeyStore& store = session->engine().store();
    store.setInt(keyFromText("coins", log, SavedKind::Int), 7);
    store.setString(keyFromText("key_gas", log, SavedKind::String), "W");
    EXPECT_TRUE(log.debugLines().empty());
    store.setInt(keyFromText("coin", log, SavedKind::Int), 3);  // misspelt: written all the same, and said
    store.setInt(keyFromText("playertime", log, SavedKind::Int), 4);
    EXPECT_EQ(store.getInt(saved::kCoins), 7);
    EXPECT_EQ(store.getInt(SavedKey{"coin"}), 3);
    EXPECT_EQ(log.debugLines(),
              (std::vector<std::string>{"Saved key 'coin' is none the game keeps; is it misspelt?",
                                        "Saved key 'playertime' holds a float in the game, not an int."}));
}

// Whatever a real race, its results and the menu after it write is in the table.
TEST(KeyTable, EveryKeyARealGameWritesIsInTheTable) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    RaceRunSettings race;
    race.level = 3;
    race.autoplay = true;
    ASSERT_TRUE(runRace(engine, race).ended);
    for (int i = 0; i < 120; ++i) engine.frame(kHeadlessFrameSeconds);
    engine.loadSceneNow("Menu");
    for (int i = 0; i < 10; ++i) engine.frame(kHeadlessFrameSeconds);
    ASSERT_TRUE(engine.store().has(saved::kPlayerPosition));
    for (const std::string& k : engine.store().keys()) EXPECT_NE(findSavedKey(k), nullptr) << k;
}

}  // namespace
}  // namespace qr
