// The keyboard's drive keys: names, moving a key between actions, the configuration file's
// [keys] table with its bad entries, and the player's saved choices.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL2/SDL_scancode.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/config/game_config.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/ui/drive_input.h"
#include "platform/ui/key_bindings.h"
#include "state/saved_bindings.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Tests the path of the drive keys from text to driving: names are parsed into key codes, the
// configuration file's [keys] table and the saved choices turn into KeyBindings, and keyboardDrive
// reads those to steer. Rebinding is tested on its own, with fixed cases and with a long run of
// made-up steps. The KeysFile fixture writes configuration files with chosen [keys] entries; its
// tests compare the bindings with the defaults and look for the expected parts of the error lines
// in the Log.
int key(const char* name) { return keyFromName(name).value_or(-1); }

bool logged(const Log& log, const std::string& part) {
    for (const std::string& l : log.errorLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(KeyBindings, TheGameKeysAreTheOnesTheConfigurationShipsWith) {
    const KeyBindings game;
    EXPECT_EQ(game.text(DriveKey::Gas), "Up / W");
    EXPECT_EQ(game.text(DriveKey::Nitro), "Left Shift / Right Shift");
    Log log;
    log.setEchoErrors(false);
    // Without a user's file only the shipped one counts, so the keys built into the code and those
    // in the file have to be changed together.
    EXPECT_EQ(bindingsFromConfig(loadGameConfig(shippedConfigPath(), std::nullopt), log), game);
    EXPECT_TRUE(log.errorLines().empty());
}

// One list of names and the part of the refusal to look for.
struct NamesCase {
    std::vector<std::string> names;
    const char* why;  // nullptr: accepted
};

TEST(KeyBindings, KeyNamesAreSdlsAndTheGamesOwnKeysAreRefused) {
    const NamesCase cases[] = {
        {{"Left Shift", "Keypad 8"}, nullptr},       {{"g"}, nullptr},
        {{"Gas pedal"}, "is not the name of a key"}, {{"Escape"}, "kept for the game's own use"},
        {{"F3"}, "kept for the game's own use"},     {{}, "names no key"},
        {{""}, "is not the name of a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        std::string why;
        const auto keys = parseKeyList(c.names, why);
        EXPECT_EQ(keys.has_value(), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // Names are found whatever their case, and come back in SDL's own spelling.
    EXPECT_EQ(keyName(key("left shift")), "Left Shift");
}

struct RebindCase {
    DriveKey action;
    const char* key;
    // The action the key was taken from, as rebind returns it; empty when no other action had it.
    std::optional<DriveKey> gaveUp;
    DriveKey other;  // an action to look at afterwards
    const char* otherKeys;
};

TEST(KeyBindings, ARebindTakesTheKeyFromAnotherActionWhichTakesTheOldKeysInASwap) {
    const RebindCase cases[] = {
        {DriveKey::Gas, "G", std::nullopt, DriveKey::Brake, "Down / S"},
        {DriveKey::Gas, "Down", DriveKey::Brake, DriveKey::Brake, "S / Up / W"},
        // Pause had P alone: it takes the keys gas gives up.
        {DriveKey::Gas, "P", DriveKey::Pause, DriveKey::Pause, "Up / W"},
        {DriveKey::Gas, "W", std::nullopt, DriveKey::Gas, "W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        KeyBindings b;
        // In the second case gas holds Up and W, and brake holds Down and S. Gas takes Down, and
        // brake keeps S and gets Up and W behind it. In the last case W is already gas's own, so
        // nobody gives anything up and Up is simply let go.
        EXPECT_EQ(b.rebind(c.action, key(c.key)), c.gaveUp);
        EXPECT_EQ(b.text(c.action), keyName(key(c.key)));
        EXPECT_EQ(b.text(c.other), c.otherKeys);
    }
}

// Steer-left to P and back to Left: pause ends with its own P again and A, no key is lost.
TEST(KeyBindings, ASwapAndItsUndoDropNoKey) {
    KeyBindings b;
    b.rebind(DriveKey::SteerLeft, key("P"));
    // Pause gave up its only key, P, and got both of steer-left's in return.
    EXPECT_EQ(b.text(DriveKey::Pause), "Left / A");
    b.rebind(DriveKey::SteerLeft, key("Left"));
    EXPECT_EQ(b.text(DriveKey::SteerLeft), "Left");
    // Taking Left back leaves pause with A, to which the P that steer-left gives up is added.
    EXPECT_EQ(b.text(DriveKey::Pause), "A / P");
}

// Any sequence of rebinds: a key taken from another action leaves every key on some action, and
// every action keeps at least one; only a key nobody held frees the old keys of the action bound.
TEST(KeyBindings, RebindsNeverDropAKeyNorLeaveAnActionWithout) {
    // Collects the keys in a set, so which action holds a key does not matter, only whether one
    // does.
    auto allKeys = [](const KeyBindings& b) {
        std::set<int> all;
        for (const DriveKeyInfo& i : kDriveKeys)
            for (int k : b.keys(i.action)) all.insert(k);
        return all;
    };
    KeyBindings b;
    std::vector<int> pool;
    for (int k : allKeys(b)) pool.push_back(k);
    // One key that no action holds at the start, so that the steps also go through the case where
    // old keys are let go.
    pool.push_back(key("G"));
    // A fixed seed gives the same steps in each run, so a step number in a failure can be found
    // again.
    unsigned seed = 7;
    for (int step = 0; step < 400; ++step) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after a few
        // steps. Unsigned overflow wraps around and is well defined.
        const DriveKey action = kDriveKeys[(seed >> 8) % kDriveKeys.size()].action;
        const int k = pool[(seed >> 16) % pool.size()];
        std::set<int> expected = allKeys(b);
        bool taken = false;
        // Only other actions count: a key the action already holds is not taken from anyone.
        for (const DriveKeyInfo& i : kDriveKeys) taken = taken || (i.action != action && b.holds(i.action, k));
        if (!taken)
            for (int old : b.keys(action)) expected.erase(old);
        // Must come after the erasing, since k may be one of the action's old keys. With gas on Up
        // and W and k being W, both are erased and W is put back.
        expected.insert(k);
        b.rebind(action, k);
        ASSERT_EQ(allKeys(b), expected) << "step " << step;
        for (const DriveKeyInfo& i : kDriveKeys) ASSERT_FALSE(b.keys(i.action).empty()) << "step " << step;
    }
}

TEST(KeyBindings, TheDriveFollowsTheBindings) {
    KeyBindings b;
    b.rebind(DriveKey::Gas, key("G"));
    auto drive = [&](std::initializer_list<const char*> held) {
        // The other two inputs are left empty, so the result comes from the keyboard alone.
        return mergeDrive(keyboardDrive(b,
                                        [&](int c) {
                                            for (const char* h : held)
                                                if (key(h) == c) return true;
                                            return false;
                                        }),
                          {}, {});
    };
    EXPECT_EQ(drive({"G"}).throttle, 1.0f);
    // Nobody held G before, so the rebind freed Up and W and they no longer drive.
    EXPECT_EQ(drive({"Up"}).throttle, 0.0f);
    EXPECT_EQ(drive({"A", "G"}).steer, -1.0f);
    EXPECT_TRUE(drive({"Space"}).handbrake);
}

struct KeysFile : ::testing::Test {
    // The process number keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("qr-keys-" + std::to_string(getpid()));
    Log log;
    void SetUp() override {
        fs::create_directories(dir);
        // The lines are still collected for the checks; they are just not printed.
        log.setEchoErrors(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path shippedWithKeys(const std::string& keys) {
        std::ifstream in(shippedConfigPath());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Cuts the shipped text at its [keys] table and puts the given entries there, so anything
        // after that heading is dropped too. Should the heading be missing, find returns npos and
        // the whole text is kept.
        text = text.substr(0, text.find("[keys]")) + "[keys]\n" + keys;
        fs::path p = dir / "quadrace.toml";
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(KeysFile, BadEntriesAreLoggedWithTheirLineAndKeepTheGameKeysWhileAdsStayOn) {
    const fs::path file = shippedWithKeys(
        "gas = [\"G\", \"Gas pedal\"]\n"
        "brake = 5\n"
        "nitro = \"N\"\n"
        "horn = [\"H\"]\n"
        "pause = [\"Escape\"]\n"
        "steer_left = []\n");
    const GameConfig cfg = loadGameConfig(file, std::nullopt);
    // Bad keys are no errors of the configuration itself: they come out only when
    // bindingsFromConfig writes them to the log.
    EXPECT_TRUE(cfg.errors.empty());
    EXPECT_TRUE(cfg.ads.has_value());
    const KeyBindings b = bindingsFromConfig(cfg, log);
    const KeyBindings game;
    EXPECT_EQ(b.keys(DriveKey::Nitro), KeyList{key("N")});
    // One bad name refuses the whole list, so gas does not get the G that stands beside 'Gas
    // pedal'.
    for (DriveKey a : {DriveKey::Gas, DriveKey::Brake, DriveKey::Pause, DriveKey::SteerLeft})
        EXPECT_EQ(b.keys(a), game.keys(a));
    EXPECT_TRUE(logged(log, "'Gas pedal' is not the name of a key; Gas stays on Up / W."));
    EXPECT_TRUE(
        logged(log, "key 'keys.brake' must be a key name in quotes or a list of them; Brake stays on Down / S."));
    EXPECT_TRUE(logged(log, "unknown key 'keys.horn'"));
    EXPECT_TRUE(logged(log, "'Escape' is kept for the game's own use; Pause stays on P."));
    EXPECT_TRUE(logged(log, "key 'keys.steer_left' names no key"));
    EXPECT_TRUE(logged(log, file.string() + ":"));
    // Six entries give five lines; nitro is right, as a single name needs no list.
    EXPECT_EQ(log.errorLines().size(), 5u);
}

TEST_F(KeysFile, ManyUnknownEntriesGiveAFewLinesAndACount) {
    std::string keys;
    for (int i = 0; i < 50; ++i) keys += "horn" + std::to_string(i) + " = \"H\"\n";
    const KeyBindings b = bindingsFromConfig(loadGameConfig(shippedWithKeys(keys), std::nullopt), log);
    EXPECT_EQ(b, KeyBindings{});
    // Three unknown keys are listed and the fourth line counts the other 47.
    EXPECT_EQ(log.errorLines().size(), 4u);
    EXPECT_TRUE(logged(log, "47 more unknown keys in [keys] are not listed."));
}

TEST_F(KeysFile, TheUsersFileOverridesTheShippedOne) {
    const fs::path user = dir / "user.toml";
    std::ofstream(user) << "[keys]\ngas = \"Keypad 8\"\n";
    const KeyBindings b = bindingsFromConfig(loadGameConfig(shippedConfigPath(), user), log);
    EXPECT_EQ(b.text(DriveKey::Gas), "Keypad 8");
    // The user's table replaces single actions, not the whole table: brake is not named there and
    // keeps its keys.
    EXPECT_EQ(b.text(DriveKey::Brake), "Down / S");
}

TEST(SavedKeyBindings, SavedChoicesWinAndABadOneIsLoggedAndLeftOut) {
    MemoryStore store;
    Log log;
    log.setEchoErrors(false);
    KeyBindings chosen;
    chosen.rebind(DriveKey::Gas, key("G"));
    // The last argument is what the file gives. Only actions that differ from it are stored.
    saveBindings(store, chosen, KeyBindings{});
    EXPECT_EQ(store.getString(SavedKey{"key_gas"}), "G");
    EXPECT_FALSE(store.has(SavedKey{"key_nitro"}));  // as the file has it: it follows the file
    chosen.rebind(DriveKey::Nitro, key("N"));
    // Going to N and back leaves nitro with Left Shift alone, as Right Shift was let go on the
    // way. That differs from the file's two keys, so it is stored.
    chosen.rebind(DriveKey::Nitro, key("Left Shift"));
    saveBindings(store, chosen, KeyBindings{});
    EXPECT_EQ(store.getString(SavedKey{"key_nitro"}), "Left Shift");
    EXPECT_EQ(withSavedBindings(KeyBindings{}, store, log), chosen);
    // Down by itself would be fine, but the unknown name beside it spoils the whole entry.
    store.setString(SavedKey{"key_brake"}, "Down,Nope");
    // A number where text belongs must leave pause on its P.
    store.setInt(SavedKey{"key_pause"}, 7);
    const KeyBindings b = withSavedBindings(KeyBindings{}, store, log);
    EXPECT_EQ(b.text(DriveKey::Gas), "G");
    EXPECT_EQ(b.text(DriveKey::Brake), "Down / S");
    EXPECT_EQ(b.text(DriveKey::Pause), "P");
    EXPECT_TRUE(logged(log, "Saved key 'key_brake' 'Nope' is not the name of a key; Brake stays on Down / S."));
    forgetSavedBindings(store);
    EXPECT_FALSE(store.has(SavedKey{"key_gas"}));
    EXPECT_EQ(withSavedBindings(KeyBindings{}, store, log), KeyBindings{});
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// One key on two actions is kept (a press does both) and told, one line a clash.
TEST_F(KeysFile, AKeyGivenToTwoActionsIsTold) {
    const fs::path file = shippedWithKeys("gas = [\"W\"]\nbrake = [\"W\", \"Down\"]\nnitro = \"Space\"\n");
    const KeyBindings b = bindingsFromConfig(loadGameConfig(file, std::nullopt), log);
    EXPECT_TRUE(b.holds(DriveKey::Gas, key("W")) && b.holds(DriveKey::Brake, key("W")));
    EXPECT_TRUE(logged(log, "key 'W' drives both Gas and Brake; a press does both."));
    // The file does not mention the hard brake: Space is its default key, so clashes are looked
    // for after the defaults are filled in.
    EXPECT_TRUE(logged(log, "key 'Space' drives both Hard brake and Nitro; a press does both."));
    EXPECT_EQ(log.errorLines().size(), 2u);
    // rfind with position 0 looks only at the start of the line, so this checks the prefix.
    for (const std::string& line : log.errorLines()) EXPECT_EQ(line.rfind(file.string() + ":", 0), 0u) << line;
}

// Names from the file are shown as the other lines show text: what cannot be seen escaped, and
// a long one cut.
TEST_F(KeysFile, NamesInTheLinesAreEscapedAndCut) {
    const std::string huge(100000, 'k');
    // The doubled backslashes reach the file as escapes, which the file's parser turns into an
    // invisible space before W and a zero character after "bad".
    const KeyBindings b = bindingsFromConfig(
        loadGameConfig(shippedWithKeys("gas = \"\\u200bW\"\n\"" + huge + "\" = \"H\"\n\"bad\\u0000\" = \"H\"\n"),
                       std::nullopt),
        log);
    EXPECT_EQ(b, KeyBindings{});
    EXPECT_TRUE(logged(log, "'\\u200bW' is not the name of a key"));
    EXPECT_TRUE(logged(log, "unknown key 'keys." + std::string(120, 'k') + "...'"));
    EXPECT_TRUE(logged(log, "unknown key 'keys.bad\\x00'"));
    // Without the cut, the line for the huge name would be over 100000 characters long.
    for (const std::string& line : log.errorLines()) EXPECT_LT(line.size(), 400u);
}

}  // namespace
}  // namespace qr
