// The script runner against a small scene of its own: commands act on the scene and checks
// report what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/render/sky_material.h"
#include "platform/store/memory_store.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"

namespace qr {
namespace {

// A screen controller as the game's are: scene references, values and handlers.
struct ProbeScreen : Component {
    QR_COMPONENT(ProbeScreen)
public:
    // These pointers are filled in by buildProbeScene and never deleted here. They stay null in
    // the second ProbeScreen, which exists only for its plays value.
    Label* Title = nullptr;
    Button* PlayBtn = nullptr;
    Button* LockedBtn = nullptr;
    Slider* Volume = nullptr;
    TextInput* NameInput = nullptr;
    Label* NameLabel = nullptr;
    Canvas* Overlay = nullptr;
    Image* Bar = nullptr;
    SceneObject* Quad = nullptr;
    // Left null on purpose by the scene builder, for the error about a field that is not set in
    // the scene.
    SceneObject* Missing = nullptr;
    SkyMaterial* SkyDay = nullptr;
    SkyMaterial* SkyNight = nullptr;
    std::vector<SceneObject*> Panels;
    int plays = 0;
    // Starts at -1, which no script here passes to Pick, so a call that arrives always shows.
    int picked = -1;
    float volume = 0;
    bool ready = true;
    std::string playerName;

