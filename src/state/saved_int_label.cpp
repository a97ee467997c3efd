#include "state/saved_int_label.h"

#include "platform/core/engine.h"
#include "platform/store/key_store.h"
#include "platform/ui/widgets.h"

namespace qr {

QR_DESCRIBE(SavedIntLabel) { c.field("key", &SavedIntLabel::key).field("label", &SavedIntLabel::label); }

void SavedIntLabel::refresh(bool always) {
    if (!label || key.empty()) return;
    const int32_t now = engine().store().getInt(key);
    if (!always && shown_ == now) return;
    shown_ = now;
    label->text = std::to_string(now);
}

}  // namespace qr
