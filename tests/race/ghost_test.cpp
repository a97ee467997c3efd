// The ghost: a recorded run replays its path within 5 cm, it is kept with a new best only, it
// rides from GO without touching the race, and a setting, the race kind or a bad recording
// keeps it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/bike_look.h"
#include "platform/ui/widgets.h"
#include "race/autopilot.h"
#include "race/ghost_recorder.h"
#include "race/ghost_rider.h"
#include "race/lap_rules.h"
#include "race/player.h"
#include "race_fixture.h"
#include "state/ghost_challenge.h"
#include "state/ghost_run.h"
#include "state/personal_best.h"
#include "state/race_time_text.h"

namespace qr {
namespace {

// Drives whole races on autopilot and compares the recorded ghost with where the bikes really
// were. autopilotRace() steps the game until the race scene is left and returns the positions
// frame by frame; a finish can also leave a best time and a ghost in the fixture's store, which
// later races use. The order of races within a test therefore matters. The tests also count on an
// autopilot race coming out the same when it is repeated. A friend's ghost comes in through
// ghostChallenge() instead of the store.
struct Sample {
    double fromGo;
    Vec3 position;
};

struct GhostTest : RaceFixture {
    // Every racer's position at the end of each frame of an autopilot race of `level`.
    struct Race {
        std::vector<Sample> player;
        std::vector<std::vector<Vec3>> everyone;
        // Set once the ghost has a pose in at least one frame.
        bool ghostRode = false;
        // Stays false when the time limit runs out or the race leaves for a scene other than the
        // ending.
        bool ended = false;
    };
    Race autopilotRace(int level) {
        Race out;
        startRace(level);
        setAutopilot(*engine.scene(), true);
        // The limit of 12,000 frames, 200 s at 60 a second, keeps a race that does not finish from
        // hanging the test.
        for (int frame = 0; frame < 60 * 200 && engine.sceneName() == "Race"; ++frame) {
            engine.frame(kFrame);
            // The frame may have loaded the next scene, and the lookups below need the race's own
            // objects.
            if (engine.sceneName() != "Race") break;
            RaceController* race = engine.scene()->first<RaceController>();
            const std::optional<double> left = race->countdownLeft();
            SceneObject* player = activePlayer();
            if (left && player && !player->find<Player>()->raceOver) {
                const GameTime& t = engine.time();
                // Game time cancels out and leaves -(left + accumulator): ten seconds after GO,
                // with left at -10 and 0.005 s not yet stepped, the result is 9.995. The
                // accumulator comes off because the position is that of the last physics step, not
                // of the frame. Before GO the value is negative.
                out.player.push_back({t.gameTime - t.fixedAccumulator - (t.gameTime + *left), player->position()});
            }
            std::vector<Vec3> all;
            // Goes in the order of kRacerKeys and skips tags without an active object, so two
            // races compare equal only if the same racers are present in each frame.
            for (const RacerKeys& r : kRacerKeys)
                if (SceneObject* o = engine.scene()->findActiveByTag(r.tag)) all.push_back(o->position());
            out.everyone.push_back(all);
            if (const GhostRider* g = engine.scene()->first<GhostRider>(); g && g->pose()) out.ghostRode = true;
        }
        out.ended = engine.sceneName() == "Ending";
        return out;
    }
};

TEST_F(GhostTest, ARecordedRunReplaysWithinFiveCentimetres) {
    constexpr int kLevel = 1;
    const Race race = autopilotRace(kLevel);
    ASSERT_TRUE(race.ended);
    ASSERT_TRUE(store.has(bestGhostKey(kLevel))) << "the first finish is a new best and keeps its ghost";
    const std::string text = store.getString(bestGhostKey(kLevel));
    std::string why;
    const std::optional<GhostRun> ghost = ghostFromText(text, why);
    ASSERT_TRUE(ghost) << why;
    EXPECT_EQ(ghost->level, kLevel);
    EXPECT_NEAR(ghost->seconds, readBest(store, kLevel, engine.log())->seconds, 0.001);
    double worst = 0;
    size_t compared = 0;
    for (const Sample& s : race.player) {
        // Samples from the count-down or from beyond the recording's end have nothing to be
        // compared with.
        if (s.fromGo < 0 || s.fromGo > ghost->duration()) continue;
        worst = std::max(worst, static_cast<double>((ghost->poseAt(s.fromGo).position - s.position).length()));
        ++compared;
    }
    // More than 3,000 samples, 50 s at 60 a second, rule out a small error that comes from
    // comparing next to nothing.
    EXPECT_GT(compared, 3000u);
    EXPECT_LT(worst, 0.05) << "metres at worst over the run";
    std::printf("worst %.4f m\n", worst);
    // A 90 s lap fits a link of 2,000 characters.
    const double charsPerSecond = static_cast<double>(text.size()) / ghost->duration();
    std::printf("%.0f chars for 90 s\n", charsPerSecond * 90.0);
    // A limit of 1,900 leaves 100 of the 2,000 characters for the rest of the link. The rate is
    // scaled to 90 s, so this lap's own length does not decide the check.
    EXPECT_LT(charsPerSecond * 90.0, 1900.0) << text.size() << " characters for " << ghost->duration() << " s";
}

TEST_F(GhostTest, NeverTouchesThePhysicsOrTheStandings) {
    constexpr int kLevel = 9;  // Time Trial: the player's own ghost rides
    ASSERT_EQ(levelRow(kLevel)->kind, RaceKind::TimeTrial);
    const Race alone = autopilotRace(kLevel);
    ASSERT_TRUE(alone.ended);
    EXPECT_FALSE(alone.ghostRode) << "no best yet, so no ghost";
    // Read now, because the second race writes the same keys.
    const int place = store.getInt(saved::kPlayerPosition);
    const float time = store.getFloat(saved::kPlayerTime);
    ASSERT_TRUE(store.has(bestGhostKey(kLevel)));

    store.setInt(saved::kLevelNumber, kLevel);
    const Race withGhost = autopilotRace(kLevel);
    EXPECT_TRUE(withGhost.ghostRode);
    // Exact equality, frame by frame: a slight push from the ghost, or one frame more or less,
    // would show.
    EXPECT_EQ(withGhost.everyone, alone.everyone) << "every racer drives the same race";
    EXPECT_EQ(store.getInt(saved::kPlayerPosition), place);
    EXPECT_EQ(store.getFloat(saved::kPlayerTime), time);
    EXPECT_EQ(engine.log().errorLines(), std::vector<std::string>{});
}

TEST_F(GhostTest, RidesFromGoAsASeeThroughBikeWithAHollowDot) {
    // Puts into the store the best ghost that the next race shows.
    autopilotRace(1);
    startRace(1);
    frames(2);
    GhostRider& rider = *engine.scene()->first<GhostRider>();
    ASSERT_TRUE(rider.ghost());
    EXPECT_FALSE(rider.fromFriend);
    SceneObject& bike = object("Ghost");
    EXPECT_TRUE(bike.activeInScene());
    EXPECT_LT(bike.find<BikeLook>()->opacity, 1.0f);
    EXPECT_LT(racerIndex(bike.tag()), 0) << "no racer's tag: no standings or trigger counts it";
    EXPECT_EQ(bike.find<Collider>(), nullptr);
    const Vec3 grid = bike.position();
    // The two frames and these 3.5 s still end before GO; the 5 s run further down passes it.
    run(3.5);  // the count-down: it waits on the grid
    EXPECT_EQ(bike.position(), grid);
    EXPECT_TRUE(object("LapDotGhost").activeInScene());
    EXPECT_EQ(object("LapDotGhost").find<Image>()->look, "ring");
    EXPECT_NE(object("GhostCaption").find<Label>()->text.find("Best"), std::string::npos);
    run(5);
    EXPECT_GT((bike.position() - grid).length(), 10.0f) << "it left at GO";
}

TEST_F(GhostTest, KeptOnlyAwayWhenOffTheKindOrBad) {
    autopilotRace(1);
    const std::string good = store.getString(bestGhostKey(1));
    struct Case {
        const char* what;
        int level;
        int ghostsOff;
        std::string saved;
        bool errorLine;
    };
    std::string why;
    GhostRun far = *ghostFromText(good, why);
    // Gives a recording that still reads well but lies 5,000 units off the track.
    for (GhostPose& p : far.poses) p.position.x += 5000.0f;
    GhostRun otherLevel = *ghostFromText(good, why);
    otherLevel.level = 2;
    // The first two rows keep the ghost away by rule and log nothing; each bad recording logs one
    // line. The One vs One row stores a run of level 1 under level 3 and still expects no error,
    // so the race kind has to rule the ghost out before its level is complained about.
    const Case cases[] = {
        {"switched off", 1, 1, good, false},
        {"a One vs One", 3, 0, good, false},
        {"not a ghost", 1, 0, "not a ghost", true},
        {"off the track", 1, 0, ghostText(far), true},
        {"another level's", 1, 0, ghostText(otherLevel), true},
    };
    for (const Case& c : cases) {
        // The count at the end of the loop is for one case, so earlier lines must go.
        engine.log().clear();
        // Written for each case, or the switch from the first one would keep the ghost away in the
        // later ones and hide what they test.
        store.setInt(saved::kGhostsOff, c.ghostsOff);
        store.setString(bestGhostKey(c.level), c.saved);
        startRace(c.level);
        frames(2);
        EXPECT_FALSE(engine.scene()->first<GhostRider>()->ghost()) << c.what;
        EXPECT_FALSE(object("Ghost").activeSelf()) << c.what;
        EXPECT_FALSE(object("LapDotGhost").activeSelf()) << c.what;
        EXPECT_EQ(engine.log().errorLines().size(), c.errorLine ? 1u : 0u) << c.what;
    }
}

TEST_F(GhostTest, AFriendsGhostRidesNamedAndTimedAndCanBeBeaten) {
    autopilotRace(3);  // One vs One: no own ghost rides, a friend's does
    std::string why;
    GhostRun friendRun = *ghostFromText(store.getString(bestGhostKey(3)), why);
    friendRun.name = "Ann";
    // Changes the time to beat, not the poses. The autopilot repeats its earlier race and so wins
    // by about 5 s.
    friendRun.seconds += 5.0f;
    ghostChallenge(engine).run = friendRun;
    store.remove(bestTimeKey(3));
    store.setInt(saved::kLevelNumber, 3);
    const Race race = autopilotRace(3);
    EXPECT_TRUE(race.ghostRode);
    EXPECT_TRUE(ghostChallenge(engine).lastRaceBeatIt);
    startRace(3);
    frames(2);
    // The challenge outlasts the race that beat it, so the friend's ghost is there again.
    EXPECT_TRUE(engine.scene()->first<GhostRider>()->fromFriend);
    EXPECT_EQ(object("GhostCaption").find<Label>()->text, "Ghost: Ann  " + raceTimeText(friendRun.seconds));
}

// The page's "Share", as the results offer it.
struct SharingSpy : GhostSharing {
    std::vector<GhostRun> shared;
    void share(const GhostRun& run) override { shared.push_back(run); }
};

TEST_F(GhostTest, TheResultsShareARunThatSetABestOrBeatAFriend) {
    SharingSpy spy;
    // The engine is handed the address of a local, which must live as long as it is set; the last
    // part of the test replaces it with null.
    engine.setService<GhostSharing>(&spy);
    store.setString(saved::kPlayerName, "Ann");
    store.setInt(saved::kPlayerQuad, 0);
    autopilotRace(1);
    run(3);
    ASSERT_TRUE(object("ShareButton").activeInScene()) << "a new best";
    ASSERT_TRUE(object("ShareButton").find<Button>()->click());
    ASSERT_EQ(spy.shared.size(), 1u);
    EXPECT_EQ(spy.shared[0].level, 1);
    EXPECT_EQ(spy.shared[0].name, "Ann");
    EXPECT_EQ(ghostText(spy.shared[0]), store.getString(bestGhostKey(1)));
    EXPECT_FALSE(object("GhostBeatTxt").activeSelf());

    // The same run again is no new best: nothing to share.
    autopilotRace(1);
    run(3);
    // Equal is not better: the repeated race only matches the best, and a new best has to be
    // faster.
    EXPECT_FALSE(object("ShareButton").activeSelf());

    // Beating a friend's ghost offers a link back, and says so.
    std::string why;
    GhostRun slow = *ghostFromText(store.getString(bestGhostKey(1)), why);
    slow.name = "Bo";
    // Five seconds more make the friend slower than the repeated race, which is again no new best.
    // The button can therefore only come from beating the friend.
    slow.seconds += 5;
    ghostChallenge(engine).run = slow;
    autopilotRace(1);
    run(3);
    EXPECT_TRUE(object("ShareButton").activeSelf());
    EXPECT_EQ(object("GhostBeatTxt").find<Label>()->text, "YOU BEAT Bo'S GHOST");

    // Without a way to share (the desktop) there is no button.
    engine.setService<GhostSharing>(nullptr);
    // With the old best gone this race sets a new one, which would show the button if there were a
    // way to share.
    store.remove(bestTimeKey(1));
    autopilotRace(1);
    run(3);
    EXPECT_FALSE(object("ShareButton").activeSelf());
}

}  // namespace
}  // namespace qr
