#include "platform/render/picture_size.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {
// Compared before converting: a float beyond int's range has no int to become.
std::optional<int> boundedSide(float side, int limit) {
    if (!std::isfinite(side) || side < 1.0f || limit < 1) return std::nullopt;
    return side >= static_cast<float>(limit) ? limit : std::max(1, static_cast<int>(side));
}
}  // namespace

std::optional<PictureSize> boundedPicture(float w, float h, int maxWidth, int maxHeight) {
    const auto width = boundedSide(w, maxWidth), height = boundedSide(h, maxHeight);
    if (!width || !height) return std::nullopt;
    return PictureSize{*width, *height};
}

}  // namespace qr
