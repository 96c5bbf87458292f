/*
 * Takes locks on temporary folders and checks the state each lock object reports: held, held by
 * another, or not lockable with a reason. A lock lasts as long as its object, so the block scope
 * decides which locks compete.
 */
#include "engine/system/DataFolderLock.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

namespace {

using engine::DataFolderLock;

// Locks on one folder exclude each other even within one process, as two games' would.
TEST(DataFolderLockTest, OneGameHoldsAFolderUntilItEnds) {
    const std::filesystem::path folder = support::TempFolder();
    {
        const DataFolderLock first(folder);
        EXPECT_EQ(first.state(), DataFolderLock::State::Held);
        const DataFolderLock second(folder);
        EXPECT_EQ(second.state(), DataFolderLock::State::HeldByAnother);
        const DataFolderLock elsewhere(support::TempFolder("other"));
        EXPECT_EQ(elsewhere.state(), DataFolderLock::State::Held);
    }
    // All three locks above died with the block, so this succeeds only if destruction releases the
    // folder.
    EXPECT_EQ(DataFolderLock(folder).state(), DataFolderLock::State::Held);
    const DataFolderLock missing(folder / "missing");
    EXPECT_EQ(missing.state(), DataFolderLock::State::NotLockable);
    EXPECT_NE(missing.reason().find("No such file"), std::string::npos) << missing.reason();
}

}  // namespace
