#pragma once
// Who is where in a race: the five racers ranked 1..N with no repeats or gaps. Finishers come
// first in the order they crossed the line, then the rest by how far along the track they are;
// a tie goes to the racer earlier in the fixed order (the player, then opponents 1 to 4).
#include <array>

namespace qr {

class WaypointTracker;
class FinishLineRecorder;
class Scene;
struct RaceState;

struct RacerProgress {
    bool takingPart = false;
    int finishPlace = 0;       // 0 until the racer has finished
    int waypointsPassed = 0;   // over all laps
    float toNextWaypoint = 0;  // metres, horizontal
};

using RaceField = std::array<RacerProgress, 5>;  // in racer order: player, opponents 1 to 4
using RacePlaces = std::array<int, 5>;           // 1..N for racers taking part, 0 for the others

RacePlaces rankRacers(const RaceField& field);

// Number of racers taking part.
int fieldSize(const RaceField& field);

// A racer takes part while its tracker's object is active in the scene.
RaceField fieldOf(const std::array<const WaypointTracker*, 5>& trackers, const FinishLineRecorder* finish);
// The finish line of the track being raced; none on a race without one.
const FinishLineRecorder* activeFinishLine(const Scene& scene);
// The race as it stands in the scene: its standings' trackers and the active finish line.
RaceField currentField(Scene& scene);

// The race is decided: every racer taking part that has not finished gets its place from the
// ranking of this moment, in the race's state and its saved position key, so the outcome and the
// results read one true order. Finishers keep the place the finish line gave them.
void settleUnfinishedPlaces(Scene& scene, RaceState* race);

}  // namespace qr