    // Leaves three traces, a field, a debug line and a saved key, so one press can be checked
    // through expect-field, expect-log and expect-int alike.
    void Play() {
        ++plays;
        engine().log().debug("Play pressed");
        engine().store().setInt(SavedKey{"Plays"}, plays);
    }
    void Pick(int i) { picked = i; }
    void SetVolume(float v) { volume = v; }
    void Rename(const std::string& s) { playerName = s; }
    void Night() { engine().setRenderSky(SkyNight); }
    // The scene changes in two steps: a delay of one second of game time, then GoOther asks for
    // the load. This gives wait and wait-until-scene something to wait for.
    void Finish() { schedule<&ProbeScreen::GoOther>(1.0f); }
    void GoOther() { engine().loadScene("Other"); }
    void Fail() { engine().log().error("Probe failed on purpose"); }
    void Quit() { engine().requestQuit(); }
    // The address carries a query so that expect-url can be tried both with the whole address and
    // with its beginning only.
    void Shop() { engine().openUrl("https://example.org/shop?id=7"); }
};

// Scripts reach members by the strings given here, not by their C++ names, so an unlisted member
// cannot be resolved. Title has to stay first: one test expects the error's list to begin with
// "fields: Title, ".
QR_DESCRIBE(ProbeScreen) {
    c.field("Title", &ProbeScreen::Title)
        .field("PlayBtn", &ProbeScreen::PlayBtn)
        .field("LockedBtn", &ProbeScreen::LockedBtn)
        .field("Volume", &ProbeScreen::Volume)
        .field("NameInput", &ProbeScreen::NameInput)
        .field("NameLabel", &ProbeScreen::NameLabel)
        .field("Overlay", &ProbeScreen::Overlay)
        .field("Bar", &ProbeScreen::Bar)
        .field("Quad", &ProbeScreen::Quad)
        .field("Missing", &ProbeScreen::Missing)
        .field("SkyDay", &ProbeScreen::SkyDay)
        .field("SkyNight", &ProbeScreen::SkyNight)
        .field("Panels", &ProbeScreen::Panels)
        .field("plays", &ProbeScreen::plays)
        .field("picked", &ProbeScreen::picked)
        .field("volume", &ProbeScreen::volume)
        .field("ready", &ProbeScreen::ready)
        .field("playerName", &ProbeScreen::playerName);
    // The bindings in buildProbeScene look up these same names, so renaming a handler here means
    // changing the bind and onChange entries and the scripts as well.
    c.method("Play", &ProbeScreen::Play)
        .method("Pick", &ProbeScreen::Pick)
        .method("SetVolume", &ProbeScreen::SetVolume)
        .method("Rename", &ProbeScreen::Rename)
        .method("Night", &ProbeScreen::Night)
        .method("Finish", &ProbeScreen::Finish)
        .method("GoOther", &ProbeScreen::GoOther)
        .method("Fail", &ProbeScreen::Fail)
        .method("Quit", &ProbeScreen::Quit)
        .method("Shop", &ProbeScreen::Shop);
}

void buildProbeScene(Scene& s) {
    auto& root = s.create("Screen");
    auto& p = root.add<ProbeScreen>();
    p.Title = &s.create("Title", &root).add<Label>();
    p.Title->text = "Coins: 120";
    auto& play = s.create("PlayBtn", &root);
    p.PlayBtn = &play.add<Button>();
    p.PlayBtn->bind(p, "Play");
    auto& lockedPanel = s.create("LockedPanel", &root);
    // Only the parent is switched off; the button's own object is left alone. expect-active must
    // still say false for LockedBtn, so activity has to take the parents into account.
    lockedPanel.setActive(false);
    p.LockedBtn = &s.create("LockedBtn", &lockedPanel).add<Button>();
    p.LockedBtn->bind(p, "Play");
    p.Volume = &s.create("Volume", &root).add<Slider>();
    // With no fixed argument stored, the handler receives the slider's new value: setting 0.75
    // calls SetVolume(0.75).
    p.Volume->onChange.push_back({&p, "SetVolume", std::nullopt});
    auto& field = s.create("NameField", &root);
    p.NameInput = &field.add<TextInput>();
    p.NameLabel = &s.create("NameText", &field).add<Label>();
    // This link lets "type ProbeScreen.NameLabel" find the input from its label. A label without
    // such a link, like Title, is refused.
    p.NameInput->textLabel = p.NameLabel;
    p.NameInput->onChange.push_back({&p, "Rename", std::nullopt});
    p.Overlay = &s.create("Overlay", &root).add<Canvas>();
    // The component is disabled while its object stays active, which keeps expect-enabled and
    // expect-active apart: false for the one, true for the other.
    p.Overlay->setEnabled(false);
    p.Bar = &s.create("Bar", &root).add<Image>();
    p.Bar->fillAmount = 0.25f;
    p.Quad = &s.create("PlayerQuad");
    p.Quad->setTag(tags::kPlayer);
    p.Quad->add<VehicleController>().canBeControlled = false;
    p.SkyDay = &s.create("SkyDay").add<SkyMaterial>();
    p.SkyNight = &s.create("SkyNight").add<SkyMaterial>();
    // Has to follow the creation of SkyDay, since the pointer is null until then. The scripts
    // expect this sky straight after loading.
    s.engine().setRenderSky(p.SkyDay);
    for (int i = 0; i < 3; ++i) {
        auto& panel = s.create("Panel" + std::to_string(i), &root);
        panel.setTag("panel");
        // Panels 0 and 2 stay active and panel 1 does not, so expect-tagged panel finds 2, not 3:
        // only active objects count.
        panel.setActive(i != 1);
        p.Panels.push_back(&panel);
    }
    // A second screen on another object: Class@object picks it.
    auto& other = s.create("Second");
    // The 7 tells the two screens apart. A plain ProbeScreen reference must find the first one,
    // with its own count, and only ProbeScreen@Second reads this one.
    other.add<ProbeScreen>().plays = 7;
}

struct ScriptRun : ::testing::Test {
    // The order of these members matters: the engine is built on the store, and the context on the
    // engine and the stream. Members are built from top to bottom and destroyed in reverse, so
    // none outlives what it uses. googletest makes a new fixture for each test, so nothing passes
    // from one test to the next.
    MemoryStore store;
    Engine engine{store};
    std::ostringstream out;
    script::Context ctx{engine, out};

    // Scenes are only registered here, not loaded, so a script has to load one before it can use a
    // reference.
    void SetUp() override {
        engine.log().setEchoErrors(false);
        engine.registerScene("Probe", buildProbeScene);
        engine.registerScene("Other", [](Scene& s) { s.create("Nothing"); });
    }

