// Reading the configuration file: the shipped file, a user file over it, and every kind of bad
// file, each with an error line that names the file, the line and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/config/game_config.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Writes configuration files into a folder of its own and checks what loadGameConfig makes of
// them. Many bad files are the shipped text with one passage swapped, so the loader meets a real
// file with a single mistake. A GameConfig brings back errors, notes, and the optional ads and
// links, which must be checked before they are read. The folder is named after the running test,
// cleared before it and removed after it, so leftovers of a broken-off run do not leak in.
struct ConfigFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qr-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. An existing file of that name is replaced.
        std::ofstream(p) << text;
        return p;
    }
    // The shipped file with one line replaced (or nothing replaced).
    std::string shippedWith(const std::string& from = "", const std::string& to = "") {
        std::ifstream in(shippedConfigPath());
        // Stream-buffer iterators copy spaces and newlines too, which keeps the line numbers in
        // the expected errors right.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (!from.empty()) {
            auto at = text.find(from);
            // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
            // If the passage is gone, the test fails here and the text comes back unchanged;
            // otherwise the first match is replaced.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        return text;
    }
};

TEST_F(ConfigFiles, ShippedFileGivesEveryValue) {
    GameConfig c = loadGameConfig(shippedConfigPath(), std::nullopt);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    ASSERT_TRUE(c.ads && c.links);
    EXPECT_FALSE(c.ads->appId.empty());
    EXPECT_NE(c.ads->interstitialUnit1, c.ads->interstitialUnit2);
    EXPECT_TRUE(isWebAddress(c.links->storePage));
    EXPECT_TRUE(isWebAddress(c.links->privacyPolicy));
    for (auto& url : c.links->crossPromotion) EXPECT_TRUE(isWebAddress(url)) << url;
}

TEST_F(ConfigFiles, UserFileOverridesSomeValues) {
    fs::path user =
        write("user.toml", "[ads]\napp_id = \"my-app\"\n\n[links]\nstore_page = \"https://example.org/qr\"\n");
    GameConfig c = loadGameConfig(shippedConfigPath(), user);
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    EXPECT_EQ(c.ads->appId, "my-app");
    EXPECT_EQ(c.links->storePage, "https://example.org/qr");
    // A key the user file leaves out keeps its shipped value, found here by loading the shipped
    // file alone.
    EXPECT_EQ(c.ads->bannerUnit, loadGameConfig(shippedConfigPath(), std::nullopt).ads->bannerUnit);
}

TEST_F(ConfigFiles, MissingUserFileIsNoProblem) {
    // Only the user file may be absent; a missing shipped file is an error, as a later test
    // checks.
    GameConfig c = loadGameConfig(shippedConfigPath(), dir / "nothing-here.toml");
    EXPECT_TRUE(c.errors.empty());
    EXPECT_TRUE(c.ads && c.links);
}

// One mistake, made by swapping from for to in the shipped text. The from text must still occur
// there, so a change to the shipped file may need one here.
struct BadFile {
    const char* what;
    std::string from, to;
    std::string error;  // the one error line expected, after the file name
};

TEST_F(ConfigFiles, BadFilesSwitchAdsAndLinksOffWithAClearError) {
    const BadFile cases[] = {
        {"malformed", "app_id = \"qr-app-0000000001\"", "app_id = \"qr-app-0000000001",
         ":6: the file is not valid TOML at 'app_id = \"qr-app-0000000001'"},
        {"unknown key", "video_game_id =", "video_gameid =", ":13: unknown key 'ads.video_gameid'"},
        {"unknown table", "[links]", "[link]", ":15: unknown key 'link'"},
        {"wrong type", "banner_unit = \"qr-banner-0000000001\"", "banner_unit = 7",
         ":8: key 'ads.banner_unit' must be a quoted text"},
        {"not a web address", "privacy_policy = \"https://example.com/privacy\"",
         "privacy_policy = \"file:///etc/passwd\"",
         ":17: key 'links.privacy_policy' must be an http:// or https:// address"},
        {"ten other games", "    \"https://example.com/games/monster-jeep\",\n", "",
         ":19: key 'links.cross_promotion' must list exactly 11 addresses, not 10"},
        {"missing key", "app_id = \"qr-app-0000000001\"\n", "", ":4: key 'ads.app_id' is missing from [ads]"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path p = write("quadrace.toml", shippedWith(c.from, c.to));
        GameConfig cfg = loadGameConfig(p, std::nullopt);
        ASSERT_EQ(cfg.errors.size(), 1u) << (cfg.errors.empty() ? "" : cfg.errors.front());
        // With a start of 0, rfind looks only at the beginning, so this is a prefix test and any
        // further text in the error line is accepted.
        EXPECT_EQ(cfg.errors[0].rfind(p.string() + c.error, 0), 0u) << cfg.errors[0];
        // One mistake in either table switches both off.
        EXPECT_FALSE(cfg.ads);
        EXPECT_FALSE(cfg.links);
    }
}

TEST_F(ConfigFiles, MissingShippedFileIsAnError) {
    GameConfig c = loadGameConfig(dir / "gone.toml", std::nullopt);
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0], (dir / "gone.toml").string() + ": the configuration file is missing");
    EXPECT_FALSE(c.ads || c.links);
}

