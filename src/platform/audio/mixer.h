#pragma once
// Mixes playing clips and engine notes into interleaved stereo. Plain code: the audio device's
// thread calls mix() under the device lock, the game thread changes voices under the same lock.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace qr {

struct Voice {
    const Clip* clip = nullptr;
    size_t position = 0;
    bool loop = false;
    float volume = 1, pan = 0;  // pan -1 left .. +1 right
    bool done() const { return !clip || (!loop && position >= clip->samples.size()); }
};

struct EngineNote {
    float frequency = 60;  // Hz
    float volume = 0, pan = 0;
    double phase = 0;
};

class Mixer {
public:
    // With these clips (none: silent until setClips).
    explicit Mixer(ClipBank clips = {}) : clips_(std::move(clips)) {}
    // Replaces the clips; the voices playing end.
    void setClips(ClipBank clips);
    const Clip* clip(const std::string& name) const;

    // Voices by the caller's key (an audio source, a one-shot slot).
    void start(const void* key, const std::string& clipName, bool loop, float volume, float pan = 0);
    void stop(const void* key);
    bool playing(const void* key) const;
    // The volume the voice plays at after placing, 0 for none.
    float volume(const void* key) const;
    void setVolume(const void* key, float volume, float pan = 0);
    // Engine notes by the caller's key (an engine tone); notes not set again in an update are
    // dropped by dropEnginesExcept.
    void setEngine(const void* key, float frequency, float volume, float pan);
    void dropEnginesExcept(const std::vector<const void*>& keep);
    void clear();

    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void setMasterVolume(float v) { master_ = v; }

    // Adds nothing while paused: the output is silence, voices keep their place.
    void mix(float* stereo, int frames);
    size_t voiceCount() const { return voices_.size(); }

private:
    ClipBank clips_;
    std::map<const void*, Voice> voices_;
    std::map<const void*, EngineNote> engines_;
    bool paused_ = false;
    float master_ = 0.8f;
};

}  // namespace qr