    // Only the output is emptied between runs. The store, the log, the loaded scene and the clock
    // carry on, and several tests use this to continue where the last script stopped.
    script::RunResult run(const std::string& text, bool keepGoing = false) {
        out.str("");
        return script::runScriptText(ctx, "probe.qs", text, keepGoing);
    }
    std::string lastLine() const {
        std::string s = out.str();
        if (!s.empty() && s.back() == '\n') s.pop_back();
        // If there is no other line break, rfind gives npos, and npos + 1 wraps to 0, so a single
        // line comes back whole.
        return s.substr(s.rfind('\n') + 1);
    }
    // Needs a loaded scene with a ProbeScreen in it; the scene is null before the first load and
    // after restart. Fetch it again after a load instead of keeping the reference.
    ProbeScreen& screen() { return *engine.scene()->first<ProbeScreen>(); }
};

TEST_F(ScriptRun, PlaysTheSceneAndCountsChecks) {
    auto r = run(R"(# a walk through the probe screen
load Probe
expect-scene Probe
expect-text ProbeScreen.Title "Coins: 120"
expect-text-prefix ProbeScreen.Title "Coins"
expect-active ProbeScreen.PlayBtn true
expect-active ProbeScreen.LockedBtn false
expect-active ProbeScreen.Panels[1] false
expect-active ProbeScreen.Panels[2] true
expect-tagged panel 2
expect-interactable ProbeScreen.PlayBtn true
press ProbeScreen.PlayBtn
press ProbeScreen.PlayBtn
expect-field ProbeScreen.plays 2
expect-int Plays 2
expect-log "Play pressed"
expect-no-log "Something else"
call ProbeScreen.Pick 3
expect-field ProbeScreen.picked 3
set-slider ProbeScreen.Volume 0.75
expect-field ProbeScreen.volume 0.75
type ProbeScreen.NameLabel "Zoë \"Z\""
expect-text ProbeScreen.NameInput "Zoë \"Z\""
expect-field ProbeScreen.playerName "Zoë \"Z\""
expect-field ProbeScreen.ready true
expect-enabled ProbeScreen.Overlay false
expect-active ProbeScreen.Overlay true
expect-fill ProbeScreen.Bar 0.25
expect-can-control ProbeScreen.Quad false
expect-field ProbeScreen@Second.plays 7
expect-sky SkyDay
call ProbeScreen.Night
expect-sky SkyNight
call ProbeScreen.Quit
expect-quit true
call ProbeScreen.Shop
expect-url "https://example.org/shop"
key back down
# a comment with "a quote and an \escape is skipped whole
drive 0.5 0.25 -1 true
)");
    EXPECT_EQ(r.status, 0) << out.str();
    EXPECT_EQ(r.failed, 0);
    // Counts the expect lines alone. The load, press, call, set-slider, type, key and drive lines
    // succeed without adding to it.
    EXPECT_EQ(r.passed, 27);
    EXPECT_EQ(lastLine(), "27 passed, 0 failed");
    EXPECT_TRUE(engine.input().backHeld);
    EXPECT_EQ(screen().volume, 0.75f);
    const InputState& in = engine.input();
    // 0.5, 0.25 and -1 are exact in a float, so plain equality is enough here.
    EXPECT_EQ(in.throttle, 0.5f);
    EXPECT_EQ(in.brake, 0.25f);
    EXPECT_EQ(in.steer, -1.0f);
    EXPECT_TRUE(in.nitro);
    // The last word of drive switches nitro; the handbrake must not move with it.
    EXPECT_FALSE(in.handbrake);
}

TEST_F(ScriptRun, FailedCheckStopsWithItsLineUnlessKeepGoing) {
    const std::string text =
        "load Probe\n\nexpect-field ProbeScreen.plays 1\nexpect-text ProbeScreen.Title \"x\"\n"
        "expect-scene Probe\n";
    auto r = run(text);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.passed, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(out.str().find("probe.qs:3: expected ProbeScreen.plays = 1, got 0\n"), std::string::npos) << out.str();
    EXPECT_EQ(lastLine(), "0 passed, 1 failed");

    // With keepGoing both wrong checks are reported and the last one passes, giving 2 failed and 1
    // passed. The status remains 1, since later passes do not make up for a failure.
    r = run(text, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.passed, 1);
    EXPECT_NE(out.str().find("probe.qs:4: expected ProbeScreen.Title text \"x\", got \"Coins: 120\"\n"),
              std::string::npos)
        << out.str();
}

TEST_F(ScriptRun, EachCheckCanFail) {
    // One line per check that must not hold in the probe scene.
    const char* lines[] = {
        "expect-int Plays 1",
        "expect-float Speed 0.5",
        "expect-string Name \"x\"",
        "expect-flag winlose 1",
        "expect-flag EndingBool true",
        "expect-scene Other",
        "expect-timescale 0.001",
        "expect-active ProbeScreen.LockedBtn true",
        "expect-text ProbeScreen.Title \"Coins: 12\"",
        "expect-text-prefix ProbeScreen.Title \"coins\"",
        "expect-interactable ProbeScreen.PlayBtn false",
        "expect-enabled ProbeScreen.Overlay true",
        "expect-fill ProbeScreen.Bar 0.3",
        "expect-field ProbeScreen.volume 0.001",
        "expect-field ProbeScreen.ready false",
        "expect-field ProbeScreen.playerName \"a\"",
        "expect-can-control ProbeScreen.Quad true",
        "expect-tagged panel 3",
        "expect-quality 4",
        "expect-sky SkyNight",
        "expect-audio-paused true",
        "expect-log \"Play pressed\"",
        "expect-error \"Probe failed on purpose\"",
        "expect-url \"https://\"",
        "expect-quit true",
        "press ProbeScreen.LockedBtn",
        "wait-until-scene Other 0.5",
        "set-int Coins 0\nexpect-absent Coins",
        "call ProbeScreen.Play\nexpect-no-log \"Play pressed\"",
        "expect-field ProbeScreen.plays 1",
        "expect-active ProbeScreen.Panels[1] true",
    };
    // Each entry loads the scene afresh, but the saved keys last through the whole loop. So
    // "expect-int Plays 1" must come before the entry that calls Play, which saves Plays as 1 and
    // would make that check hold.
    for (const char* line : lines) {
        // The check is the last line of each entry.
        std::string text = std::string("load Probe\n") + line + "\n";
        // The number of line breaks equals the number of the last line: 2 for a plain entry, 3 for
        // one that holds a break itself.
        int last = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        auto r = run(text);
        EXPECT_EQ(r.status, 1) << line << "\n" << out.str();
        // The word "expected" straight after the line number marks a check that did not hold, as
        // opposed to a line that could not be carried out.
        EXPECT_NE(out.str().find("probe.qs:" + std::to_string(last) + ": expected "), std::string::npos) << line << "\n"
                                                                                                         << out.str();
        // A run does not empty the log, so without this a message from one entry could satisfy or
        // spoil a log check in a later one.
        engine.log().clear();
    }
}

TEST_F(ScriptRun, PressingAHiddenOrLockedButtonFailsAndClicksNothing) {
    // keepGoing lets the third line run after the refused press, so the script itself also sees
    // that plays is still 0. A refused press counts as one failed check.
    auto r = run("load Probe\npress ProbeScreen.LockedBtn\nexpect-field ProbeScreen.plays 0\n", true);
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(out.str().find("probe.qs:2: expected ProbeScreen.LockedBtn active and interactable to press it, got "
                             "inactive"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(screen().plays, 0);

    // Changed directly on the live scene. The next script must not load Probe again, or it would
    // get a new button that can be pressed.
    screen().PlayBtn->interactable = false;
    r = run("press ProbeScreen.PlayBtn\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(out.str().find("got not interactable"), std::string::npos) << out.str();
    EXPECT_EQ(screen().plays, 0);
}

TEST_F(ScriptRun, UnresolvableReferencesEndTheRunWithStatusTwo) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The cases cover each step of resolving a reference: the component, the object after @, the
    // field, the list entry, an empty pointer, and last whether the target suits the command. The
    // entry numbers count from 0, so 3 is past the end of a list of 3.
    const Case cases[] = {
        {"expect-active Nope.Title true", "no component Nope in scene Probe"},
        {"expect-active ProbeScreen.Titel true", "ProbeScreen has no field Titel (fields: Title, "},
        {"expect-active ProbeScreen.Panels[3] true", "entry 3 is past the end of a list of 3"},
        {"expect-active ProbeScreen.Title[0] true", "is not a list"},
        {"expect-active ProbeScreen.Panels true", "is a list"},
        {"expect-active ProbeScreen.plays true", "holds the value 0, not an object"},
        {"expect-active ProbeScreen.Missing true", "is not set in the scene"},
        {"expect-active ProbeScreen@Ghost.Title true", "no object named Ghost"},
        {"expect-active ProbeScreen@PlayBtn.Title true", "the object PlayBtn has no component ProbeScreen"},
        {"press ProbeScreen.Title", "has no button"},
        {"set-slider ProbeScreen.Quad 1", "has no slider"},
        {"type ProbeScreen.Title \"x\"", "neither a text input nor the label of one"},
        {"expect-text ProbeScreen.PlayBtn \"x\"", "is a Button, not a label or text input"},
        {"expect-field ProbeScreen.plays true", "does not compare"},
        {"expect-field ProbeScreen.Title 1", "expect-field compares"},
        {"expect-can-control ProbeScreen.PlayBtn true", "has no vehicle controller"},
        {"expect-sky SkyEvening", "has a field SkyEvening"},
        {"call ProbeScreen.Jump", "has no handler Jump"},
        {"call ProbeScreen.Pick", "takes one whole number"},
        {"call ProbeScreen.Play 2", "takes no argument"},
        {"load Garage", "no scene named \"Garage\""},
    };
    for (const Case& c : cases) {
        auto r = run(std::string("load Probe\n") + c.line + "\nexpect-scene Probe\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.passed, 0) << c.line;
        EXPECT_NE(out.str().find(std::string("probe.qs:2: ")), std::string::npos) << c.line << "\n" << out.str();
        EXPECT_NE(out.str().find(c.reason), std::string::npos) << c.line << "\n" << out.str();
        // A reference that cannot be resolved is an error of the script, not a failed check: it
        // gives status 2 and leaves both counts at 0.
        EXPECT_EQ(lastLine(), "0 passed, 0 failed") << c.line;
    }
    auto r = run("restart\nexpect-active ProbeScreen.Title true\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(out.str().find("probe.qs:2: no scene is loaded"), std::string::npos) << out.str();
}

TEST_F(ScriptRun, BadLineStopsTheScriptBeforeAnythingRuns) {
    auto r = run("set-int Coins 5\nload Probe\nexpect-int Coins 5\nset-int Coins five\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(out.str().find("probe.qs:4: expected a whole number"), std::string::npos) << out.str();
    EXPECT_FALSE(store.has(SavedKey{"Coins"}));
    EXPECT_EQ(engine.scene(), nullptr);
}

TEST_F(ScriptRun, TimeAndSceneChanges) {
    auto r = run(R"(load Probe
frame-length 0.25
call ProbeScreen.Finish
wait 0.5
expect-scene Probe
wait-until-scene Other 1
expect-scene Other
)");
    EXPECT_EQ(r.status, 0) << out.str();
    // 2 frames of waiting, then the delayed call at 1 s of game time and the change after it.
    EXPECT_EQ(engine.time().frameCount, 4);
    // Four frames of 0.25 s. The wait of 0.5 takes two, leaving Probe loaded at 0.5 s, and two
    // more reach the call due at 1 s. Since 0.25 is exact in binary, the sum is exactly 1.0.
    EXPECT_DOUBLE_EQ(engine.time().realSinceStart, 1.0);

    r = run("frame-length 0.1\nload Probe\nframe 3\nwait 1\n");
    // The frame count runs on from the first script. Waiting 1 s at 0.1 s must take 10 frames and
    // not 11, although 0.1 has no exact binary form. Loading a scene takes no frame.
    EXPECT_EQ(engine.time().frameCount, 4 + 3 + 10);
}

TEST_F(ScriptRun, AFrameLimitStopsTheScriptWhereItIsReached) {
    ctx.frameLimit = 10;
    // 4 + 6 frames land exactly on the limit, which is still allowed: the check after them runs
    // and passes.
    auto r = run("load Probe\nframe 4\nframe 6\nexpect-scene Probe\n");
    EXPECT_EQ(r.status, 0) << out.str();
    EXPECT_EQ(r.passed, 1);
    r = run("frame 2\nwait 3600\nexpect-scene Probe\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.passed, 0);
    EXPECT_NE(out.str().find("probe.qs:2: the script reached its limit of 10 frames"), std::string::npos) << out.str();
    // 10 frames from each of the two runs; none is run beyond the limit.
    EXPECT_EQ(engine.time().frameCount, 20);
}

TEST_F(ScriptRun, RestartKeepsKeysAndResetsTheProcess) {
    // The script first changes something of each kind, then restarts and looks at what is left.
    // Saved keys, the opened address and the logged error remain, while both flags and the quit
    // request return to their defaults. It also shows that a deleted key is absent and yet reads
    // as 0 through expect-int.
    auto r = run(R"(load Probe
set-int Coins 40
set-string Name "Ann"
set-flag winlose 1
set-flag EndingBool true
call ProbeScreen.Quit
call ProbeScreen.Fail
call ProbeScreen.Shop
frame 30
restart
expect-url "https://example.org/shop?id=7"
expect-int Coins 40
expect-flag winlose 0
expect-flag EndingBool false
expect-quit false
expect-error "Probe failed on purpose"
delete-key Coins
expect-absent Coins
expect-int Coins 0
expect-string Name "Ann"
delete-all-keys
expect-absent Name
clear-log
)");
    EXPECT_EQ(r.status, 0) << out.str();
    EXPECT_EQ(r.passed, 10);
    EXPECT_EQ(engine.scene(), nullptr);
    // The 30 frames before the restart had moved the clock, so 0.0 shows it was set back.
    EXPECT_EQ(engine.time().realSinceStart, 0.0);
    // The error was still there after the restart, where expect-error found it; it is the closing
    // clear-log that removed it.
    EXPECT_TRUE(engine.log().errorLines().empty());
}

TEST_F(ScriptRun, FailureShowsTheGameErrorsBehindIt) {
    auto r = run("load Probe\ncall ProbeScreen.Fail\nexpect-scene Other\n");
    EXPECT_EQ(r.status, 1);
    size_t failure = out.str().find("probe.qs:3: expected scene Other, got scene Probe\n");
    ASSERT_NE(failure, std::string::npos) << out.str();
    // The search begins at the failure line, so the game's error must be printed after the check
    // it may explain, not just somewhere in the output.
    EXPECT_NE(out.str().find("\n  game error: Probe failed on purpose\n", failure), std::string::npos) << out.str();
}

TEST_F(ScriptRun, PrintShowsValuesForScriptWriters) {
    // Printing makes no check, and a key that was never set is shown as absent instead of ending
    // the run, so the status stays 0.
    auto r =
        run("load Probe\nset-float Speed 2.5\nprint Speed\nprint Nothing\nprint ProbeScreen.Title\n"
            "print ProbeScreen.Panels\nprint ProbeScreen.playerName\n");
    EXPECT_EQ(r.status, 0);
    const std::string s = out.str();
    EXPECT_NE(s.find("probe.qs:3: Speed = 2.5 (float)"), std::string::npos) << s;
    EXPECT_NE(s.find("probe.qs:4: Nothing = absent"), std::string::npos) << s;
    EXPECT_NE(s.find("probe.qs:5: ProbeScreen.Title = Label on Title"), std::string::npos) << s;
    EXPECT_NE(s.find("probe.qs:6: ProbeScreen.Panels = [object Panel0, object Panel1, object Panel2]"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("probe.qs:7: ProbeScreen.playerName = \"\""), std::string::npos) << s;
}

TEST_F(ScriptRun, FloatKeysCompareAsTheGameStoresThem) {
    auto r =
        run("set-float Best 123456.7\nexpect-float Best 123456.7\nexpect-float Best 123456.6 0.2\n"
            "expect-float Best 123456.6\n");
    EXPECT_EQ(r.status, 1) << out.str();
    EXPECT_EQ(r.passed, 2);
    // The stored value is printed in its short form, 123456.7, not with all the digits of the
    // nearest float.
    EXPECT_NE(out.str().find("probe.qs:4: expected Best = 123456.6, got 123456.7 (float)"), std::string::npos)
        << out.str();
}

TEST_F(ScriptRun, AKeyTheGameNeverKeepsOrKeepsAsAnotherKindIsLoggedAndStillUsed) {
    auto r = run("set-int coinz 5\nexpect-int coinz 5\nset-float coins 1.5\nset-int coins 2\nexpect-int coins 2\n");
    EXPECT_EQ(r.status, 0) << out.str();
    EXPECT_EQ(r.passed, 2);
    // The whole list is compared, so order and number count. coinz is reported by both the set and
    // the expect, coins only when it is set as a float, and its two uses as an int add nothing.
    EXPECT_EQ(engine.log().debugLines(),
              (std::vector<std::string>{"Saved key 'coinz' is none the game keeps; is it misspelt?",
                                        "Saved key 'coinz' is none the game keeps; is it misspelt?",
                                        "Saved key 'coins' holds an int in the game, not a float."}));
}

TEST_F(ScriptRun, TableTakesNewCommandsAndRefusesUnavailableOnes) {
    // A table of this test's own, so the commands added below do not reach the default one used by
    // the other tests.
    script::CommandTable table = script::defaultCommands();
    int seen = 0;
    // The "<int>" in the usage text makes the parser demand a whole number, so the function can
    // read a[0].integer without checking. It keeps a reference to seen, which must live as long as
    // the table is used.
    table.add("count-up", "<int>", [&](script::Context&, const script::Args& a) {
        seen += static_cast<int>(a[0].integer);
        return script::Outcome::check(seen < 10, "a total below 10", std::to_string(seen));
    });
    table.addUnavailable("teleport", "<name>", "there is no teleporter");
    out.str("");
    auto r = script::runScriptText(ctx, "x.qs", "count-up 4\ncount-up 5\ncount-up 1\n", false, table);
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(out.str().find("x.qs:3: expected a total below 10, got 10"), std::string::npos) << out.str();

    // Emptied by hand, because these calls go straight to runScriptText and not through the
    // fixture's run().
    out.str("");
    r = script::runScriptText(ctx, "x.qs", "count-up 1\nteleport Moon\n", false, table);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(seen, 10);
    EXPECT_NE(out.str().find("x.qs:2: 'teleport' is not available in this build: there is no teleporter"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace qr

namespace qr {
namespace {

// An editor's byte-order mark does not hide the first command; a character that cannot be seen
// is shown escaped in the line about it.
TEST_F(ScriptRun, AByteOrderMarkIsSkippedAndInvisibleCharactersShown) {
    // EF BB BF is the byte-order mark U+FEFF in UTF-8. A hex escape in C++ takes in every hex
    // digit that follows, and it ends here only because the s of set-int is not one.
    EXPECT_EQ(run("\xEF\xBB\xBFset-int coins 4\nexpect-int coins 4\n").status, 0) << out.str();
    EXPECT_EQ(run("set-int\xE2\x80\x8B coins 4\n").status, 2);
    EXPECT_NE(out.str().find("probe.qs:1: unknown command 'set-int\\u200b'"), std::string::npos) << out.str();
    EXPECT_EQ(run("expect-int coins 4\n\xEF\xBB\xBFset-int coins 4\n").status, 2);
    EXPECT_NE(out.str().find("probe.qs:2: unknown command '\\ufeffset-int'"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qr
