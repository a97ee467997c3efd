/*
 * Computes clips and the engine note from sine waves and seeded random numbers. Both clip builders
 * size their buffer from the length in seconds, then fill it sample by sample, scaled by a ramp
 * that starts at zero. No state is kept between calls.
 */
#include "platform/audio/synth.h"

#include <cmath>
#include <random>

namespace qr {

namespace {

constexpr double kTau = 6.283185307179586;

size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }

// Attack and release ramps so nothing clicks.
float envelope(double t, double length, double attack, double release) {
    if (t < attack) return static_cast<float>(t / attack);
    if (t > length - release) return static_cast<float>(std::max(0.0, (length - t) / release));
    return 1.0f;
}

}  // namespace

Clip tone(double seconds, std::initializer_list<std::pair<double, double>> steps, double amp) {
    Clip c;
    c.samples.resize(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // At least one step is needed. Its frequency also serves the time before its own start,
        // and the last listed step that has begun wins, so steps go in time order.
        double f = steps.begin()->second;
        for (auto& s : steps)
            if (t >= s.first) f = s.second;
        // Summing the phase, rather than multiplying time by frequency, keeps the wave continuous
        // when the frequency changes.
        phase += f / kSampleRate;
        double sq = std::sin(kTau * phase) + 0.3 * std::sin(3 * kTau * phase);
        c.samples[i] = static_cast<float>(amp * sq) * envelope(t, seconds, 0.004, 0.04);
    }
    return c;
}

Clip noise(double seconds, double amp, double smooth, bool fadeOut, unsigned seed) {
    Clip c;
    c.samples.resize(samplesFor(seconds));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    float low = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Moves part of the way to a new random value: 1 passes the noise unchanged, near 0 only
        // slow changes remain.
        low += static_cast<float>(smooth) * (u(rng) - low);
        float env = fadeOut ? static_cast<float>(std::exp(-t * 3.0)) * envelope(t, seconds, 0.02, 0.1)
                            : envelope(t, seconds, 0.01, 0.01);
        c.samples[i] = static_cast<float>(amp) * low * env;
    }
    return c;
}

float engineWave(double phase) {
    double p = kTau * phase;
    return static_cast<float>(0.5 * std::sin(p) + 0.3 * std::sin(2 * p + 0.5) + 0.2 * std::sin(3 * p + 1.3) +
                              0.12 * std::sin(5 * p));
}

}  // namespace qr