TEST_F(ConfigFiles, BadUserFileIsNamedAndSwitchesFeaturesOff) {
    // The unknown key stands on the third line, after the table header and an empty line, hence
    // the :3: below.
    fs::path user = write("user.toml", "[ads]\n\nbanner = \"x\"\n");
    GameConfig c = loadGameConfig(shippedConfigPath(), user);
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0], user.string() + ":3: unknown key 'ads.banner'");
    // The good shipped values are no fallback here: a mistake in the user file leaves both parts
    // unset.
    EXPECT_FALSE(c.ads || c.links);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/a", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"https://exa mple.com", false},
        {"https://a.com/\n-x", false},
        {"", false},
        {"example.com", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(isWebAddress(url), ok) << url;
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// What a file holds is shown escaped and whole; a folder in the file's place is named; a file full
// of mistakes takes a few lines, not one per mistake.
TEST_F(ConfigFiles, ErrorLinesStayWholeShortAndHarmless) {
    // The length of 22 is given because the text holds a NUL: built from the bare literal, the
    // string would end after 12 characters and lose its tail.
    std::string withNul = shippedWith("app_id = \"qr-app-0000000001\"", std::string("app_id = \"qr\0app\" tail", 22));
    GameConfig c = loadGameConfig(write("nul.toml", withNul), std::nullopt);
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0].find('\0'), std::string::npos);
    EXPECT_NE(c.errors[0].find("app_id = \"qr\\x00app\" tail"), std::string::npos) << c.errors[0];

    c = loadGameConfig(
        write("escape.toml", shippedWith("app_id = \"qr-app-0000000001\"", "app_id = \"\x1b[2J\x1b]0;owned\x07")),
        std::nullopt);
    ASSERT_EQ(c.errors.size(), 1u);
    // The raw byte must be gone from the line, since a terminal showing the log would act on it.
    EXPECT_EQ(c.errors[0].find('\x1b'), std::string::npos) << c.errors[0];
    EXPECT_NE(c.errors[0].find("\\x1b[2J\\x1b]0;owned\\x07"), std::string::npos) << c.errors[0];

    std::string many = shippedWith() + "\n[ads2]\n";
    for (int i = 0; i < 20000; ++i) many += "[extra" + std::to_string(i) + "]\n";
    c = loadGameConfig(write("many.toml", many), std::nullopt);
    // The table ads2 and the 20,000 extra ones make 20,001 unknown keys. Three get a line each and
    // the fourth line counts the others: 20,001 - 3 = 19,998.
    ASSERT_EQ(c.errors.size(), 4u);
    EXPECT_NE(c.errors[0].find("unknown key 'ads2'"), std::string::npos) << c.errors[0];
    EXPECT_NE(c.errors[3].find("19998 more unknown keys"), std::string::npos) << c.errors[3];
    EXPECT_FALSE(c.ads || c.links);
}

TEST_F(ConfigFiles, AFolderInPlaceOfEitherFileIsNamed) {
    fs::create_directories(dir / "shipped.toml");
    GameConfig c = loadGameConfig(dir / "shipped.toml", std::nullopt);
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0],
              (dir / "shipped.toml").string() + ": the configuration file cannot be read: it is a folder, not a file");

    // Unlike a missing user file, a folder in its place is an error, and it leaves ads and links
    // unset although the shipped file is good.
    fs::create_directories(dir / "user.toml");
    c = loadGameConfig(shippedConfigPath(), dir / "user.toml");
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0],
              (dir / "user.toml").string() + ": the configuration file cannot be read: it is a folder, not a file");
    EXPECT_FALSE(c.ads || c.links);
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// A file far larger than any configuration is not read: one line, and the shipped values stay.
TEST_F(ConfigFiles, AHugeUserFileIsRefusedAndTheShippedValuesKept) {
    const fs::path user = dir / "user.toml";
    // The file opens with a valid override, so a loader that used even its start would give a
    // different store page below.
    std::ofstream(user) << "[links]\nstore_page = \"https://example.org/other\"\n";
    fs::resize_file(user, 1ull << 30);  // sparse: a gigabyte that takes no room on the disk
    const GameConfig c = loadGameConfig(shippedConfigPath(), user);
    // The size is reported as a note, not an error, so ads and links stay on.
    EXPECT_TRUE(c.errors.empty());
    ASSERT_EQ(c.notes.size(), 1u);
    EXPECT_NE(c.notes[0].find("over 1 MB"), std::string::npos) << c.notes[0];
    ASSERT_TRUE(c.links && c.ads);
    EXPECT_EQ(c.links->storePage, loadGameConfig(shippedConfigPath(), std::nullopt).links->storePage);
}

TEST_F(ConfigFiles, ErrorLinesEscapeBytesThatAreNotText) {
    // The byte 0xff cannot occur in valid UTF-8, which TOML requires. The number of errors is left
    // open; the first must show the byte escaped.
    const GameConfig c = loadGameConfig(write("bad.toml", shippedWith() + "\n[ads\xff]\n"), std::nullopt);
    ASSERT_FALSE(c.errors.empty());
    EXPECT_NE(c.errors[0].find("\\xff"), std::string::npos) << c.errors[0];
    EXPECT_EQ(c.errors[0].find('\xff'), std::string::npos);
}

}  // namespace
}  // namespace qr
