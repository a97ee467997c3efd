#include "platform/audio/engine_tone.h"

namespace qr {

QR_DESCRIBE(EngineTone) {}

}  // namespace qr
