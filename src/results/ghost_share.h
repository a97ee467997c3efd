#pragma once
// On the results, where a page can share: "SHARE" for a run that set the level's best or beat a
// friend's ghost, which hands that run's ghost on as a link; and "YOU BEAT ANN'S GHOST" when the
// race was won against a friend's.
#include "platform/core/component.h"

namespace qr {

class Button;
class Label;

class GhostShare : public Component {
    QR_COMPONENT(GhostShare)
public:
    Button* shareButton = nullptr;
    Label* beatLabel = nullptr;
    int shares = 0;  // presses that handed a ghost on

    void share();

protected:
    void onCreate() override;
};

}  // namespace qr
