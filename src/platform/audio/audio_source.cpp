/*
 * Describes the sound player's members by name and counts play requests, so that a restart shows
 * even while it is already playing.
 */
#include "platform/audio/audio_source.h"

namespace qr {

QR_DESCRIBE(AudioSource) {
    c.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop).field("volume", &AudioSource::volume);
    c.method("Play", &AudioSource::play);
}

void AudioSource::play() {
    playing_ = true;
    ++plays_;
}

}  // namespace qr
