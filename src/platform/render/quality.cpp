/*
 * Turns a quality level into one of five fixed rows of drawing settings, returned by reference to
 * data that lives for the whole run.
 */
#include "platform/render/quality.h"

#include <algorithm>
#include <array>

namespace qr {

namespace {
// One row a level; values follow the struct's field order.
constexpr std::array<QualitySettings, 5> kLevels{{
    {0.5f, false, 150.0f, 150, false, 0, false, false, 0.6f, 0.2f},
    {0.75f, true, 220.0f, 300, false, 0, true, true, 1.0f, 0.3f},
    {1.0f, true, 320.0f, 600, true, 0, true, true, 1.6f, 0.35f},
    {1.0f, true, 450.0f, 1000, true, 0, true, true, 1.6f, 0.8f},
    {1.0f, true, 600.0f, 1600, true, 4, true, true, 2.2f, 1.4f},
}};
}  // namespace

const QualitySettings& qualitySettings(int level) {
    return kLevels[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1))];
}

}  // namespace qr
