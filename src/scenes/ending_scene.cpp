// The results scene: the end screen with its panels and ways back, the results table beside it,
// and the quit panel opened by the back key.
#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "results/end_screen.h"
#include "results/player_statistics.h"
#include "scenes/scenes.h"
#include "services/rate_us.h"

namespace qr {

namespace {

SceneObject& panel(Scene& s, const std::string& name, SceneObject& parent, bool on) {
    SceneObject& o = s.create(name, &parent);
    o.add<Image>().look = "panel";
    o.setActive(on);
    return o;
}

Label& label(Scene& s, const std::string& name, SceneObject& parent, const std::string& text) {
    Label& l = s.create(name, &parent).add<Label>();
    l.text = text;
    return l;
}

Button& button(Scene& s, const std::string& name, SceneObject& parent, const std::string& text) {
    SceneObject& o = s.create(name, &parent);
    label(s, name + "Text", o, text);
    return o.add<Button>();
}

// The standings rows, place and multiplier labels, products and score of the results table.
void buildResultsTable(Scene& s, SceneObject& parent, playerStatistics& stats) {
    SceneObject& table = s.create("ResultsTable", &parent);
    const std::array<Label* playerStatistics::*, 5> names{&playerStatistics::pos1, &playerStatistics::pos2,
                                                          &playerStatistics::pos3, &playerStatistics::pos4,
                                                          &playerStatistics::pos5};
    const std::array<Label* playerStatistics::*, 5> times{&playerStatistics::Time1, &playerStatistics::Time2,
                                                          &playerStatistics::Time3, &playerStatistics::Time4,
                                                          &playerStatistics::Time5};
    const std::array<SceneObject* playerStatistics::*, 5> reds{&playerStatistics::Red1, &playerStatistics::Red2,
                                                               &playerStatistics::Red3, &playerStatistics::Red4,
                                                               &playerStatistics::Red5};
    for (int n = 1; n <= 5; ++n) {
        SceneObject& row = s.create("Row" + std::to_string(n), &table);
        label(s, "Place" + std::to_string(n), row, std::to_string(n));
        stats.*reds[n - 1] = &panel(s, "Red" + std::to_string(n), row, false);
        stats.*names[n - 1] = &label(s, "pos" + std::to_string(n), row, "---");
        stats.*times[n - 1] = &label(s, "Time" + std::to_string(n), row, "--:--:--");
    }
    stats.PlayerPosition = &label(s, "PlayerPosition", parent, "-");
    stats.PlayerPosition2 = &label(s, "PlayerPosition2", parent, "-");
    SceneObject& score = s.create("Score", &parent);
    label(s, "TimeCaption", score, "TIME");
    stats.XTime = &label(s, "XTime", score, "x0");
    stats.TotalTime = &label(s, "TotalTime", score, "0");
    label(s, "DriftCaption", score, "DRIFT");
    stats.XDrift = &label(s, "XDrift", score, "x0");
    stats.TotalDrift = &label(s, "TotalDrift", score, "0");
    label(s, "NosCaption", score, "NITRO");
    stats.XNos = &label(s, "XNos", score, "x0");
    stats.TotalNos = &label(s, "TotalNos", score, "0");
    label(s, "TotalCaption", score, "TOTAL");
    stats.TotalResult = &label(s, "TotalResult", score, "0");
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

    SceneObject& screenObject = s.create("endScreen", &root);
    endScreen& screen = screenObject.add<endScreen>();
    SceneObject& statsObject = s.create("playerStatistics", &root);
    playerStatistics& stats = statsObject.add<playerStatistics>();
    SceneObject& rateObject = s.create("RateUs", &root);
    RateUs& rate = rateObject.add<RateUs>();

    screen.backgrndMusic = &musicSource;
    screen.Loading = &panel(s, "Loading", canvas, false);
    label(s, "LoadingText", *screen.Loading, "LOADING...");
    screen.winpanel = &panel(s, "winpanel", canvas, false);
    label(s, "WinText", *screen.winpanel, "YOU WIN");
    screen.losepanel = &panel(s, "losepanel", canvas, false);
    label(s, "LoseText", *screen.losepanel, "YOU LOSE");

    SceneObject& main = panel(s, "MainPanel", canvas, false);
    screen.MainPanel = &main;
    buildResultsTable(s, main, stats);
    screen.SkipButton = &button(s, "SkipButton", main, "SKIP LEVEL (2500)");
    screen.SkipButton->bind(screen, "SkipBtn");
    screen.RestartButton = &button(s, "RestartButton", main, "RESTART");
    screen.RestartButton->bind(screen, "RestartBtn");
    screen.MenuButton = &button(s, "MenuButton", main, "MENU");
    screen.MenuButton->bind(screen, "MenuBtn");
    stats.DoubleCoinsButton = &button(s, "DoubleCoinsButton", main, "DOUBLE COINS");
    stats.DoubleCoinsButton->bind(stats, "DoubleCoins");
    screen.ShowBannerButton = &button(s, "ShowBannerButton", main, "SHOW BANNER");
    screen.ShowBannerButton->bind(screen, "ShowBannerbtn");
    screen.RemoveBannerButton = &button(s, "RemoveBannerButton", main, "REMOVE BANNER");
    screen.RemoveBannerButton->bind(screen, "RemoveBannerbtn");

    // The back key opens it; "no" closes it, "yes" quits with the usage event.
    SceneObject& quit = panel(s, "QuitSetting", canvas, false);
    screen.QuitSetting = &quit;
    label(s, "QuitQuestion", quit, "QUIT THE GAME?");
    rate.QuitButton = &button(s, "QuitYes", quit, "YES");
    rate.QuitButton->bind(rate, "QuitBtn");
    button(s, "QuitNo", quit, "NO").also([&quit] { quit.setActive(false); });
}

}  // namespace qr
