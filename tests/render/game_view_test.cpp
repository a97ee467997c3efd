// The player's view on the real scenes: window events reach the widgets and the drive controls.
// Draws offscreen; skipped where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "menu/key_settings.h"
#include "platform/ads/local_ads.h"
#include "platform/core/debug_lines.h"
#include "platform/core/scene_object.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "player_view.h"
#include "state/keys.h"

namespace qr {
namespace {

TEST_F(PlayerView, AMouseClickOnTheMenusSettingsButtonOpensTheSettings) {
    engine().loadSceneNow("Menu");
    frame();
    ASSERT_FALSE(object("SettingScr").activeSelf());
    // The settings button is anchored 120 right of the bottom-left corner, 60 up.
    mouse(SDL_MOUSEBUTTONDOWN, 120, kH - 60);
    mouse(SDL_MOUSEBUTTONUP, 120, kH - 60);
    EXPECT_TRUE(object("SettingScr").activeSelf());
}

TEST_F(PlayerView, PPausesTheRaceAndFingersDriveThePlayersBike) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    for (int i = 0; i < 30; ++i) step();
    frame();  // laid out past the loading screen, which takes no presses through it
    TouchGeometry g = touchGeometry(0, kW, kH, 1.0f);
    finger(SDL_FINGERDOWN, 7, g.gas.centreX(), g.gas.centreY());
    finger(SDL_FINGERDOWN, 8, g.left.centreX(), g.left.centreY());
    frame();
    EXPECT_FLOAT_EQ(engine().input().throttle, 1.0f);
    EXPECT_FLOAT_EQ(engine().input().steer, -1.0f);
    finger(SDL_FINGERUP, 8, g.left.centreX(), g.left.centreY());
    frame();
    EXPECT_FLOAT_EQ(engine().input().steer, 0.0f);
    EXPECT_FLOAT_EQ(engine().input().throttle, 1.0f);  // the other finger still holds the gas

    ASSERT_FALSE(object("PauseSetting").activeSelf());
    key(SDLK_p);
    EXPECT_TRUE(object("PauseSetting").activeSelf());
    EXPECT_LT(engine().time().timeScale, 0.01f);
    frame();
    key(SDLK_p);  // again: back to the race
    EXPECT_FALSE(object("PauseSetting").activeSelf());
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

// A limit on the 3D picture's pixels draws it smaller, scaled up under the widgets.
TEST_F(PlayerView, TheThreeDPictureKeepsToItsPixelLimit) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    for (int i = 0; i < 30; ++i) step();
    frame();
    EXPECT_EQ(view->renderStats().width, kW);
    view->limitPicturePixels(kW * kH / 4.0);
    frame();
    EXPECT_LE(view->renderStats().width * view->renderStats().height, kW * kH / 4);
    EXPECT_NEAR(view->renderStats().width, kW / 2, 1);
}

// Every drive control is at least as large as the smallest a finger is given.
TEST_F(PlayerView, DriveControlsGrowToTheSmallestTouchSize) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    for (int i = 0; i < 30; ++i) step();
    view->setMinTouchPixels(200);
    frame();
    const TouchGeometry g = view->driveGeometry();
    for (const ScreenRect& r : {g.gas, g.brake, g.nitro, g.left, g.right}) {
        EXPECT_GE(r.w, 200);
        EXPECT_GE(r.h, 200);
    }
}

// The mouse stands in for the tilt sensor. Choosing tilt with a click on the Controls button, far
// left, steers straight on until the mouse moves; then it steers either way from there.
TEST_F(PlayerView, TiltChosenWithTheMouseStartsStraight) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().store().setInt(saved::kControlLayout, 0);
    engine().loadSceneNow("Race");
    for (int i = 0; i < 30; ++i) step();
    frame();
    const int buttonX = 90, buttonY = 190;  // the Controls button's centre
    moveMouse(buttonX, buttonY);
    mouse(SDL_MOUSEBUTTONDOWN, buttonX, buttonY);
    mouse(SDL_MOUSEBUTTONUP, buttonX, buttonY);
    ASSERT_EQ(engine().store().getInt(saved::kControlLayout), 1);
    frame();
    EXPECT_FLOAT_EQ(engine().input().steer, 0.0f);
    moveMouse(buttonX + kW * 2 / 5, buttonY);
    step();
    EXPECT_FLOAT_EQ(engine().input().steer, 1.0f);
    moveMouse(buttonX / 2, buttonY);
    step();
    EXPECT_LT(engine().input().steer, -0.3f);
    EXPECT_GT(engine().input().steer, -1.0f);
}

