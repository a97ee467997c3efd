// The scripts' ad and analytics commands against a running game's services.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_session.h"
#include "app/script_runner.h"
#include "platform/store/memory_store.h"

namespace qr {
namespace {

// Runs short script texts against a game session built on a memory store and checks the run's
// status and printed output. Ad settings go in through a script and are read back from the
// service, while analytics events and an ad call are made directly on the services and then
// checked by scripts. The session lives as long as one test, so what one run leaves in the
// services is there for the next. The script context is new for each run, and the shared output
// stream is emptied first.
struct ScriptServices : ::testing::Test {
    GameSession session{std::make_unique<MemoryStore>()};
    std::ostringstream out;
    script::RunResult run(const std::string& text) {
        // Without this, text from an earlier run could satisfy a search in the output of the
        // current one.
        out.str("");
        session.engine().log().setEchoErrors(false);
        script::Context ctx(session.engine(), out);
        return script::runScriptText(ctx, "t.qs", text, false);
    }
};

// Status 2 means the text was refused, as against 1 for a check that ran and did not hold.
TEST_F(ScriptServices, BadAdsLinesAreRefusedBeforeAnythingRuns) {
    const char* lines[] = {"ads video maybe",       "ads fill yes",    "ads load-seconds -1",
                           "ads load-seconds soon", "ads colour true", "expect-event-count Quit many"};
    for (const char* line : lines) {
        EXPECT_EQ(run(line).status, 2) << line << "\n" << out.str();
        EXPECT_NE(out.str().find("t.qs:1:"), std::string::npos) << out.str();
    }
}

TEST_F(ScriptServices, AdSettingsReachTheLocalServices) {
    ASSERT_EQ(run("ads video ready\nads fill false\nads load-seconds 2.5").status, 0) << out.str();
    LocalAds& ads = session.services().ads;
    EXPECT_TRUE(ads.videoReady());
    EXPECT_FALSE(ads.fill());
    EXPECT_DOUBLE_EQ(ads.loadSeconds(), 2.5);
}

struct EventCase {
    const char* check;
    bool holds;
};

// The value's type counts: the number 6 does not match the string "6". Keys match exactly,
// trailing space included, and naming one pair of a two-pair event is not a match.
TEST_F(ScriptServices, EventChecksMatchNameKeyAndTypedValue) {
    session.services().analytics.record("RateUs", {{"Level : ", 6}});
    // The recorded value holds a real tab. The script text spells it as a backslash and a t, which
    // the script's own quoting has to turn back into a tab.
    session.services().analytics.record("Quit", {{"Time : ", std::string("0.5\tlevel : 6")}});
    session.services().analytics.record("Two", {{"a", 1}, {"b", 2}});
    const EventCase cases[] = {
        {"expect-event RateUs \"Level : \" 6", true},
        {"expect-event RateUs \"Level : \" \"6\"", false},
        {"expect-event RateUs \"Level : \" 7", false},
        {"expect-event RateUs \"Level :\" 6", false},
        {"expect-event Quit \"Time : \" \"0.5\\tlevel : 6\"", true},
        {"expect-event Quit \"Time : \" 0.5", false},
        {"expect-event Two a 1", false},
        {"expect-event-count RateUs 1", true},
        {"expect-event-count Nothing 0", true},
        {"expect-event-count Quit 2", false},
    };
    for (auto& c : cases) EXPECT_EQ(run(c.check).status, c.holds ? 0 : 1) << c.check << "\n" << out.str();
    EXPECT_EQ(run("clear-events\nexpect-event-count RateUs 0").status, 0);
}

// A check may stop short of the full entry but not inside a word: "initialise ads" matches the
// entry that goes on with app-1, "initialise ad" does not.
TEST_F(ScriptServices, AdChecksMatchWholeWordsOfTheTrace) {
    session.services().ads.initialise("app-1");
    EXPECT_EQ(run("expect-ad \"initialise ads\"").status, 0);
    EXPECT_EQ(run("expect-ad \"initialise ads app-1\"").status, 0);
    EXPECT_EQ(run("expect-ad \"initialise ad\"").status, 1);
    EXPECT_EQ(run("expect-no-ad \"initialise video\"").status, 0);
    EXPECT_EQ(run("clear-ads\nexpect-no-ad \"initialise ads\"").status, 0);
}

}  // namespace
}  // namespace qr
