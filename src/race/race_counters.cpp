/*
 * Polls the scene's skid-mark system and the bike found at creation each frame, and copies a count
 * to the key store only when it differs from the last one written, so an unchanged count costs no
 * write.
 */
#include "race/race_counters.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/render/skid_marks.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE(RaceCounters) {}

void RaceCounters::onCreate() { bike_ = object().find<VehicleController>(); }

void RaceCounters::onFrame() {
    KeyStore& store = engine().store();
    if (const SkidMarks* marks = scene().system<SkidMarks>(); marks && marks->chainCount() != drifts_) {
        drifts_ = marks->chainCount();
        store.setInt(saved::kDrifts, drifts_);
    }
    if (bike_ && bike_->nitroBursts != bursts_) {
        bursts_ = bike_->nitroBursts;
        store.setInt(saved::kNitroBursts, bursts_);
    }
}

}  // namespace qr
