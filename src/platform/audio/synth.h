#pragma once
// Sounds made in code rather than read from files: the instruments a game's clips are built
// from, and the engine note. Which clips a game has, and what they are called, is the game's.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qr {

inline constexpr int kSampleRate = 44100;

struct Clip {
    std::vector<float> samples;  // mono, -1..1, at kSampleRate
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using ClipBank = std::map<std::string, Clip>;

// A tone that moves through `steps` (start time in seconds, frequency in Hz), with ramps so that
// it starts and ends without a click.
Clip tone(double seconds, std::initializer_list<std::pair<double, double>> steps, double amp);
// Noise smoothed by `smooth` (0..1, lower is darker), dying away when `fadeOut`; the same `seed`
// gives the same clip.
Clip noise(double seconds, double amp, double smooth, bool fadeOut, unsigned seed);

// One sample of the engine note at `phase` (0..1 of a cycle): a buzzy mix of harmonics.
float engineWave(double phase);

}  // namespace qr
