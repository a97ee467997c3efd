#include "platform/render/pixel_budget.h"

#include <algorithm>
#include <cmath>

#include "platform/render/quality.h"

namespace qr {

namespace {
constexpr double kLeastRatio = 0.25;
}  // namespace

double drawingPixelRatio(double cssWidth, double cssHeight, double deviceRatio, int qualityLevel) {
    // A bad reading (no size, no ratio, not a number) draws at one pixel per CSS pixel.
    if (!(deviceRatio > 0) || !std::isfinite(deviceRatio)) deviceRatio = 1;
    double ratio = std::min(deviceRatio, kMostPixelsPerCssPixel);
    const double area = cssWidth * cssHeight;
    if (area > 0 && std::isfinite(area)) {
        const double budget = qualitySettings(qualityLevel).pageMegapixels * 1e6;
        ratio = std::min(ratio, std::sqrt(budget / area));
    }
    return std::max(ratio, kLeastRatio);
}

}  // namespace qr
