#include "race/timed_switch_off.h"

#include "platform/core/scene_object.h"

namespace qr {

QR_DESCRIBE_AS(TimedSwitchOff, "CloseObts") {
    c.field("time", &TimedSwitchOff::seconds).method("func", &TimedSwitchOff::switchOff);
}

void TimedSwitchOff::onFirstRun() { schedule<&TimedSwitchOff::switchOff>(static_cast<float>(seconds)); }

void TimedSwitchOff::switchOff() { object().setActive(false); }

}  // namespace qr