TEST_F(PlayerView, F3ShowsTheDebugLinesOfThisSceneAndTheNext) {
    engine().loadSceneNow("Menu");
    frame();
    EXPECT_EQ(DebugLines::shownIn(*engine().scene()), nullptr);
    key(SDLK_F3);
    EXPECT_NE(DebugLines::shownIn(*engine().scene()), nullptr);
    engine().loadSceneNow("Ending");
    frame();
    EXPECT_NE(DebugLines::shownIn(*engine().scene()), nullptr);
    key(SDLK_F3);
    EXPECT_EQ(DebugLines::shownIn(*engine().scene()), nullptr);
}

TEST_F(PlayerView, F3ShowsTheWholeFrameTimeWithTheWaitForTheRasteriser) {
    engine().loadSceneNow("Menu");
    frame();
    EXPECT_TRUE(view->debugText().empty());
    key(SDLK_F3);
    view->setFrameCpuMs(1.5);
    view->setSwapMs(7.25);
    frame();
    ASSERT_FALSE(view->debugText().empty());
    const std::string& first = view->debugText().front();
    EXPECT_NE(first.find("rasteriser and swap 7.25"), std::string::npos) << first;
    EXPECT_NE(first.find("game 1.50"), std::string::npos) << first;
    // The whole is the three parts together, so it is at least the swap.
    const double whole = std::strtod(first.c_str() + first.find("frame ") + 6, nullptr);
    EXPECT_GE(whole, 8.75) << first;
    // The menu's backdrop did not move since the last frame: its picture was kept.
    EXPECT_NE(view->debugText()[1].find("kept from the last frame"), std::string::npos) << view->debugText()[1];
    key(SDLK_F3);
    frame();
    EXPECT_TRUE(view->debugText().empty());
}

// Pixels of a strip at the window's left edge across the horizon, where the menu shows its
// backdrop and no widget: 200 by 160 from 100 pixels below the top.
constexpr int kStripW = 200, kStripH = 160, kStripTop = 100;
std::vector<unsigned char> backdropPixels() {
    std::vector<unsigned char> px(static_cast<size_t>(kStripW) * kStripH * 4);
    glReadPixels(0, kH - kStripTop - kStripH, kStripW, kStripH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}
// Sky (more blue than green) above, ground (more green than blue) below.
bool showsSkyAndGround(const std::vector<unsigned char>& px) {
    int sky = 0, ground = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) (px[i + 2] > px[i + 1] ? sky : ground) += 1;
    return sky > 0 && ground > 0;
}

TEST_F(PlayerView, TheMenusKeptBackdropIsThePictureDrawnAndADrawAfterAChangeIsWholeAgain) {
    engine().loadSceneNow("Menu");
    engine().setQualityLevel(2);
    frame();
    const std::vector<unsigned char> drawn = backdropPixels();
    EXPECT_TRUE(showsSkyAndGround(drawn));
    frame();
    ASSERT_TRUE(view->renderStats().reused);
    EXPECT_EQ(backdropPixels(), drawn);
    // Qualities 2 and 3 draw the picture at the same size: each change draws into the kept
    // picture again, with depth again, so that the sky stays behind the ground.
    engine().setQualityLevel(3);
    frame();
    EXPECT_FALSE(view->renderStats().reused);
    EXPECT_TRUE(showsSkyAndGround(backdropPixels()));
    engine().setQualityLevel(2);
    frame();
    EXPECT_FALSE(view->renderStats().reused);
    EXPECT_EQ(backdropPixels(), drawn);
}

// Each quality builds its own surface programs (lights, highlights, ground pattern): every one
// of them compiles and draws, as frame() checks.
TEST_F(PlayerView, ARaceDrawsAtEveryQuality) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    for (int q = 0; q < Engine::kQualityLevels; ++q) {
        SCOPED_TRACE("quality " + std::to_string(q));
        engine().setQualityLevel(q);
        frame();
        EXPECT_GT(view->renderStats().drawCalls, 0);
    }
}

TEST_F(PlayerView, F3DrawsTheProbeRaysAndTheBodiesOfARace) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    while (engine().time().gameTime < 5.0) step();  // the opponents are driving and probing
    frame();
    const int without = view->renderStats().drawCalls;
    key(SDLK_F3);
    step();
    step();
    const DebugLines* lines = DebugLines::shownIn(*engine().scene());
    ASSERT_NE(lines, nullptr);
    int probes = 0, bodies = 0;
    for (const DebugLine& l : lines->lines()) {
        probes += l.colour == DebugLines::kWhite || l.colour == DebugLines::kRed;
        bodies += !(l.colour == DebugLines::kWhite || l.colour == DebugLines::kRed);
    }
    EXPECT_GT(probes, 0);
    EXPECT_GT(bodies, 0);
    frame();
    EXPECT_EQ(view->renderStats().drawCalls, without + 1);
}

