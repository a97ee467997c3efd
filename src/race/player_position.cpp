/*
 * Turns the trackers' state into race places once per frame and publishes them twice, as integers
 * and as label text. One array carries the whole result, with the player at index 0 and car1 to
 * car4 behind, so the order of trackers() must stay in step with the assignments in onFrame.
 */
#include "race/player_position.h"

#include <charconv>

#include "platform/ui/widgets.h"
#include "race/dravel_ai.h"
#include "race/race_standings.h"

namespace qr {

QR_DESCRIBE(Player_Position) {
    c.field("player1", &Player_Position::player1)
        .field("car1", &Player_Position::car1)
        .field("car2", &Player_Position::car2)
        .field("car3", &Player_Position::car3)
        .field("car4", &Player_Position::car4)
        .field("enemypositionnumber1", &Player_Position::enemypositionnumber1)
        .field("enemypositionnumber2", &Player_Position::enemypositionnumber2)
        .field("enemypositionnumber3", &Player_Position::enemypositionnumber3)
        .field("enemypositionnumber4", &Player_Position::enemypositionnumber4)
        .field("playerpositionnumber", &Player_Position::playerpositionnumber)
        .field("emenyposition1", &Player_Position::emenyposition1)
        .field("emenyposition2", &Player_Position::emenyposition2)
        .field("emenyposition3", &Player_Position::emenyposition3)
        .field("emenyposition4", &Player_Position::emenyposition4)
        .field("playerposition", &Player_Position::playerposition);
}

namespace {

// Places start at 1, so 0 or less prints a dash, and an unlinked label is ignored.
void show(Label* label, int place) {
    if (!label) return;
    if (place <= 0) {
        label->text.assign("-");
        return;
    }
    char buf[16];
    // The returned pointer marks the end of the digits, as to_chars adds no terminator; place 3
    // yields one character.
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    label->text.assign(buf, end);  // no allocation once the label holds a short text
}

}  // namespace

void Player_Position::onFrame() {
    // The finish line is looked up each frame, so a change of the active line reaches the next
    // ranking.
    const RacePlaces places = rankRacers(fieldOf(trackers(), activeFinishLine(scene())));
    playerpositionnumber = places[0];
    enemypositionnumber1 = places[1];
    enemypositionnumber2 = places[2];
    enemypositionnumber3 = places[3];
    enemypositionnumber4 = places[4];
    show(playerposition, places[0]);
    show(emenyposition1, places[1]);
    show(emenyposition2, places[2]);
    show(emenyposition3, places[3]);
    show(emenyposition4, places[4]);
}

}  // namespace qr
