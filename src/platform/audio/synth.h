#pragma once
// The game's sounds, synthesized at start-up: no sound files are shipped.
#include <map>
#include <string>
#include <vector>

namespace qr {

inline constexpr int kSampleRate = 44100;

struct Clip {
    std::vector<float> samples;  // mono, -1..1, at kSampleRate
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// "music" (a loop), "coin", "nitro", "skid" (a loop), "click", "beep", "go"; an unknown name
// gives an empty clip.
Clip synthesize(const std::string& name);
const std::vector<std::string>& clipNames();

using ClipBank = std::map<std::string, Clip>;
// Every clip of clipNames(), by name.
ClipBank synthesizeAll();

// One sample of the engine note at `phase` (0..1 of a cycle): a buzzy mix of harmonics.
float engineWave(double phase);

}  // namespace qr
