// The player's outcome field is the process-wide one that the results read.
#include <gtest/gtest.h>

#include <variant>

#include "race/player.h"
#include "state/process_flags.h"

namespace qr {
namespace {

TEST(RaceFields, PlayersWinloseIsTheProcessWideOutcome) {
    ProcessFlags::reset();
    const FieldInfo* f = Player::staticClassInfo().field("winlose");
    ASSERT_NE(f, nullptr);
    Player one, other;
    ASSERT_TRUE(f->set(one, FieldValue(1)));
    EXPECT_EQ(ProcessFlags::winlose, 1);
    EXPECT_EQ(std::get<int>(f->get(other)), 1);
    ProcessFlags::reset();
}

}  // namespace
}  // namespace qr
