/*
 * Takes a snapshot of the racers from their trackers and the finish line, ranks it, and at the end
 * of a race records places for those still riding. The live read-outs and the final settling share
 * the same ranking, so they can't order the same snapshot differently.
 */
#include "race/race_standings.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene.h"
#include "race/finish_line_recorder.h"
#include "race/live_standings.h"
#include "race/race_state.h"
#include "race/waypoint_tracker.h"
#include "state/keys.h"

namespace qr {

namespace {

// True when racer a is ahead of racer b.
bool ahead(const RacerProgress& a, const RacerProgress& b) {
    // Finishers beat riders, then waypoints passed decide, then the shorter distance left: 12
    // passed with 30 metres to go beats 12 with 45, but loses to 13 with 80.
    const bool aDone = a.finishPlace > 0, bDone = b.finishPlace > 0;
    if (aDone != bDone) return aDone;
    if (aDone) return a.finishPlace < b.finishPlace;
    if (a.waypointsPassed != b.waypointsPassed) return a.waypointsPassed > b.waypointsPassed;
    return a.toNextWaypoint < b.toNextWaypoint;
}

}  // namespace

RacePlaces rankRacers(const RaceField& field) {
    std::array<size_t, 5> order{};
    std::iota(order.begin(), order.end(), 0);
    auto before = [&](size_t a, size_t b) {
        // Sorts absent racers to the back, so their default zeros never compete with real
        // progress.
        if (field[a].takingPart != field[b].takingPart) return field[a].takingPart;
        return ahead(field[a], field[b]);
    };
    // An insertion sort: stable, so that equal progress keeps the fixed racer order, and with
    // no scratch buffer, as it runs every frame.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    RacePlaces places{};
    int next = 1;
    // Turns the order into places by racer: an order of 1, 0, 3, 4, 2 with racer 2 absent gives
    // places 2, 1, 0, 3, 4.
    for (size_t k : order)
        if (field[k].takingPart) places[k] = next++;
    return places;
}

int fieldSize(const RaceField& field) {
    return static_cast<int>(
        std::count_if(field.begin(), field.end(), [](const RacerProgress& r) { return r.takingPart; }));
}

RaceField fieldOf(const std::array<const WaypointTracker*, 5>& trackers, const FinishLineRecorder* finish) {
    RaceField field{};
    for (size_t k = 0; k < field.size(); ++k) {
        const WaypointTracker* t = trackers[k];
        // A skipped racer keeps the default entry, with takingPart false. Later code relies on
        // that flag before using the tracker.
        if (!t || !t->object().activeInScene()) continue;
        field[k].takingPart = true;
        field[k].finishPlace = finish ? finish->placeOf(k) : 0;
        field[k].waypointsPassed = t->waypointsPassed;
        field[k].toNextWaypoint = t->distanceToNextWaypoint();
    }
    return field;
}

const FinishLineRecorder* activeFinishLine(const Scene& scene) {
    const SceneObject* line = scene.findActiveByTag(tags::kFinish);
    return line ? line->find<FinishLineRecorder>() : nullptr;
}

RaceField currentField(Scene& scene) {
    const LiveStandings* standings = scene.first<LiveStandings>();
    // Without standings nobody takes part, so settling writes nothing.
    if (!standings) return {};
    return fieldOf(standings->trackers(), activeFinishLine(scene));
}

void settleUnfinishedPlaces(Scene& scene, RaceState* race) {
    // The trackers' objects must still be active here, or their racers get no place. Finishers are
    // ranked but not rewritten: with two home first and second, the other three get 3, 4 and 5.
    const RaceField field = currentField(scene);
    const RacePlaces places = rankRacers(field);
    KeyStore& store = scene.engine().store();
    for (size_t k = 0; k < field.size(); ++k)
        if (field[k].takingPart && field[k].finishPlace == 0) recordPlace(store, race, k, places[k]);
}

}  // namespace qr
