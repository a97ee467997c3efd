// The settings screen's ghost switch: on until the player turns it off, kept in the saves.
#include "menu/ghost_setting.h"
#include "menu_fixture.h"
#include "state/keys.h"

namespace qr {
namespace {

// Loads the menu, switches ghosts off and on again through the two button faces, and reloads in
// between to prove that the choice comes from the store.
struct GhostSettingTest : MenuFixture {
    SceneObject* find(const char* name) { return engine.scene()->findByName(name); }
    void openSettings() {
        // The switch is drawn only under an active parent, and the frame lets the opened screen
        // update.
        SceneObject* settings = find("GhostSetting")->parent();
        settings->setActive(true);
        engine.frame(1.0 / 60);
    }
};

TEST_F(GhostSettingTest, OnByDefaultAndKeptWhenSwitched) {
    loadMenu();
    openSettings();
    EXPECT_TRUE(shown(find("GhostsON")));
    EXPECT_FALSE(shown(find("GhostsOFF")));
    ASSERT_TRUE(press(find("GhostsON")));
    // The key holds the off state, so 1 means no ghosts.
    EXPECT_EQ(store.getInt(saved::kGhostsOff), 1);
    EXPECT_TRUE(shown(find("GhostsOFF")));
    EXPECT_FALSE(shown(find("GhostsON")));
    loadMenu();
    openSettings();
    EXPECT_TRUE(shown(find("GhostsOFF"))) << "the choice is saved";
    ASSERT_TRUE(press(find("GhostsOFF")));
    EXPECT_EQ(store.getInt(saved::kGhostsOff), 0);
}

}  // namespace
}  // namespace qr
