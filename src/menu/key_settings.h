#pragma once
// The settings' keyboard screen: each drive action's keys on a button. Pressing one waits for the
// next key, which then drives that action alone; the choice is saved, so it stays after a
// restart. Escape gives the wait up; reset returns to the configured keys.
#include <vector>

#include "platform/core/component.h"

namespace qr {

struct ActiveBindings;

class KeySettings : public Component {
    QR_COMPONENT(KeySettings)
public:
    SceneObject* keysPanel = nullptr;
    std::vector<SceneObject*> keyButtons;  // entry k: the action kDriveKeys[k]
    int choosing = -1;                     // the action waiting for its key; -1 none

    void chooseKey(int i);
    void resetKeys();

    static constexpr const char* kWaitingCaption = "Press a key...";

protected:
    void onCreate() override { showKeys(); }
    void onFrame() override;
    void onDisable() override { stopChoosing(); }

private:
    ActiveBindings* bindings() const;
    void showKeys();
    void stopChoosing();
};

}  // namespace qr
