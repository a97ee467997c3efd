/*
 * Describes the night and rain switches; the colours are left out.
 */
#include "platform/render/sky_material.h"

namespace qr {

QR_DESCRIBE(SkyMaterial) { c.field("night", &SkyMaterial::night).field("rain", &SkyMaterial::rain); }

}  // namespace qr
