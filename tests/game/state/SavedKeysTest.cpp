/*
 * Pins the exact text of car keys built from an index and of one fixed name, since stored text
 * must match exactly.
 */
#include "game/state/SavedKeys.h"

#include <gtest/gtest.h>

namespace keys = game::SavedKeys;

namespace {

TEST(SavedKeysTest, CarKeysAreTheIndexInDecimal) {
    EXPECT_EQ(keys::CarKey(0), "car0");
    EXPECT_EQ(keys::CarKey(keys::kCarCount - 1), "car4");
    // An index beyond the last car still yields a key, unpadded and without a range check.
    EXPECT_EQ(keys::CarKey(12), "car12");
}

TEST(SavedKeysTest, TheSkippedProfileNameKeepsItsTrailingBlank) {
    EXPECT_EQ(keys::kPlayerNameSkipped, "Dear gym member ");
}

}  // namespace
