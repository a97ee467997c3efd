// quadrace --headless --level N [--vehicle I] [--autoplay] [--ghost FILE|LINK] [--report FILE|-]
#include "app/headless_race.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/game_session.h"
#include "app/ghost_files.h"
#include "app/modes.h"
#include "app/race_splits.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"
#include "platform/core/stop_signal.h"
#include "platform/core/whole_file.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "race/autopilot.h"
#include "race/ghost_rider.h"
#include "race/race_controller.h"
#include "race/waypoint_tracker.h"
#include "state/ghost_challenge.h"
#include "state/keys.h"
#include "state/level_catalogue.h"
#include "state/race_entry.h"
#include "state/session_flags.h"

namespace qr {

namespace {

constexpr SavedKey kReportCountKeys[] = {saved::kDrifts, saved::kNitroBursts, saved::kCoins};

// A float key as the report shows it: the stored 32-bit value to the microsecond, without the
// noise of widening it to a double.
double reported(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }

// A racer that was switched on when the race started.
struct Taking {
    // Both pointers are borrowed. The vehicle belongs to the race scene, so it must not be
    // followed once "Ending" has replaced that scene.
    const RacerKeys* racer;
    SceneObject* vehicle;
};

// Follows the order of kRacerKeys and leaves out a racer with no active object. The position in
// this list is the racer's index everywhere in runRace: in the trackers, the splits, the progress
// at the decision and the report.
std::vector<Taking> racersTakingPart(Scene& s) {
    std::vector<Taking> out;
    for (const RacerKeys& r : kRacerKeys)
        if (SceneObject* v = s.findActiveByTag(r.tag)) out.push_back({&r, v});
    return out;
}

// The farthest the player's bike was from the ghost at the same moment after GO, until the race
// was decided or the ghost's run ended: how closely the two runs keep to one path (within the
// ghost's quantum for a ghost of the same run). Read at the physics pose's own time.
struct GhostDistance {
    double farthest = 0;
    bool measured = false;
    void sample(Engine& engine) {
        Scene* s = engine.scene();
        RaceController* race = s ? s->first<RaceController>() : nullptr;
        const GhostRider* rider = s ? s->first<GhostRider>() : nullptr;
        const SceneObject* bike = s ? s->findActiveByTag(tags::kPlayer) : nullptr;
        if (!race || !rider || !rider->ghost() || !bike || race->state.decided()) return;
        const std::optional<double> left = race->countdownLeft();
        if (!left) return;
        const GameTime& t = engine.time();
        const double fromGo = -t.fixedAccumulator - *left;
        if (fromGo < 0 || fromGo > rider->ghost()->duration()) return;
        const double d = (rider->ghost()->poseAt(fromGo).position - bike->position()).length();
        farthest = std::max(farthest, d);
        measured = true;
    }
};

// How the race went against a friend's ghost: the player's finishing time less the ghost's
// (negative: faster), none when the player did not finish or the ghost did not ride; and the
// farthest the two were apart.
nlohmann::ordered_json ghostReport(const GhostRun& ghost, bool rode, const GhostDistance& apart,
                                   const nlohmann::ordered_json& keys) {
    const double time = keys.value(std::string(saved::kPlayerTime.name()), 0.0);
    nlohmann::ordered_json g = nlohmann::ordered_json::object();
    g["name"] = ghost.name;
    g["level"] = ghost.level;
    g["seconds"] = reported(ghost.seconds);
    g["rode"] = rode;
    g["gap_seconds"] = rode && time > 0 ? nlohmann::ordered_json(std::round((time - ghost.seconds) * 100.0) / 100.0)
                                        : nlohmann::ordered_json();
    g["farthest_metres"] =
        apart.measured ? nlohmann::ordered_json(std::round(apart.farthest * 100.0) / 100.0) : nlohmann::ordered_json();
    return g;
}

}  // namespace

RaceRunResult runRace(Engine& engine, const RaceRunSettings& settings) {
    using Clock = std::chrono::steady_clock;
    // The race takes its level and bike from here, not from the player's save.
    raceEntry(engine) = RaceEntry{settings.level, settings.vehicle};

    const auto wallStart = Clock::now();
    const double gameStart = engine.time().gameTime;
    const int64_t framesStart = engine.time().frameCount;
    const int64_t stepsStart = engine.time().physicsSteps;
    RaceRunResult result;
    ghostChallenge(engine).run = settings.ghost;
    if (!engine.loadSceneNow("Race")) return result;
    if (settings.autoplay && !setAutopilot(*engine.scene(), true))
        engine.log().error("Autoplay: the race has no player's quad bike to drive; the race runs without it.");
    const std::vector<Taking> taking = racersTakingPart(*engine.scene());
    std::vector<const WaypointTracker*> trackers;
    for (const Taking& t : taking) trackers.push_back(t.vehicle->find<WaypointTracker>());
    RaceSplits splits(trackers);

    // Each racer's progress at the moment the race was decided, which its place was judged on.
    struct Progress {
        int waypoints = 0;
        double toNext = 0;
    };
    std::vector<Progress> atDecision(taking.size());
    bool decided = false;
    auto noteDecision = [&] {
        RaceController* race = engine.scene() ? engine.scene()->first<RaceController>() : nullptr;
        if (decided || !race || !race->state.decided()) return;
        decided = true;
        for (size_t i = 0; i < taking.size(); ++i)
            if (const WaypointTracker* t = trackers[i])
                atDecision[i] = {t->waypointsPassed, std::round(t->distanceToNextWaypoint() * 100.0) / 100.0};
    };

    // The race's state is read just before "Ending" replaces the race scene.
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    std::string endedBy;
    bool ghostRode = false;
    GhostDistance apart;
    engine.setDrawHook([&](Engine& e) {
        if (e.pendingScene() != "Ending" || !e.scene() || e.scene()->name() != "Race") return;
        if (const GhostRider* rider = e.scene()->first<GhostRider>()) ghostRode = rider->fromFriend && rider->ghost();
        stats = nlohmann::ordered_json::array();
        for (size_t i = 0; i < taking.size(); ++i) {
            const Taking& t = taking[i];
            const WaypointTracker* tracker = t.vehicle->find<WaypointTracker>();
            const VehicleController* controller = t.vehicle->find<VehicleController>();
            const std::optional<double> gap = splits.gap(0, i);
            stats.push_back({{"tag", t.racer->tag.name()},
                             {"waypoints", tracker ? tracker->waypointsPassed : 0},
                             {"laps", tracker ? tracker->lap : 0},
                             {"place", e.store().getInt(t.racer->positionKey)},
                             {"time", reported(e.store().getFloat(t.racer->timeKey))},
                             {"gap_seconds", gap ? nlohmann::ordered_json(std::round(*gap * 100.0) / 100.0)
                                                 : nlohmann::ordered_json()},
                             {"rollovers", controller ? controller->rollovers() : 0},
                             {"decided_waypoints", atDecision[i].waypoints},
                             {"decided_metres_to_next", atDecision[i].toNext}});
        }
        RaceController* race = e.scene()->first<RaceController>();
        endedBy = race && race->state.outcome.isDecidedBy(OutcomePath::Clock) ? "clock" : "finish";
        result.report["keys"] = nlohmann::ordered_json::object();
        auto& keys = result.report["keys"];
        // Report order: the five places, then the five times.
        for (const RacerKeys& r : kRacerKeys) keys[std::string(r.positionKey.name())] = e.store().getInt(r.positionKey);
        for (const RacerKeys& r : kRacerKeys)
            keys[std::string(r.timeKey.name())] = reported(e.store().getFloat(r.timeKey));
        for (SavedKey k : kReportCountKeys) keys[std::string(k.name())] = e.store().getInt(k);
        // The level a player's save holds after this race, which the race does not write here.
        keys[std::string(saved::kLevelNumber.name())] = race ? race->state.levelAfter() : settings.level;
        result.ended = true;
    });
    while (!result.ended && engine.time().gameTime - gameStart < settings.giveUpAfter && !stopRequested()) {
        engine.frame(kHeadlessFrameSeconds);
        if (!result.ended) {  // the racers are gone once it has
            splits.sample(engine.time().gameTime);
            noteDecision();
            if (settings.ghost) apart.sample(engine);
        }
        // No one reads the first race's instructions here: they are closed as soon as they show.
        if (RaceController* race = engine.scene() ? engine.scene()->first<RaceController>() : nullptr;
            race && race->waitingForPlayer())
            race->closeInstructions();
    }
    engine.setDrawHook(nullptr);

    const LevelRow* row = levelRow(settings.level);
    nlohmann::ordered_json keys = std::move(result.report["keys"]);
    nlohmann::ordered_json& r = result.report;
    r = nlohmann::ordered_json::object();
    r["level"] = settings.level;
    r["kind"] = row ? std::string(raceKindName(row->kind)) : std::string("none");
    r["racers"] = static_cast<int>(taking.size());
    r["outcome"] = sessionFlags(engine).lastRaceOutcome == 1 ? "win" : "lose";
    r["ended_by"] = result.ended ? endedBy : "none";
    r["game_seconds"] = std::round((engine.time().gameTime - gameStart) * 1000.0) / 1000.0;
    r["wall_seconds"] = std::chrono::duration<double>(Clock::now() - wallStart).count();
    r["frames"] = engine.time().frameCount - framesStart;
    r["physics_steps"] = engine.time().physicsSteps - stepsStart;
    r["keys"] = std::move(keys);
    r["racer_stats"] = stats;
    if (settings.ghost) r["ghost"] = ghostReport(*settings.ghost, ghostRode, apart, r["keys"]);
    return result;
}

namespace {

// The report in full, or one line saying why not: false when it was not written.
bool writeReport(const std::optional<std::string>& to, const std::string& text) {
    std::string why;
    if (to && *to != "-") {
        if (writeWholeFile(*to, text, why)) return true;
        std::fprintf(stderr, "quadrace: could not write the report to %s (%s); no report written.\n",
                     printable(*to).c_str(), why.c_str());
        return false;
    }
    if (writeStandardOutput(text, why)) return true;
    std::fprintf(stderr, "quadrace: could not write the report to standard output (%s).\n", why.c_str());
    return false;
}

}  // namespace

int runHeadlessRace(const Options& o) {
    std::optional<GhostRun> ghost;
    if (o.ghost) {
        std::string why;
        ghost = loadGhostArgument(*o.ghost, why);
        if (ghost && o.level && *o.level != ghost->level)
            why = "--ghost races level " + std::to_string(ghost->level) + ", not --level " + std::to_string(*o.level);
        if (!ghost || o.level.value_or(ghost->level) != ghost->level) {
            std::fprintf(stderr, "quadrace: %s.\n", why.c_str());
            return 2;
        }
    }
    // The report's file is tried before the race, so that a path it cannot write costs no race.
    const bool toFile = o.report && *o.report != "-";
    if (std::string why; toFile && !canWriteWholeFile(*o.report, why)) {
        std::fprintf(stderr, "quadrace: cannot write the report to %s: %s.\n", printable(*o.report).c_str(),
                     why.c_str());
        return 2;
    }
    // A simulation: it reads the save (bikes owned, settings) and leaves the player's progress as it
    // found it; its results are in the report.
    std::unique_ptr<GameSession> session =
        o.dataDir ? GameSession::withSavedStore(*o.dataDir, {}, StoreAccess::Read) : GameSession::withFreshStore();
    session->engine().log().setEchoDebug(false);
    RaceRunSettings settings;
    settings.level = ghost ? ghost->level : o.level.value_or(1);
    settings.ghost = ghost;
    settings.vehicle = o.vehicle;
    settings.autoplay = o.autoplay;
    // A race makes no random choices, so every seed gives the same race; --seed is accepted for
    // tools that always pass one.
    RaceRunResult run = runRace(session->engine(), settings);
    if (stoppedWhile("racing", "report")) return stoppedStatus(stopSignal());
    if (!writeReport(o.report, run.report.dump() + "\n")) return 1;
    if (!run.ended) {
        std::fprintf(stderr, "quadrace: the race did not end within %.0f s of game time.\n", settings.giveUpAfter);
        return 1;
    }
    return 0;
}

}  // namespace qr
