/*
 * Turns a level into opponent skill by blending two fixed presets, and gives the autopilot a
 * constant skill.
 */
#include "platform/vehicle/driver_skill.h"

#include <algorithm>

#include "platform/core/math.h"

namespace qr {

namespace {

// Values fill DriverSkill by position, so field order matters; lane and the fields after it keep
// their defaults.
constexpr DriverSkill kEasiest{0.76f, 8.0f, 5.0f, 8.0f, 1.0f, 12.0f, 14.0f};
constexpr DriverSkill kHardest{1.0f, 12.0f, 7.5f, 8.0f, 1.1f, 12.0f, 16.0f};
constexpr int kHardestLevel = 30;

}  // namespace

DriverSkill opponentSkill(int level) {
    // Level 1 gives 0, level 30 gives 29/29 = 1; levels beyond either end are clamped.
    float t = std::clamp(static_cast<float>(level - 1) / (kHardestLevel - 1), 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return lerp(a, b, t); };
    return {mix(kEasiest.speedShare, kHardest.speedShare),    mix(kEasiest.cornerGrip, kHardest.cornerGrip),
            mix(kEasiest.braking, kHardest.braking),          mix(kEasiest.lookAhead, kHardest.lookAhead),
            mix(kEasiest.steerGain, kHardest.steerGain),      mix(kEasiest.reachRadius, kHardest.reachRadius),
            mix(kEasiest.avoidDistance, kHardest.avoidDistance)};
}

// Repeats kHardest's numbers separately, so changing one leaves the other alone.
DriverSkill autopilotSkill() { return {1.0f, 12.0f, 7.5f, 8.0f, 1.1f, 12.0f, 16.0f}; }

}  // namespace qr
