#include "state/opponent_skill.h"

#include <algorithm>
#include <iterator>

#include "platform/core/math.h"

namespace qr {

namespace {

// Skill 0 and skill 1; a driver's skill lies between, or a little past either for a style.
constexpr DriverSkill kEasiest{0.55f, 5.0f, 4.0f, 8.0f, 1.0f, 12.0f, 14.0f};
constexpr DriverSkill kHardest{};  // the driver at full skill

// The skill band of a level's opponents at some levels; levels between are interpolated.
struct BandPoint {
    int level;
    float low, high;
};
constexpr BandPoint kSkillCurve[] = {
    {1, -0.16f, -0.04f},
    {10, 0.16f, 0.31f},
    {20, 0.45f, 0.60f},
    {30, 0.74f, 0.89f},
};

// Each opponent's place in the band (0 its bottom, 1 its top) and its way of driving: a skill
// shift between straights and bends (positive: faster on the straights, slower in the bends), the
// lane it keeps to, and how hard it pushes to catch up.
struct OpponentStyle {
    float place;
    float straightsOverBends;
    float lane;
    float catchUpMax;
};
constexpr OpponentStyle kStyles[kOpponentSlots] = {
    {1.00f, -0.08f, -1.5f, 0.42f},
    {0.70f, 0.10f, 1.5f, 0.42f},
    {0.40f, -0.04f, -3.0f, 0.45f},
    {0.10f, 0.06f, 3.0f, 0.45f},
};
constexpr float kCatchUpFrom = 80.0f;       // m behind the player before it pushes harder
constexpr float kCatchUpPerMetre = 0.003f;  // share of top speed and grip per metre beyond that

float bandAt(int level, float place) {
    const BandPoint* first = std::begin(kSkillCurve);
    const BandPoint* last = std::end(kSkillCurve) - 1;
    level = std::clamp(level, first->level, last->level);
    const BandPoint* hi = first;
    while (hi->level < level) ++hi;
    const BandPoint* lo = hi == first ? hi : hi - 1;
    const float t = hi == lo ? 0.0f : static_cast<float>(level - lo->level) / static_cast<float>(hi->level - lo->level);
    const float low = lerp(lo->low, hi->low, t), high = lerp(lo->high, hi->high, t);
    return lerp(low, high, place);
}

DriverSkill mixed(float straights, float bends) {
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    DriverSkill s = kHardest;
    s.speedShare = std::min(1.0f, mix(kEasiest.speedShare, kHardest.speedShare, straights));
    s.cornerGrip = mix(kEasiest.cornerGrip, kHardest.cornerGrip, bends);
    s.braking = mix(kEasiest.braking, kHardest.braking, bends);
    s.steerGain = mix(kEasiest.steerGain, kHardest.steerGain, bends);
    s.avoidDistance = mix(kEasiest.avoidDistance, kHardest.avoidDistance, bends);
    return s;
}

}  // namespace

DriverSkill opponentSkill(int level, int slot) {
    const OpponentStyle& style = kStyles[std::clamp(slot, 0, kOpponentSlots - 1)];
    const float skill = bandAt(level, style.place);
    DriverSkill s = mixed(skill + style.straightsOverBends, skill - style.straightsOverBends);
    s.lane = style.lane;
    s.catchUpFrom = kCatchUpFrom;
    s.catchUpPerMetre = kCatchUpPerMetre;
    s.catchUpMax = style.catchUpMax;
    return s;
}

DriverSkill autopilotSkill() { return kHardest; }

}  // namespace qr
