// The drawing buffer of a page's canvas: sharp where it is cheap, within a budget on phones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/pixel_budget.h"
#include "platform/render/quality.h"

namespace qr {
namespace {

struct Case {
    double w, h, deviceRatio;
    int quality;
    double ratio;
};

TEST(PixelBudget, TheRatioFollowsTheScreenWithinTheBudget) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {844, 390, 1, 2, 1},                                     // a plain screen: one pixel each
        {844, 390, 3, 2, 2},                                     // a phone: two along each CSS pixel, not three
        {844, 390, 1.5, 2, 1.5},                                 // below two: the screen's own
        {1920, 1080, 2, 2, std::sqrt(1.6e6 / (1920.0 * 1080))},  // a large window: the budget
        {844, 390, 3, 0, std::sqrt(0.6e6 / (844.0 * 390))},      // the lowest quality: less
        {844, 390, 0, 2, 1},                                     // no reading
        {844, 390, nan, 2, 1},
        {0, 0, 3, 2, 2},             // no size yet
        {40000, 40000, 2, 2, 0.25},  // never blocks
    };
    for (const Case& c : cases)
        EXPECT_NEAR(drawingPixelRatio(c.w, c.h, c.deviceRatio, c.quality), c.ratio, 1e-6)
            << c.w << "x" << c.h << " at " << c.deviceRatio << ", quality " << c.quality;
}

TEST(PixelBudget, NoQualityDrawsMorePixelsThanTheOneAbove) {
    for (int q = 1; q < 5; ++q) {
        EXPECT_LE(qualitySettings(q - 1).pageMegapixels, qualitySettings(q).pageMegapixels) << q;
        EXPECT_LE(qualitySettings(q - 1).pagePictureMegapixels, qualitySettings(q).pagePictureMegapixels) << q;
    }
    for (int q = 0; q < 5; ++q)
        EXPECT_LE(qualitySettings(q).pagePictureMegapixels, qualitySettings(q).pageMegapixels) << q;
    // Every level's buffer of a phone at ratio 3 is within its budget.
    for (int q = 0; q < 5; ++q) {
        const double r = drawingPixelRatio(844, 390, 3, q);
        EXPECT_LE(std::floor(844 * r) * std::floor(390 * r), qualitySettings(q).pageMegapixels * 1e6) << q;
    }
}

}  // namespace
}  // namespace qr
