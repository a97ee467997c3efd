/*
 * Feeds the shared geometry to the queued fills once, then discards the fills.
 */
#include "scenes/tracks/track_geometry.h"

namespace qr {

QR_DESCRIBE(TrackGeometry) {}

void TrackGeometry::onCreate() {
    if (!source) return;
    const EntryGeometry& geometry = source();
    for (const auto& fill : fills) fill(geometry);
    fills = {};
}

}  // namespace qr
