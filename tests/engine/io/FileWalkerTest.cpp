/*
 * Builds small folder trees on disk and checks which files ListFilesRecursive yields, and in what
 * order. The walker is lazy: each call to Next reads only as many folders as it needs, so changes
 * made between calls can still show up. An empty result ends a walk without a budget; with a
 * budget only done() tells the end.
 */
#include "engine/core/Debug.h"
#include "engine/io/FileWalker.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The comparison is exact, so a file ending in .MP3 does not match.
bool IsMp3(const std::filesystem::path& p) { return p.extension() == ".mp3"; }

class FileWalkerTest : public ::testing::Test {
protected:
    void Touch(const std::string& relative) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    // Results are made relative to root, whatever folder the walk starts from, so the expected
    // lists can be short.
    std::vector<std::string> Walk(const std::filesystem::path& from) {
        std::vector<std::string> found;
        FileWalker walker = ListFilesRecursive(from, IsMp3);
        while (auto file = walker.Next()) found.push_back(file->lexically_relative(root).string());
        EXPECT_TRUE(walker.done());
        return found;
    }

    const std::filesystem::path root = support::TempFolder("walk");
};

TEST_F(FileWalkerTest, ListsMatchingFilesOfEachFolderBeforeItsSubfolders) {
    for (const char* f : {"b.mp3", "a.mp3", "notes.txt", "Music/z.mp3", "Music/Old/y.mp3", "Music/Old/x.MP3",
                          "Alarms/ring.mp3", "deep/er/still/s.mp3"})
        Touch(f);
    // Names sort by byte, which puts Alarms and Music before deep. A folder's subtree is finished
    // before its next sibling starts.
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"a.mp3", "b.mp3", "Alarms/ring.mp3", "Music/z.mp3",
                                                           "Music/Old/y.mp3", "deep/er/still/s.mp3"}));
}

TEST_F(FileWalkerTest, ReadsEachFolderOnlyWhenTheWalkGetsThere) {
    Touch("first.mp3");
    Touch("later/one.mp3");
    FileWalker walker = ListFilesRecursive(root, IsMp3);
    ASSERT_EQ(walker.Next(), root / "first.mp3");
    Touch("later/two.mp3");  // written between two steps of the scan
    EXPECT_EQ(walker.Next(), root / "later/one.mp3");
    EXPECT_EQ(walker.Next(), root / "later/two.mp3");
    EXPECT_FALSE(walker.Next().has_value());
}

TEST_F(FileWalkerTest, LinkedFoldersAreFollowedButEachFolderIsWalkedOnce) {
    Touch("Music/song.mp3");
    std::filesystem::create_directory_symlink(root, root / "Music/loop");
    // Music sorts before again, so the song is listed under its real folder and the link is then
    // passed over as already walked. Files behind linked keep the link's path, not the target's.
    std::filesystem::create_directory_symlink(root / "Music", root / "again");
    const std::filesystem::path elsewhere = support::TempFolder("walk-outside");
    std::ofstream(elsewhere / "outside.mp3") << "x";
    std::filesystem::create_directory_symlink(elsewhere, root / "linked");

    const auto found = Walk(root);
    EXPECT_EQ(found, (std::vector<std::string>{"Music/song.mp3", "linked/outside.mp3"}));
}

TEST_F(FileWalkerTest, OnlyRegularFilesAreYielded) {
    Touch("real.mp3");
    std::filesystem::create_symlink(root / "real.mp3", root / "link.mp3");
    std::filesystem::create_symlink(root / "gone.mp3", root / "dangling.mp3");
    std::filesystem::create_directory(root / "folder.mp3");
    // A link to a regular file counts as one; the dangling link and the folder named like an mp3
    // do not, although both pass IsMp3.
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"link.mp3", "real.mp3"}));
}

TEST_F(FileWalkerTest, FolderGoneBeforeTheWalkReachesItIsSkipped) {
    Touch("a.mp3");
    Touch("gone/b.mp3");
    Touch("kept/c.mp3");
    FileWalker walker = ListFilesRecursive(root, IsMp3);
    ASSERT_EQ(walker.Next(), root / "a.mp3");
    std::filesystem::remove_all(root / "gone");
    EXPECT_EQ(walker.Next(), root / "kept/c.mp3");
    EXPECT_FALSE(walker.Next().has_value());
}

TEST_F(FileWalkerTest, MissingOrFileRootYieldsNothing) {
    Touch("a.mp3");
    EXPECT_TRUE(Walk(root / "no-such-folder").empty());
    EXPECT_TRUE(Walk(root / "a.mp3").empty());
}

}  // namespace

TEST_F(FileWalkerTest, AFolderBudgetSpreadsAWalkWithoutMatchesOverCalls) {
    for (int i = 0; i < 5; ++i) Touch("empty" + std::to_string(i) + "/notes.txt");
    Touch("zz/song.mp3");
    FileWalker walker = ListFilesRecursive(root, IsMp3);
    int calls = 0;
    std::optional<std::filesystem::path> found;
    // Next(2) may come back empty merely because its two folders held no match, so the loop must
    // ask done() as well.
    while (!found && !walker.done()) {
        found = walker.Next(2);
        ++calls;
    }
    // The root, five empty folders and "zz", two folders a call.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(found, root / "zz/song.mp3");
    EXPECT_FALSE(walker.Next(2).has_value());
    EXPECT_TRUE(walker.done());
}
