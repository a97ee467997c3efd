/*
 * Registers a modal layer's dimming flag and back button as named fields.
 */
#include "platform/ui/modal_layer.h"

#include "platform/ui/widgets.h"

namespace qr {

QR_DESCRIBE(ModalLayer) { c.field("dim", &ModalLayer::dim).field("backButton", &ModalLayer::backButton); }

}  // namespace qr
