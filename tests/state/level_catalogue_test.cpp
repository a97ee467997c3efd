/*
 * Walks the level table once, counting race kinds, distinct rows and uses of each track entry,
 * then checks those totals, the null result on either side of the valid levels and the pairs of
 * levels that share a row.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "state/level_catalogue.h"

namespace qr {

TEST(LevelCatalogue, KindsRepeatsAndTrackUse) {
    std::map<RaceKind, int> kinds;
    std::set<std::tuple<int, int, int, int, int>> distinct;
    std::map<std::pair<int, int>, int> entryUse;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelRow* r = levelRow(level);
        // Stops the test before the row is read through a null pointer.
        ASSERT_NE(r, nullptr);
        ++kinds[r->kind];
        distinct.insert({int(r->kind), int(r->environment), int(r->sky), int(r->track), r->entry});
        ++entryUse[{int(r->track), r->entry}];
        // The environment is of the track list's family.
        bool modernTrack = r->track == TrackList::ModernTrackForward || r->track == TrackList::ModernTrackBackward;
        bool modernEnv = r->environment == Environment::ModernEnvDay || r->environment == Environment::ModernEnvNight;
        EXPECT_EQ(modernTrack, modernEnv) << level;
    }
    // The four counts add up to 50, so level 51 below is the first one past the end.
    EXPECT_EQ(kinds[RaceKind::Classic], 23);
    EXPECT_EQ(kinds[RaceKind::OneVsOne], 11);
    EXPECT_EQ(kinds[RaceKind::TimeTrial], 7);
    EXPECT_EQ(kinds[RaceKind::Elimination], 9);
    // Ten levels repeat an earlier one, as listed below, which leaves 50 - 10 = 40 distinct rows.
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_EQ(entryUse.size(), 16u);
    // No track entry is used by a single level only.
    for (auto& [entry, uses] : entryUse) EXPECT_GE(uses, 2);
    EXPECT_EQ(levelRow(0), nullptr);
    EXPECT_EQ(levelRow(51), nullptr);
    EXPECT_EQ(levelRow(4)->environment, Environment::ModernEnvNight);
    for (auto [a, b] :
         {std::pair{46, 1}, {35, 3}, {49, 3}, {30, 8}, {20, 9}, {32, 13}, {48, 14}, {45, 15}, {31, 16}, {42, 28}}) {
        const LevelRow* x = levelRow(a);
        const LevelRow* y = levelRow(b);
        EXPECT_TRUE(x->kind == y->kind && x->environment == y->environment && x->sky == y->sky &&
                    x->track == y->track && x->entry == y->entry)
            << a << " repeats " << b;
    }
}

}  // namespace qr
