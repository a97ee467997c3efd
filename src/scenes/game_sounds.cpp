/*
 * Synthesizes the sounds in memory and gathers them in a bank keyed by name. gameSounds walks the
 * list from gameClipNames and asks gameClip for each entry, which mixes the music here or hands
 * fixed figures to tone or noise. Only the name list is kept between calls, so each gameClip call
 * computes its samples afresh.
 */
#include "scenes/game_sounds.h"

#include <array>
#include <cmath>

namespace qr {

namespace {

constexpr double kTau = 6.283185307179586;

// Eight bars of bass, chords and a plucked arpeggio that loop seamlessly.
Clip music() {
    constexpr double kBeat = 0.3;
    constexpr std::array<std::array<int, 3>, 4> kChords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    // 32 beats of 0.3 s make 9.6 s. Each chord holds for 8 beats, so the four chords play exactly
    // once per loop.
    const double length = kBeat * 4 * 8;
    Clip c;
    c.samples.resize(static_cast<size_t>(length * kSampleRate));
    // Each note's pitch once, not once a sample.
    std::array<double, 128> pitch{};
    // The cast to int comes before the subtraction, as an unsigned index below 69 would wrap
    // round. Note 57 gives 440 * 2^-1 = 220 Hz.
    for (size_t midi = 0; midi < pitch.size(); ++midi)
        pitch[midi] = 440.0 * std::pow(2.0, (static_cast<int>(midi) - 69) / 12.0);
    auto hz = [&pitch](int midi) { return pitch[static_cast<size_t>(midi)]; };
    for (size_t i = 0; i < c.samples.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        int beat = static_cast<int>(t / kBeat);
        const auto& chord = kChords[static_cast<size_t>((beat / 8) % 4)];
        double inBeat = t - beat * kBeat;
        double bass = std::sin(kTau * hz(chord[0] - 12) * t) * std::exp(-inBeat * 4) * 0.35;
        double pad = 0;
        for (int n : chord) pad += std::sin(kTau * hz(n) * t) * 0.05;
        // Steps through the chord's three notes, then through them again an octave up: beat 4,
        // counted from 0, takes 60 + 12 = 72.
        int note = chord[static_cast<size_t>(beat % 3)] + 12 * ((beat / 3) % 2);
        double half = std::fmod(t, kBeat / 2);
        double pluck = std::sin(kTau * hz(note) * t) * std::exp(-half * 10) * 0.16;
        double hat = (beat % 2 == 1 && inBeat < 0.02) ? 0.05 * std::sin(t * 50000) : 0;
        // The four peaks add up to at most 0.35 + 0.15 + 0.16 + 0.05 = 0.71, so the mix stays
        // within -1 to 1.
        c.samples[i] = static_cast<float>(bass + pad + pluck + hat);
    }
    return c;
}

}  // namespace

const std::vector<std::string>& gameClipNames() {
    // A name listed here without a branch in gameClip would go into the bank as an empty clip.
    static const std::vector<std::string> names{"music", "coin", "nitro", "skid", "click", "beep", "go"};
    return names;
}

Clip gameClip(const std::string& name) {
    if (name == "music") return music();
    if (name == "coin") return tone(0.22, {{0.0, 988}, {0.07, 1319}}, 0.35);
    if (name == "click") return tone(0.05, {{0.0, 1800}}, 0.25);
    if (name == "beep") return tone(0.18, {{0.0, 880}}, 0.35);
    if (name == "go") return tone(0.5, {{0.0, 1320}}, 0.35);
    if (name == "nitro") return noise(1.0, 0.6, 0.35, false, 7);  // a steady rush, looped while boosting
    if (name == "skid") return noise(1.0, 0.5, 0.6, false, 11);
    return {};
}

ClipBank gameSounds() {
    ClipBank bank;
    for (const std::string& n : gameClipNames()) bank.emplace(n, gameClip(n));
    return bank;
}

}  // namespace qr
