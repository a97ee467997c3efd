// The menu's progress through its first launches survives closing the game: the same steps on
// the saved store on disk, each load in a new process-like engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scenes.h"

namespace qr {

namespace {
struct MenuLoad {
    bool hintsShown;
    bool menuPanel;
    int quality;
};

MenuLoad launchAndLoadMenu(const std::string& path, void (*player)(MenuScreen&) = nullptr) {
    auto opened = SqliteStore::open(path);
    EXPECT_TRUE(opened.store) << opened.reason;
    if (!opened.store) return {};
    Engine engine(*opened.store);
    registerScenes(engine);
    engine.loadSceneNow("Menu");
    MenuScreen& m = *engine.scene()->first<MenuScreen>();
    MenuLoad r{m.hintHand1->activeSelf(), m.menuPanel->activeSelf(), engine.qualityLevel()};
    if (player) player(m);
    engine.unloadScene();
    return r;
}
}  // namespace

TEST(MenuRestart, FirstLaunchStateAndSettingsComeBackFromDisk) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "quadrace_menu_restart";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();

    const MenuLoad first = launchAndLoadMenu(path, [](MenuScreen& m) {
        m.qualitySlider->value = 4;
        m.applyQualitySlider();
        m.toggleMusic();
    });
    EXPECT_TRUE(first.hintsShown);
    EXPECT_FALSE(first.menuPanel);
    EXPECT_EQ(first.quality, 2);

    const MenuLoad second = launchAndLoadMenu(path);
    EXPECT_FALSE(second.hintsShown);
    EXPECT_TRUE(second.menuPanel);
    EXPECT_EQ(second.quality, 4);

    // Every later launch applies the saved quality too, and the settings show it.
    const MenuLoad third = launchAndLoadMenu(path, [](MenuScreen& m) {
        EXPECT_TRUE(m.backgroundMusic->object().activeSelf());
        EXPECT_EQ(m.qualitySlider->value, 4.0f);
        EXPECT_EQ(m.qualityLabel->text, "Ultra");
    });
    EXPECT_EQ(third.quality, 4);
    const MenuLoad fourth = launchAndLoadMenu(path);
    EXPECT_EQ(fourth.quality, 4);
    EXPECT_TRUE(third.menuPanel);
    std::filesystem::remove_all(dir);
}

}  // namespace qr
