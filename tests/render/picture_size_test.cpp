// Sizes read from a window or a layout, checked before a picture is made for them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/picture_size.h"

namespace qr {
namespace {

TEST(PictureSize, EmptyOrNonsenseSizesMakeNoPictureAndLargeOnesAreCutToTheLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float w, h;
        int maxW, maxH;
        std::optional<PictureSize> expected;
    };
    const Case cases[] = {
        {420.6f, 300.2f, 1280, 720, PictureSize{420, 300}},  // whole pixels, rounded down
        {1.0f, 1.0f, 1280, 720, PictureSize{1, 1}},
        {600.0f, 1e7f, 1280, 720, PictureSize{600, 720}},   // taller than the window
        {3e38f, 3e38f, 1280, 720, PictureSize{1280, 720}},  // past any int
        {0.0f, 300.0f, 1280, 720, std::nullopt},
        {420.0f, 0.4f, 1280, 720, std::nullopt},
        {-5.0f, 300.0f, 1280, 720, std::nullopt},
        {nan, 300.0f, 1280, 720, std::nullopt},
        {420.0f, inf, 1280, 720, std::nullopt},
        {420.0f, 300.0f, 0, 720, std::nullopt},  // a window with no area shows no picture
    };
    for (const Case& c : cases) EXPECT_EQ(boundedPicture(c.w, c.h, c.maxW, c.maxH), c.expected) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace qr
