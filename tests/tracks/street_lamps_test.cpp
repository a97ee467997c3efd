// Where a track's street lamps stand.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/tracks/street_lamps.h"

namespace qr {
namespace {

std::vector<Vec3> straight(int count, float spacing) {
    std::vector<Vec3> w;
    for (int i = 0; i < count; ++i) w.push_back({0, 0, spacing * static_cast<float>(i)});
    return w;
}

TEST(StreetLamps, StandApartOnAlternateSidesWithTheirArmsOverTheRoad) {
    // 190 m of track, a lamp at least every kLampSpacing metres.
    const std::vector<LampPost> posts = streetLampsAlong(straight(20, 10));
    ASSERT_EQ(posts.size(), 7u);
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_NEAR(std::abs(posts[i].foot.x), kLampOffset, 1e-3) << i;
        // The arm reaches toward the line: yaw -90 (toward -x) from the right side, +90 from the left.
        EXPECT_NEAR(posts[i].yawDeg, posts[i].foot.x > 0 ? -90.0f : 90.0f, 1e-3) << i;
        if (i > 0) {
            EXPECT_LT(posts[i].foot.x * posts[i - 1].foot.x, 0) << "sides alternate";
            EXPECT_GE(posts[i].foot.z - posts[i - 1].foot.z, kLampSpacing) << i;
        }
    }
}

TEST(StreetLamps, NoneWithoutATrackAndNoneWhereTheTrackDoesNotMove) {
    EXPECT_TRUE(streetLampsAlong({}).empty());
    EXPECT_TRUE(streetLampsAlong({{0, 0, 0}}).empty());
    // Waypoints on top of each other give no direction to stand beside.
    EXPECT_TRUE(streetLampsAlong({{5, 1, 5}, {5, 1, 5}, {5, 1, 5}}).empty());
}

}  // namespace
}  // namespace qr
