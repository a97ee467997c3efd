#pragma once
// On the player's quad bike: the finish-line contact ends the race, coins are picked up.
#include "platform/core/component.h"

namespace qr {

class AudioSource;
struct RaceState;
class ChaseCamera;

class Player : public Component {
    QR_COMPONENT(Player)
public:
    ChaseCamera* camera = nullptr;
    bool raceOver = false;  // the player's finish decided the race
    SceneObject* winBanner = nullptr;
    SceneObject* loseBanner = nullptr;
    AudioSource* coinSound = nullptr;
    // Scene wiring: the race this bike's finish decides; without one its finish decides nothing.
    RaceState* race = nullptr;

    // Run 2 s after the finish contact.
    void winAtLine();
    void loseAtLine();

    static constexpr float kOutcomeDelay = 2.0f;

protected:
    void onFirstRun() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    // False when the clock decided the race first, or there is no race; this path then pays
    // nothing.
    bool ownsOutcome();
    void finishContact(SceneObject& finish);
};

}  // namespace qr
