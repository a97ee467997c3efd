// The level's best as saved: read back, replaced only by a faster run, damage read as none, and
// how a split against it reads.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "state/keys.h"
#include "state/personal_best.h"

namespace qr {
namespace {

// The sign and colour follow the time as rounded to hundredths, not the raw difference.
TEST(PersonalBest, SplitSignAndColour) {
    struct Case {
        float seconds;
        const char* text;
        unsigned colour;
    };
    // 0.004 rounds to 0.00, so it gets no sign and colour 0 like an exact tie, while -0.006 rounds
    // to -0.01 and counts as ahead. -61.5 stays in plain seconds, with no minutes part.
    const Case cases[] = {
        {-0.42f, "-0.42", kAheadColour},  {1.1f, "+1.10", kBehindColour},   {0.0f, "0.00", 0u}, {0.004f, "0.00", 0u},
        {-0.006f, "-0.01", kAheadColour}, {-61.5f, "-61.50", kAheadColour},
    };
    for (const Case& c : cases) {
        const SplitShown s = showSplit(c.seconds);
        EXPECT_EQ(s.text, c.text) << c.seconds;
        EXPECT_EQ(s.colour, c.colour) << c.seconds;
    }
}

TEST(PersonalBest, KeptOnlyWhenBeaten) {
    MemoryStore store;
    Log log;
    EXPECT_FALSE(readBest(store, 3, log));
    // These splits are exact in binary, so the exact comparison after reading back holds.
    const PersonalBest first{70.5f, {20.25f, 41.5f}};
    ASSERT_TRUE(beats(first, std::nullopt));
    keepBest(store, 3, first);
    const std::optional<PersonalBest> kept = readBest(store, 3, log);
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->seconds, 70.5f);
    EXPECT_EQ(kept->splits, first.splits);
    // Beating is strict: 70.5 against 70.5 is refused, 70.4 is accepted.
    EXPECT_FALSE(beats({70.5f, {}}, kept)) << "a tie keeps the old best";
    EXPECT_FALSE(beats({71.0f, {}}, kept));
    EXPECT_TRUE(beats({70.4f, {}}, kept));
    EXPECT_FALSE(readBest(store, 4, log)) << "bests are per level";
}

TEST(PersonalBest, DamageReadsAsNoneWithOneLine) {
    struct Case {
        float seconds;
        const char* splits;
    };
    // The first two cases spoil only the time, since an empty splits text is a valid empty list.
    // The other four keep a good time and break the list: a word, an empty field, a value that is
    // not finite, a trailing comma.
    const Case cases[] = {{-3.0f, ""}, {1e9f, ""}, {70.0f, "12,x"}, {70.0f, "12,,13"}, {70.0f, "nan"}, {70.0f, "1,"}};
    for (const Case& c : cases) {
        MemoryStore store;
        Log log;
        log.setEchoErrors(false);
        store.setFloat(bestTimeKey(5), c.seconds);
        store.setString(bestSplitsKey(5), c.splits);
        EXPECT_FALSE(readBest(store, 5, log)) << c.seconds << " " << c.splits;
        // Counted before the second read below, which is given the same log.
        EXPECT_EQ(log.errorLines().size(), 1u);
        EXPECT_TRUE(beats({80.0f, {}}, readBest(store, 5, log))) << "the next finish replaces it";
    }
}

TEST(PersonalBest, SplitsTextRoundTrips) {
    const std::vector<float> splits{12.345f, 30.21f, 59.999f};
    const std::optional<std::vector<float>> back = parseSplits(splitsText(splits));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), splits.size());
    // Half a thousandth of tolerance needs three decimals in the text: with two, 59.999 would come
    // back as 60.00.
    for (size_t i = 0; i < splits.size(); ++i) EXPECT_NEAR((*back)[i], splits[i], 0.0005f);
    // Empty text gives an empty list rather than nullopt, which stands for damage.
    EXPECT_TRUE(parseSplits("") && parseSplits("")->empty());
}

TEST(PersonalBest, LevelKeysAreInTheKeyTable) {
    for (int level : {1, 27, 50}) {
        for (SavedKey k : {bestTimeKey(level), bestSplitsKey(level), bestGhostKey(level)}) {
            const SavedKeyInfo* e = findSavedKey(k.name());
            // A missing entry ends the test here, so the lookups after the loop can be
            // dereferenced.
            ASSERT_NE(e, nullptr) << k.name();
        }
        EXPECT_EQ(findSavedKey(bestTimeKey(level).name())->kind, SavedKind::Float);
        EXPECT_EQ(findSavedKey(bestGhostKey(level).name())->kind, SavedKind::String);
    }
    EXPECT_EQ(bestTimeKey(12).name(), "best_12");
    EXPECT_EQ(bestGhostKey(50).name(), "ghost_50");
}

}  // namespace
}  // namespace qr
