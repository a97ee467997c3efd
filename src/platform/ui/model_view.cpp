#include "platform/ui/model_view.h"

namespace qr {

QR_DESCRIBE(ModelView) {}

}  // namespace qr
