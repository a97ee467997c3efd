#include "platform/ui/model_view.h"

namespace qr {

QR_DESCRIBE(ModelView) { c.field("turnDegreesPerSecond", &ModelView::turnDegreesPerSecond); }

}  // namespace qr
