#include "state/saved_int_label.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/ui/widgets.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE(SavedIntLabel) { c.field("key", &SavedIntLabel::key).field("label", &SavedIntLabel::label); }

void SavedIntLabel::refresh(bool always) {
    if (!label || key.empty()) return;
    // Checked against the key table when the screen opens, not in every frame.
    const SavedKey saved = always ? keyFromText(key, engine().log()) : SavedKey{key};
    const int32_t now = engine().store().getInt(saved);
    if (!always && shown_ == now) return;
    shown_ = now;
    label->text = std::to_string(now);
}

}  // namespace qr
