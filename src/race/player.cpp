#include "race/player.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/key_store.h"
#include "platform/vehicle/chase_camera.h"
#include "race/pause.h"
#include "state/coins.h"

namespace qr {

QR_DESCRIBE(Player) {
    c.field("PlayerCamera", &Player::PlayerCamera)
        .field("Ads", &Player::Ads)
        .shared("winlose", &ProcessFlags::winlose)
        .field("WinTxt", &Player::WinTxt)
        .field("FailTxt", &Player::FailTxt)
        .field("CoinAud", &Player::CoinAud);
    c.method("Win", &Player::Win).method("Lose", &Player::Lose);
}

void Player::onFirstRun() { winlose = 0; }

bool Player::ownsOutcome() {
    Pause* pause = scene().first<Pause>();
    return !pause || pause->outcome().claim(OutcomePath::FinishLine);
}

void Player::onTriggerBegin(SceneObject& other) {
    KeyStore& store = engine().store();
    if (other.tag() == "Finish" && !Ads) {
        Ads = true;
        ownsOutcome();
        if (PlayerCamera) PlayerCamera->setEnabled(false);
        if (store.getInt("PlayerPosition") == 1) {
            schedule("Win", kOutcomeDelay);
            if (WinTxt) WinTxt->setActive(true);
        } else {
            schedule("Lose", kOutcomeDelay);
            if (FailTxt) FailTxt->setActive(true);
        }
    }
    if (other.tag() == "coin") {
        other.setActive(false);
        addToKey(store, "coins", 1);
        if (store.getInt("Sound") == 0 && CoinAud) CoinAud->play();
    }
}

void Player::Win() {
    if (!ownsOutcome()) return;
    payRaceWin(engine().store());
    winlose = 1;
    engine().loadScene("Ending");
}

void Player::Lose() {
    if (!ownsOutcome()) return;
    winlose = 0;
    engine().loadScene("Ending");
}

}  // namespace qr
