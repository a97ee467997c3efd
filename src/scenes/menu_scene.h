#pragma once
// The "Menu" scene's parts that more than one builder file fills: the screens, their components
// and the controls that other menu features bind to.
namespace qr {

class LevelScreen;
class MenuAds;
class MenuControls;
class MenuScreen;
class RatingControls;
class Scene;
class SceneObject;

struct MenuSceneParts {
    Scene& scene;
    SceneObject* root = nullptr;  // carries MenuScreen
    MenuScreen* menu = nullptr;
    MenuControls* controls = nullptr;
    SceneObject* mainPanel = nullptr;   // menuPanel
    SceneObject* settings = nullptr;    // settingsPanel
    SceneObject* language = nullptr;    // languagePanel
    SceneObject* keys = nullptr;        // keysPanel, the keyboard screen over the settings
    SceneObject* quitDialog = nullptr;  // quitPanel
    SceneObject* levelList = nullptr;   // levelPanel, carries LevelScreen
    LevelScreen* levels = nullptr;
    // Made with the screens, so that each control is bound where it is built.
    MenuAds* ads = nullptr;
    RatingControls* rating = nullptr;
};

// Each fills its screen into the parts; buildMenuScene runs them in order.
void buildMainPanel(MenuSceneParts& p);
void buildVehicleDisplay(MenuSceneParts& p);
void buildSettingsScreen(MenuSceneParts& p);
void buildLanguageScreen(MenuSceneParts& p);
void buildKeysScreen(MenuSceneParts& p);
void buildQuitDialog(MenuSceneParts& p);
// After the screens whose controls the hands point at.
void buildHints(MenuSceneParts& p);
void buildLevelList(MenuSceneParts& p);
void buildMenuAds(MenuSceneParts& p);
// The rating, feedback and other-games dialogs.
void buildMenuServices(MenuSceneParts& p);

}  // namespace qr
