/*
 * Sums clip voices and engine notes into one stereo buffer. Voices point into the clip bank, so
 * they are dropped before the bank is replaced, while engine notes need no clip and carry on. Each
 * unpaused mix advances both kinds, removes finished voices and limits the sum.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {
void panGains(float pan, float& l, float& r) {
    // Maps pan to an angle from 0 to a quarter turn. The squares of the two gains add up to 1, so
    // loudness holds across the range; the centre gives about 0.707 on each side.
    float p = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    l = std::cos(p);
    r = std::sin(p);
}
}  // namespace

void Mixer::setClips(ClipBank clips) {
    voices_.clear();
    clips_ = std::move(clips);
}

const Clip* Mixer::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void Mixer::start(const void* key, const std::string& clipName, bool loop, float volume, float pan) {
    const Clip* c = clip(clipName);
    if (!c) return;
    // Replaces any voice under this key and begins at the first sample. An unknown clip name
    // returns earlier and leaves the old voice playing.
    voices_[key] = Voice{c, 0, loop, volume, pan};
}

void Mixer::stop(const void* key) { voices_.erase(key); }

bool Mixer::playing(const void* key) const {
    auto it = voices_.find(key);
    return it != voices_.end() && !it->second.done();
}

float Mixer::volume(const void* key) const {
    auto it = voices_.find(key);
    return it == voices_.end() || it->second.done() ? 0.0f : it->second.volume;
}

void Mixer::setVolume(const void* key, float volume, float pan) {
    if (auto it = voices_.find(key); it != voices_.end()) it->second.volume = volume, it->second.pan = pan;
}

void Mixer::setEngine(const void* key, float frequency, float volume, float pan) {
    // The phase is left alone, so a running note changes pitch without a jump in its wave.
    EngineNote& n = engines_[key];
    n.frequency = frequency;
    n.volume = volume;
    n.pan = pan;
}

void Mixer::dropEnginesExcept(const std::vector<const void*>& keep) {
    std::erase_if(engines_,
                  [&](const auto& kv) { return std::find(keep.begin(), keep.end(), kv.first) == keep.end(); });
}

void Mixer::clear() {
    voices_.clear();
    engines_.clear();
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (paused_) return;
    for (auto& [key, v] : voices_) {
        float gl, gr;
        panGains(v.pan, gl, gr);
        const auto& s = v.clip->samples;
        // A looping voice on an empty clip would otherwise wrap to 0 and read past the end.
        if (s.empty()) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            float x = s[v.position++] * v.volume;
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
        }
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its iterator.
    std::erase_if(voices_, [](const auto& kv) { return kv.second.done(); });
    for (auto& [key, n] : engines_) {
        float gl, gr;
        panGains(n.pan, gl, gr);
        // The phase counts cycles, so this is the fraction of a cycle that passes per sample.
        double step = n.frequency / kSampleRate;
        for (int i = 0; i < frames; ++i) {
            n.phase = std::fmod(n.phase + step, 1.0);
            float x = engineWave(n.phase) * n.volume;
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
        }
    }
    // Bends loud sums smoothly into -1 to 1 instead of cutting them off: at the default master
    // volume a sum of 2 becomes tanh(1.6), about 0.92.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i] * master_);
}

}  // namespace qr
