/*
 * Ranks the five racers afresh each frame and writes the result to their labels and badge rows.
 * The trackers are handed to the ranking in racer order and the places come back in that same
 * order, so one index serves tracker, place, label and badge throughout. Nothing is carried from
 * one frame to the next.
 */
#include "race/live_standings.h"

#include <charconv>

#include "platform/ui/widgets.h"
#include "race/race_standings.h"
#include "race/waypoint_tracker.h"

namespace qr {

// The scene's numbered names map onto one array: index 0 is the player, and car1 to car4 are
// indexes 1 to 4.
QR_DESCRIBE_AS(LiveStandings, "Player_Position") {
    c.field("player1", &LiveStandings::racers, 0, &LiveStandings::Racer::tracker)
        .field("car1", &LiveStandings::racers, 1, &LiveStandings::Racer::tracker)
        .field("car2", &LiveStandings::racers, 2, &LiveStandings::Racer::tracker)
        .field("car3", &LiveStandings::racers, 3, &LiveStandings::Racer::tracker)
        .field("car4", &LiveStandings::racers, 4, &LiveStandings::Racer::tracker)
        .field("enemypositionnumber1", &LiveStandings::racers, 1, &LiveStandings::Racer::place)
        .field("enemypositionnumber2", &LiveStandings::racers, 2, &LiveStandings::Racer::place)
        .field("enemypositionnumber3", &LiveStandings::racers, 3, &LiveStandings::Racer::place)
        .field("enemypositionnumber4", &LiveStandings::racers, 4, &LiveStandings::Racer::place)
        .field("playerpositionnumber", &LiveStandings::racers, 0, &LiveStandings::Racer::place)
        .field("emenyposition1", &LiveStandings::racers, 1, &LiveStandings::Racer::placeLabel)
        .field("emenyposition2", &LiveStandings::racers, 2, &LiveStandings::Racer::placeLabel)
        .field("emenyposition3", &LiveStandings::racers, 3, &LiveStandings::Racer::placeLabel)
        .field("emenyposition4", &LiveStandings::racers, 4, &LiveStandings::Racer::placeLabel)
        .field("playerposition", &LiveStandings::racers, 0, &LiveStandings::Racer::placeLabel);
}

namespace {

void show(Label* label, int place) {
    if (!label) return;
    if (place <= 0) {
        label->text.assign("-");
        return;
    }
    // Sixteen characters hold any int; to_chars writes no terminator, so the text is bounded by
    // `end`.
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    label->text.assign(buf, end);  // no allocation once the label holds a short text
}

}  // namespace

std::array<const WaypointTracker*, 5> LiveStandings::trackers() const {
    std::array<const WaypointTracker*, 5> out{};
    for (size_t r = 0; r < racers.size(); ++r) out[r] = racers[r].tracker;
    return out;
}

void LiveStandings::onFrame() {
    const RacePlaces places = rankRacers(fieldOf(trackers(), activeFinishLine(scene())));
    for (size_t r = 0; r < racers.size(); ++r) {
        racers[r].place = places[r];
        show(racers[r].placeLabel, places[r]);
        // A racer without a place leaves its badge in the row it had. With firstRowY 100 and
        // rowStep -20, place 3 sits at 60.
        if (racers[r].badge && places[r] > 0)
            racers[r].badge->y = firstRowY + rowStep * static_cast<float>(places[r] - 1);
    }
}

}  // namespace qr
