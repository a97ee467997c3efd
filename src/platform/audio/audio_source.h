#pragma once
// A sound player on a scene object. The mixer (when there is an audio device) plays what the
// sources ask for; without one the state is kept all the same.
#include <string>

#include "platform/core/component.h"

namespace qr {

class AudioSource : public Component {
    QR_COMPONENT(AudioSource)
public:
    std::string clip;  // the name of one of the game's clips
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1.0f;

    void play();
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    int playCount() const { return plays_; }

protected:
    void onEnable() override {
        if (playOnEnable) play();
    }
    void onDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace qr
