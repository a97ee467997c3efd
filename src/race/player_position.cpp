#include "race/player_position.h"

#include <charconv>

#include "platform/ui/widgets.h"
#include "race/dravel_ai.h"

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

int passed(const Dravel_AI* t) { return t ? t->totalWaypointPassed : 0; }

void show(Label* label, int n) {
    if (!label) return;
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    label->text.assign(buf, end);  // no allocation once the label holds a short text
}

}  // namespace

void Player_Position::onFrame() {
    int& p = playerpositionnumber;
    // Opponent 1: only a strict lead moves anyone.
    if (passed(player1) > passed(car1) && enemypositionnumber1 < p) {
        ++enemypositionnumber1;
        --p;
    } else if (passed(player1) < passed(car1) && enemypositionnumber1 > p) {
        --enemypositionnumber1;
        ++p;
    }
    // Opponents 2 to 4: a tie counts as the player being ahead.
    for (auto [car, e] : {std::pair<Dravel_AI*, int*>{car2, &enemypositionnumber2},
                          std::pair<Dravel_AI*, int*>{car3, &enemypositionnumber3},
                          std::pair<Dravel_AI*, int*>{car4, &enemypositionnumber4}}) {
        if (passed(player1) < passed(car)) {
            if (*e > p) --*e, ++p;
        } else if (*e < p) {
            ++*e, --p;
        }
    }
    show(playerposition, p);
    show(emenyposition1, enemypositionnumber1);
    show(emenyposition2, enemypositionnumber2);
    show(emenyposition3, enemypositionnumber3);
    show(emenyposition4, enemypositionnumber4);
}

}  // namespace qr