TEST_F(PlayerView, HoldingTheOnScreenGasDrivesThePlayersBikeOnceTheRaceStarts) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    while (engine().time().gameTime < 4.5) step();  // past the count-down
    frame();
    SceneObject* bike = engine().scene()->findActiveByTag(tags::kPlayer);
    ASSERT_NE(bike, nullptr);
    VehicleController* drive = bike->find<VehicleController>();
    ASSERT_NE(drive, nullptr);
    TouchGeometry g = touchGeometry(0, kW, kH, 1.0f);
    finger(SDL_FINGERDOWN, 1, g.gas.centreX(), g.gas.centreY());
    while (engine().time().gameTime < 7.5) step();
    EXPECT_GT(drive->speed(), 3.0f);
}

TEST_F(PlayerView, AGameControllerSteersAndAccelerates) {
    // The offscreen window never has the focus that controller input otherwise waits for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    engine().loadSceneNow("Menu");
    frame();
    for (SDL_Event e; SDL_PollEvent(&e);) view->handleEvent(e, kW, kH);  // the controller arrives
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    for (SDL_Event e; SDL_PollEvent(&e);) view->handleEvent(e, kW, kH);
    view->updateInput();
    EXPECT_FLOAT_EQ(engine().input().steer, -1.0f);
    EXPECT_NEAR(engine().input().throttle, 1.0f, 1e-3);
    EXPECT_TRUE(engine().input().nitro);
    EXPECT_FALSE(engine().input().backHeld);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, 1);
    SDL_JoystickUpdate();
    view->updateInput();
    EXPECT_TRUE(engine().input().backHeld);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}

TEST_F(PlayerView, TheKeyboardDrivesAndLettingGoStops) {
    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    frame();
    while (engine().time().gameTime < 4.5) step();
    VehicleController* drive = engine().scene()->findActiveByTag(tags::kPlayer)->find<VehicleController>();
    key(SDLK_UP);
    key(SDLK_a);
    step();
    EXPECT_FLOAT_EQ(engine().input().throttle, 1.0f);
    EXPECT_FLOAT_EQ(engine().input().steer, -1.0f);
    while (engine().time().gameTime < 7.5) step();
    EXPECT_GT(drive->speed(), 3.0f);
    key(SDLK_a, SDL_KEYUP);
    key(SDLK_LSHIFT);
    step();
    EXPECT_FLOAT_EQ(engine().input().steer, 0.0f);
    EXPECT_TRUE(engine().input().nitro);
    // Switching to another window lets go of every key.
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    view->handleEvent(away, kW, kH);
    step();
    EXPECT_FLOAT_EQ(engine().input().throttle, 0.0f);
    EXPECT_FALSE(engine().input().nitro);
}

TEST_F(PlayerView, EventsAfterASceneChangeReachTheNewSceneOnly) {
    engine().loadSceneNow("Menu");
    frame();
    // Another scene replaces the menu before the next drawing, as a scene change at the end of a
    // frame does; a press where the menu's play button was and the pause key find the new scene.
    engine().loadSceneNow("Ending");
    mouse(SDL_MOUSEBUTTONDOWN, kW - 140, kH - 60);
    mouse(SDL_MOUSEBUTTONUP, kW - 140, kH - 60);
    key(SDLK_p);
    step();
    EXPECT_EQ(engine().sceneName(), "Ending");
}

// A script's restart starts the load count again; the view must still see a new scene, however
// often that happens.
TEST_F(PlayerView, AfterARestartClicksReachTheRebuiltMenu) {
    for (int round = 0; round < 3; ++round) {
        engine().resetToStart();
        engine().loadSceneNow("Menu");
        ASSERT_EQ(engine().sceneLoads(), 1);
        if (round == 0) frame();  // laid out on the first menu only
        mouse(SDL_MOUSEBUTTONDOWN, 120, kH - 60);
        mouse(SDL_MOUSEBUTTONUP, 120, kH - 60);
        EXPECT_TRUE(object("SettingScr").activeSelf()) << "round " << round;
    }
}

