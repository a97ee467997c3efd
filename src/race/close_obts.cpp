/*
 * Deactivates its own object once the configured delay has passed.
 */
#include "race/close_obts.h"

#include "platform/core/scene_object.h"

namespace qr {

QR_DESCRIBE(CloseObts) { c.field("time", &CloseObts::time).method("func", &CloseObts::func); }

// The string must match the method name described above.
void CloseObts::onFirstRun() { schedule("func", static_cast<float>(time)); }

void CloseObts::func() { object().setActive(false); }

}  // namespace qr
