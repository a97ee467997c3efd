// The results scene: the end screen with its panels and ways back, the results table beside it,
// and the quit panel opened by the back key.
#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/widgets.h"
#include "results/best_time_readout.h"
#include "results/end_screen.h"
#include "results/ghost_share.h"
#include "results/results_score.h"
#include "results/results_table.h"
#include "scenes/scene_building.h"
#include "scenes/scenes.h"
#include "services/rating_controls.h"
#include "state/keys.h"

namespace qr {

namespace {

// Positions in this scene are offsets from the parent's center, with y growing downward: -230 lies
// near the top of the main panel and 220 near its bottom.
constexpr Anchor C = Anchor::Center;

// The reference returned is to the object owned by the scene, so callers may keep its address in a
// component. Passing false for on builds the panel hidden until some code activates it.
SceneObject& panel(Scene& s, const std::string& name, SceneObject& parent, bool on, float x, float y, float w,
                   float h) {
    SceneObject& o = uiObject(s, name, &parent, C, x, y, w, h);
    o.add<Image>().look = "panel";
    o.setActive(on);
    return o;
}

Label& label(Scene& s, const std::string& name, SceneObject& parent, const std::string& text, float x, float y,
             float w = 160, float h = 40) {
    return uiLabel(s, name, &parent, text, C, x, y, w, h);
}

Button& button(Scene& s, const std::string& name, SceneObject& parent, const std::string& text, float x, float y,
               float w = 200, float h = 56) {
    return uiButton(s, name, &parent, text, C, x, y, w, h);
}

// The standings rows, place and multiplier labels, products and score of the results table.
void buildResultsTable(Scene& s, SceneObject& parent, ResultsTable& results) {
    SceneObject& table = s.create("ResultsTable", &parent);
    for (int n = 1; n <= 5; ++n) {
        const float y = -150.0f + 50.0f * static_cast<float>(n - 1);
        SceneObject& row = s.create("Row" + std::to_string(n), &table);
        ResultsTable::Row& shown = results.rows[static_cast<size_t>(n - 1)];
        shown.highlight = &panel(s, "Red" + std::to_string(n), row, false, -200, y, 480, 46);
        label(s, "Place" + std::to_string(n), row, std::to_string(n), -400, y, 60);
        shown.name = &label(s, "pos" + std::to_string(n), row, "---", -250, y, 200);
        shown.time = &label(s, "Time" + std::to_string(n), row, kNoFinishTimeText, -60, y, 160);
    }
    results.placeLabel = &label(s, "PlayerPosition", parent, "-", 0, -230, 200, 60);
    results.scorePlaceLabel = &label(s, "PlayerPosition2", parent, "-", 260, -150, 120);
    SceneObject& score = s.create("Score", &parent);
    const char* captions[] = {"TIME", "DRIFT", "NITRO"};
    Label* ResultsTable::*multipliers[] = {&ResultsTable::timeMultiplierLabel, &ResultsTable::driftMultiplierLabel,
                                           &ResultsTable::nitroMultiplierLabel};
    Label* ResultsTable::*products[] = {&ResultsTable::timeProductLabel, &ResultsTable::driftProductLabel,
                                        &ResultsTable::nitroProductLabel};
    const char* multiplierNames[] = {"XTime", "XDrift", "XNos"};
    const char* productNames[] = {"TotalTime", "TotalDrift", "TotalNos"};
    for (int k = 0; k < 3; ++k) {
        const float y = -90.0f + 50.0f * static_cast<float>(k);
        label(s, std::string(captions[k]) + "Caption", score, captions[k], 200, y, 120);
        results.*multipliers[k] = &label(s, multiplierNames[k], score, "x0", 300, y, 80);
        results.*products[k] = &label(s, productNames[k], score, "0", 400, y, 120);
    }
    label(s, "TotalCaption", score, "TOTAL", 200, 70, 120);
    results.scoreLabel = &label(s, "TotalResult", score, "0", 380, 70, 160);
    SceneObject& bonus = s.create("WinBonus", &score);
    bonus.setActive(false);
    label(s, "WinBonusCaption", bonus, "WIN BONUS", 200, 110, 160);
    results.winBonusLabel = &label(s, "WinBonusTxt", bonus, "+0", 380, 110, 160);
    results.winBonusPanel = &bonus;
    label(s, "CoinsCaption", score, "COINS", 200, 150, 120);
    results.coinsLabel = &showsSaved(label(s, "CoinsTxt", score, "0", 380, 150, 160), saved::kCoins);
}

// The level's best time, left of the player's place, with the new-best badge beside it.
void buildBestTime(Scene& s, SceneObject& parent) {
    BestTimeReadout& best = s.create("BestTime", &parent).add<BestTimeReadout>();
    best.bestLabel = &label(s, "BestTimeTxt", parent, "", -360, -230, 240);
    Label& badge = label(s, "NewBestTxt", parent, BestTimeReadout::kNewBest, -170, -230, 130);
    badge.object().find<UiRect>()->color = 0x2E9E4AFF;
    best.newBestBadge = &badge.object();
}

// Along the top, right of the player's place: sharing the run's ghost where the page can, and
// under the place whether a friend's ghost was beaten. Clear of the row of ways on, which a
// phone's larger touch controls fill.
void buildGhostShare(Scene& s, SceneObject& parent) {
    GhostShare& share = s.create("GhostShare", &parent).add<GhostShare>();
    share.beatLabel = &label(s, "GhostBeatTxt", parent, "", 0, -186, 250, 24);
    share.beatLabel->object().setActive(false);
    share.shareButton = &button(s, "ShareButton", parent, "SHARE", 210, -230, 160, 48);
    share.shareButton->bind(share, "Share");
    share.shareButton->object().setActive(false);
}

}  // namespace

void buildEndingScene(Scene& s) {
    SceneObject& root = s.create("EndingRoot");
    SceneObject& canvas = s.create("EndingCanvas", &root);
    canvas.add<Canvas>();

    SceneObject& music = s.create("backgrndMusic", &root);
    AudioSource& musicSource = music.add<AudioSource>();
    musicSource.clip = "music";
    musicSource.loop = true;
    musicSource.playOnEnable = true;

    // The screens come first so that the results table is filled before anything runs.
    SceneObject& screenObject = s.create("endScreen", &root);
    EndScreen& screen = screenObject.add<EndScreen>();
    SceneObject& resultsObject = s.create("playerStatistics", &root);
    ResultsTable& results = resultsObject.add<ResultsTable>();
    SceneObject& rateObject = s.create("RateUs", &root);
    RatingControls& rate = rateObject.add<RatingControls>();

    screen.backgroundMusic = &musicSource;
    screen.winPanel = &panel(s, "winpanel", canvas, false, 0, -300, 600, 80);
    label(s, "WinText", *screen.winPanel, "YOU WIN", 0, 0, 400, 60);
    screen.losePanel = &panel(s, "losepanel", canvas, false, 0, -300, 600, 80);
    label(s, "LoseText", *screen.losePanel, "YOU LOSE", 0, 0, 400, 60);

    SceneObject& main = panel(s, "MainPanel", canvas, false, 0, 20, 1000, 560);
    screen.resultsPanel = &main;
    buildResultsTable(s, main, results);
    buildBestTime(s, main);
    buildGhostShare(s, main);
    // The row of ways on starts right of the bottom-left corner that the end screen's banner
    // takes (300 wide), at every window shape.
    // Racing on comes first, over the row of ways back, 86 above it so that grown to a phone's
    // smallest touch size (about 81 units) they do not touch; the banner buttons likewise.
    screen.nextRaceButton = &button(s, "NextRaceButton", main, EndScreen::kNextRaceCaption, -219, 134, 210);
    screen.nextRaceButton->bind(screen, "NextRaceBtn");
    screen.nextRaceCaption = screen.nextRaceButton->object().find<Label>();
    screen.skipButton = &button(s, "SkipButton", main, EndScreen::skipCaptionText(1, false), -219, 220, 210);
    screen.skipButton->bind(screen, "SkipBtn");
    screen.skipCaption = screen.skipButton->object().find<Label>();
    screen.levelListButton = &button(s, "RestartButton", main, "LEVEL LIST", -3, 220, 190);
    screen.levelListButton->bind(screen, "RestartBtn");
    screen.menuButton = &button(s, "MenuButton", main, "MENU", 183, 220, 150);
    screen.menuButton->bind(screen, "MenuBtn");
    results.doubleCoinsButton = &button(s, "DoubleCoinsButton", main, "DOUBLE COINS", 379, 220, 210);
    // One paid doubling a visit: the button goes once it has paid; a press with no ad keeps it.
    results.doubleCoinsButton->bind(results, "DoubleCoins").also([&results] {
        if (results.paidDoublings > 0) results.doubleCoinsButton->object().setActive(false);
    });
    // In the top-right corner of the panel, right of the second place label.
    screen.showBannerButton = &button(s, "ShowBannerButton", main, "SHOW BANNER", 405, -238, 170, 48);
    screen.showBannerButton->bind(screen, "ShowBannerbtn");
    screen.removeBannerButton = &button(s, "RemoveBannerButton", main, "HIDE BANNER", 405, -154, 170, 48);
    screen.removeBannerButton->bind(screen, "RemoveBannerbtn");

    // Over everything else: the loading panel, and the quit panel the back key opens.
    screen.loadingPanel = &panel(s, "Loading", canvas, false, 0, 0, 1280, 720);
    screen.loadingPanel->find<UiRect>()->color = kLoadingBackdrop;
    label(s, "LoadingText", *screen.loadingPanel, "LOADING...", 0, 0, 300, 60);
    SceneObject& quit = panel(s, "QuitSetting", canvas, false, 0, 0, 520, 260);
    screen.quitPanel = &quit;
    label(s, "QuitQuestion", quit, "QUIT THE GAME?", 0, -50, 400, 60);
    // No on the left and Yes on the right, as in the menu's quit dialog.
    Button& no = button(s, "QuitNo", quit, "NO", -110, 60).also([&quit] { quit.setActive(false); });
    quit.add<ModalLayer>().backButton = &no;
    rate.quitButton = &button(s, "QuitYes", quit, "YES", 110, 60);
    rate.quitButton->bind(rate, "QuitBtn");
}

}  // namespace qr
