#pragma once
// A ghost: the player's bike pose (position and heading) sampled 20 times a second from GO, with
// the level, the finishing time and the rider's name. It travels as text: deflated, then in
// URL-safe base64, so that it fits a link's fragment and a saved string. Text from outside is
// untrusted: decoding checks the version, the level, the length and every value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace qr {

struct GhostPose {
    Vec3 position;
    float heading = 0;  // radians from +Z toward +X
};

struct GhostRun {
    int level = 0;
    float seconds = 0;  // the finishing time, as the finish line keeps it
    std::string name;   // the rider's, shown as text only
    std::vector<GhostPose> poses;

    // The pose `t` seconds after GO, between samples; the last one after the run ends.
    GhostPose poseAt(double t) const;
    double duration() const;
};

inline constexpr double kGhostSampleSeconds = 0.05;
inline constexpr int kGhostVersion = 1;
inline constexpr size_t kGhostNameMax = 24;  // bytes
// Longer than the count-up clock's limit, so that any run that can finish fits.
inline constexpr size_t kGhostMaxPoses = 7200;
// Positions are kept to 2 cm and headings to a 1024th of a turn (a replay stays within 2 cm of
// the run), no farther from the origin than this (metres).
inline constexpr float kGhostReach = 20000.0f;

// The bytes before deflating, and back; the decoder says why it refuses in `why`.
std::vector<uint8_t> ghostBytes(const GhostRun& run);
std::optional<GhostRun> ghostFromBytes(const uint8_t* data, size_t size, std::string& why);

// The ghost's text, and back from it; text may also be a whole link whose fragment holds
// "ghost=<text>" (what the page's "Share" gives), with or without the part before '#'.
std::string ghostText(const GhostRun& run);
std::optional<GhostRun> ghostFromText(std::string_view text, std::string& why);

// URL-safe base64 without padding, and back (none for text with other characters).
std::string base64Url(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> fromBase64Url(std::string_view text);

}  // namespace qr
