#pragma once
// A checkpoint's trigger: the order in which the racers reach it, saved per racer, and the
// player's place on its label.
#include "platform/core/component.h"

namespace qr {

class Label;

class Checkpoint_Dravel : public Component {
    QR_COMPONENT(Checkpoint_Dravel)
public:
    bool Car1 = false, Car2 = false, Car3 = false, Car4 = false, Car5 = false;
    int i = 0;
    Label* CarPosition = nullptr;

protected:
    void onTriggerBegin(SceneObject& other) override;

private:
    void showPlace(int place);
    void recordOpponent(bool& flag, const char* positionKey);
};

}  // namespace qr
