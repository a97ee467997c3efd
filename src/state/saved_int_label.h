#pragma once
// Keeps a label equal to a saved integer (the coin balance): when its screen opens and in every
// frame in which the value changed, however it changed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace qr {

class Label;

class SavedIntLabel : public Component {
    QR_COMPONENT(SavedIntLabel)
public:
    std::string key;
    Label* label = nullptr;

protected:
    void onEnable() override { refresh(true); }
    void onFrame() override { refresh(false); }

private:
    void refresh(bool always);
    std::optional<int32_t> shown_;
};

}  // namespace qr
