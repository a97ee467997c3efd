/*
 * Ranks the racers anew each frame and copies their places into plain number fields and on-screen
 * labels. The trackers and the active finish line go through fieldOf to rankRacers, and its result
 * is read in racer order, so index 0 is the player and 1 to 4 the opponents.
 */
#include "race/live_standings.h"

#include <charconv>

#include "platform/ui/widgets.h"
#include "race/race_standings.h"
#include "race/waypoint_tracker.h"

namespace qr {

QR_DESCRIBE_AS(LiveStandings, "Player_Position") {
    c.field("player1", &LiveStandings::playerTracker)
        .field("car1", &LiveStandings::opponentTracker1)
        .field("car2", &LiveStandings::opponentTracker2)
        .field("car3", &LiveStandings::opponentTracker3)
        .field("car4", &LiveStandings::opponentTracker4)
        .field("enemypositionnumber1", &LiveStandings::opponentPlace1)
        .field("enemypositionnumber2", &LiveStandings::opponentPlace2)
        .field("enemypositionnumber3", &LiveStandings::opponentPlace3)
        .field("enemypositionnumber4", &LiveStandings::opponentPlace4)
        .field("playerpositionnumber", &LiveStandings::playerPlace)
        .field("emenyposition1", &LiveStandings::opponentPlaceLabel1)
        .field("emenyposition2", &LiveStandings::opponentPlaceLabel2)
        .field("emenyposition3", &LiveStandings::opponentPlaceLabel3)
        .field("emenyposition4", &LiveStandings::opponentPlaceLabel4)
        .field("playerposition", &LiveStandings::playerPlaceLabel);
}

namespace {

// A place of 0 or below stands for a racer without a rank and becomes a dash; a missing label is
// skipped.
void show(Label* label, int place) {
    if (!label) return;
    if (place <= 0) {
        label->text.assign("-");
        return;
    }
    char buf[16];
    // to_chars writes no terminating zero, so the text is cut at the returned end pointer. Sixteen
    // characters hold any 32-bit int.
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    label->text.assign(buf, end);  // no allocation once the label holds a short text
}

}  // namespace

// Fields and labels are filled from one ranking, so the numbers and the screen agree within a
// frame.
void LiveStandings::onFrame() {
    const RacePlaces places = rankRacers(fieldOf(trackers(), activeFinishLine(scene())));
    playerPlace = places[0];
    opponentPlace1 = places[1];
    opponentPlace2 = places[2];
    opponentPlace3 = places[3];
    opponentPlace4 = places[4];
    show(playerPlaceLabel, places[0]);
    show(opponentPlaceLabel1, places[1]);
    show(opponentPlaceLabel2, places[2]);
    show(opponentPlaceLabel3, places[3]);
    show(opponentPlaceLabel4, places[4]);
}

}  // namespace qr