TEST_F(PlayerView, ArrowsAndEnterPressMenuControlsButDriveInARace) {
    engine().loadSceneNow("Menu");
    frame();
    key(SDLK_RETURN);
    EXPECT_EQ(view->uiClicks(), 0);  // nothing chosen yet
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_EQ(view->uiClicks(), 1);
    // That was the free-coins reward: its ad is closed before the race, as a player would.
    if (engine().service<LocalAds>()->fullScreenAd()) key(SDLK_RETURN);
    ASSERT_FALSE(engine().service<LocalAds>()->fullScreenAd());
    const int clicks = view->uiClicks();

    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    for (int i = 0; i < 30; ++i) step();
    frame();
    ASSERT_FALSE(object("PauseSetting").activeSelf());
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    step();
    EXPECT_EQ(view->uiClicks(), clicks);  // the keys drove instead
    EXPECT_FLOAT_EQ(engine().input().brake, 1.0f);
    EXPECT_FALSE(object("PauseSetting").activeSelf());
}

// A tap of Escape between two frames, pressed and let go before the game looked, still counts.
TEST_F(PlayerView, AQuickTapOfEscapeOpensTheQuitDialogInEveryScene) {
    const std::pair<const char*, const char*> dialogs[] = {{"Menu", "QuitScr"}, {"Ending", "QuitSetting"}};
    for (const auto& [scene, dialog] : dialogs) {
        SCOPED_TRACE(scene);
        engine().loadSceneNow(scene);
        frame();
        ASSERT_FALSE(object(dialog).activeSelf());
        key(SDLK_ESCAPE);
        key(SDLK_ESCAPE, SDL_KEYUP);
        step();
        EXPECT_TRUE(object(dialog).activeSelf());
        step();
        EXPECT_FALSE(engine().input().backHeld);  // one tap, one frame
    }
}

// A key chosen on the settings' keyboard screen, as a player presses it in the window, drives the
// race; Escape while choosing gives the choice up and opens nothing.
TEST_F(PlayerView, AKeyChosenInTheSettingsDrivesTheRace) {
    engine().loadSceneNow("Menu");
    frame();
    auto* keys = engine().scene()->first<KeySettings>();
    ASSERT_NE(keys, nullptr);
    object("SettingScr").setActive(true);
    object("KeysScr").setActive(true);
    frame();
    ASSERT_TRUE(keys->keyButtons[2]->find<Button>()->click());  // gas
    frame();
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, SDL_KEYUP);
    frame();
    EXPECT_EQ(keys->choosing, -1);
    EXPECT_TRUE(object("KeysScr").activeSelf());
    EXPECT_FALSE(object("QuitScr").activeSelf());
    ASSERT_TRUE(keys->keyButtons[2]->find<Button>()->click());
    frame();
    key(SDLK_g);
    key(SDLK_g, SDL_KEYUP);
    frame();
    EXPECT_EQ(keys->keyButtons[2]->find<Label>()->text, "G");
    EXPECT_EQ(engine().store().getString(SavedKey{"key_gas"}), "G");

    engine().store().setInt(saved::kLevelNumber, 1);
    engine().loadSceneNow("Race");
    while (engine().time().gameTime < 4.5) step();
    VehicleController* drive = engine().scene()->findActiveByTag(tags::kPlayer)->find<VehicleController>();
    key(SDLK_UP);
    step();
    EXPECT_FLOAT_EQ(engine().input().throttle, 0.0f);  // Up no longer drives
    key(SDLK_UP, SDL_KEYUP);
    key(SDLK_g);
    while (engine().time().gameTime < 7.5) step();
    EXPECT_FLOAT_EQ(engine().input().throttle, 1.0f);
    EXPECT_GT(drive->speed(), 3.0f);
}

// Focus lost, minimised or hidden: the race pauses with its panel up, and the keys and fingers that
// held the gas and the steering drive nothing once the player is back.
TEST_F(PlayerView, TheWindowGoingAwayPausesTheRaceAndLetsGoOfTheControls) {
    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        engine().store().setInt(saved::kLevelNumber, 1);
        engine().loadSceneNow("Race");
        for (int i = 0; i < 30; ++i) step();
        frame();  // laid out past the loading screen, in the count-down
        TouchGeometry g = touchGeometry(0, kW, kH, 1.0f);
        finger(SDL_FINGERDOWN, 7, g.gas.centreX(), g.gas.centreY());
        key(SDLK_LEFT);
        step();
        ASSERT_FLOAT_EQ(engine().input().throttle, 1.0f);
        ASSERT_FLOAT_EQ(engine().input().steer, -1.0f);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = away;
        view->handleEvent(e, kW, kH);
        EXPECT_TRUE(object("PauseSetting").activeSelf()) << int(away);
        EXPECT_LT(engine().time().timeScale, 0.01f);
        frame();
        key(SDLK_p);  // resumed, the window's own key still works
        EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
        step();
        EXPECT_FLOAT_EQ(engine().input().throttle, 0.0f) << int(away);
        EXPECT_FLOAT_EQ(engine().input().steer, 0.0f) << int(away);
    }
}

}  // namespace
}  // namespace qr
