// The results table's arithmetic and time text.
#include <gtest/gtest.h>

#include <limits>

#include "results/results_score.h"

namespace qr {
namespace {

// Runs tables of race results through the scoring and text functions and compares the output with
// figures worked out by hand. Place picks the multiplier, which scales whole seconds, drift and
// nitro, and the total adds the three products. Every case stands alone, with no state carried
// between them.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct ScoreCase {
    const char* what;
    int32_t place;
    float seconds;
    int32_t skid, nos;
    int32_t multiplier, timeProduct, driftProduct, nitroProduct, total;
};

TEST(ResultsScore, PlaceTimeDriftAndNitro) {
    // First place multiplies by 5, fifth by 1, and a place outside 1 to 5 also by 1. In the first
    // row 83.9 s is cut to 83, so 83*5 + 4*5 + 2*5 = 445. Products and sum stop at kMax instead of
    // wrapping: 1e9 s times 5 would not fit in 32 bits.
    const ScoreCase cases[] = {
        {"first place", 1, 83.9f, 4, 2, 5, 415, 20, 10, 445},
        {"second place", 2, 83.9f, 4, 2, 4, 332, 16, 8, 356},
        {"fifth place", 5, 100.0f, 3, 1, 1, 100, 3, 1, 104},
        {"truncated not rounded", 3, 59.99f, 0, 0, 3, 177, 0, 0, 177},
        {"lost on time before the finish", 4, 0.0f, 10, 5, 2, 0, 20, 10, 30},
        {"no place recorded counts as last", 0, 60.0f, 2, 2, 1, 60, 2, 2, 64},
        {"a place beyond five counts as last", 7, 60.0f, 2, 2, 1, 60, 2, 2, 64},
        {"a negative place counts as last", -3, 60.0f, 0, 0, 1, 60, 0, 0, 60},
        {"time product saturates", 1, 1e9f, 0, 0, 5, kMax, 0, 0, kMax},
        {"drift product saturates", 1, 0.0f, kMax, 0, 5, 0, kMax, 0, kMax},
        {"sum saturates", 2, 1e9f, 1, 1, 4, kMax, 4, 4, kMax},
        {"a time that is not a number counts as 0", 1, std::numeric_limits<float>::quiet_NaN(), 1, 1, 5, 0, 5, 5, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaceScore s = computeScore(c.place, c.seconds, c.skid, c.nos);
        EXPECT_EQ(s.multiplier, c.multiplier);
        EXPECT_EQ(s.timeProduct, c.timeProduct);
        EXPECT_EQ(s.driftProduct, c.driftProduct);
        EXPECT_EQ(s.nitroProduct, c.nitroProduct);
        EXPECT_EQ(s.total, c.total);
    }
}

TEST(ResultsScore, PlaceNames) {
    const std::pair<int32_t, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                     {5, "5th"}, {0, ""},    {6, ""},    {-1, ""}};
    // Compares characters, since comparing the pointers would prove nothing about the text.
    for (auto& [place, name] : cases) EXPECT_STREQ(placeText(place), name) << place;
}

TEST(ResultsScore, TimeText) {
    // Hundredths are cut, not rounded, so 119.999 stays below two minutes. Minutes may grow to
    // three digits, and zero, negative or non-finite times give dashes.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "--:--:--"},
        {75.4f, "01:15:40"},
        {59.99f, "00:59:99"},
        {60.0f, "01:00:00"},
        {119.999f, "01:59:99"},
        {6000.0f, "100:00:00"},
        {-5.0f, "--:--:--"},
        {std::numeric_limits<float>::infinity(), "--:--:--"},
        {std::numeric_limits<float>::quiet_NaN(), "--:--:--"},
        {0.25f, "00:00:25"},
    };
    for (auto& [t, text] : cases) EXPECT_EQ(resultsTimeText(t), text) << t;
}

}  // namespace
}  // namespace qr
