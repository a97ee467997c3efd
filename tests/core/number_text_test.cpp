// Numbers as text: the fallback for libraries without floating-point to_chars writes and reads
// what the standard library does.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/number_text.h"

namespace qr {

// Holds two ways of writing a number, and two of reading one, to the same results, so either of a
// pair can stand in for the other. Fixed tables give the expected text or value, with nullopt for
// input that must be refused. A seeded random run then compares the pairs directly and reads
// written doubles back.
TEST(NumberText, ShortestTextOfKnownValues) {
    struct Case {
        double v;
        const char* text;
    };
    for (Case c : {Case{0, "0"},
                   {90, "90"},
                   {-2.5, "-2.5"},
                   {0.1, "0.1"},
                   {1e-7, "1e-07"},
                   {123456789012.0, "123456789012"},
                   {1e300, "1e+300"},
                   {0.30000000000000004, "0.30000000000000004"}}) {
        EXPECT_EQ(shortestText(c.v), c.text);
        EXPECT_EQ(shortestTextByDigits(c.v), c.text);
    }
    // The argument must be handled as a float: widened to double it is 0.10000000149011612, whose
    // shortest text carries all those digits.
    EXPECT_EQ(shortestTextByDigits(0.1f), "0.1");
    EXPECT_EQ(shortestText(0.1f), "0.1");
}

TEST(NumberText, TheFallbackMatchesTheLibraryOnRandomValues) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 3000; ++i) {
        const double d = std::ldexp(mantissa(rng), exponent(rng));
        ASSERT_EQ(shortestTextByDigits(d), shortestText(d)) << d;
        ASSERT_EQ(shortestTextByDigits(static_cast<float>(d)), shortestText(static_cast<float>(d))) << d;
        const std::string t = shortestText(d);
        ASSERT_EQ(readDecimalByStream(t), readDecimal(t)) << t;
        // The short text has to read back as exactly the same double, so this compares without a
        // tolerance.
        ASSERT_EQ(*readDecimalByStream(t), d) << t;
    }
}

TEST(NumberText, ReadsOnlyAWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> v;
    };
    for (Case c : {Case{"1.5", 1.5},
                   {"-0.25", -0.25},
                   {"1e3", 1000.0},
                   {"1.5e-3", 0.0015},
                   {"", std::nullopt},
                   {"abc", std::nullopt},
                   {"1.5x", std::nullopt},
                   {" 2", std::nullopt},
                   {"2 ", std::nullopt},
                   {"+2", std::nullopt},
                   {"1e999", std::nullopt}}) {
        // An empty optional equals only another empty one, so 1e999 has to come back empty and not
        // as infinity.
        EXPECT_EQ(readDecimal(c.text), c.v) << c.text;
        EXPECT_EQ(readDecimalByStream(c.text), c.v) << c.text;
    }
}

}  // namespace qr
