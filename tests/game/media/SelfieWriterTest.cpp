#include "game/media/SelfieWriter.h"

#include "engine/core/Debug.h"
#include "tests/support/Engine.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::Debug;
using game::SelfieWriter;
namespace fs = std::filesystem;

namespace {

class SelfieWriterTest : public support::EngineTest {
protected:
    fs::path dir = support::TempFolder();
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST_F(SelfieWriterTest, WritesTheHeaderThenTheDataAndLogsTheDataSize) {
    const std::string path = (dir / "a.ppm").string();
    {
        SelfieWriter writer;
        writer.Write(path, Bytes("HEAD"), Bytes("pixels"));
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "HEADpixels");
    EXPECT_TRUE(Debug::Contains("Wrote screenshot " + path + " of size 6"));
}

// A reader that has not opened the pipe yet holds the worker inside its write (to the name the
// picture is written under until it is whole), so the test can see the writer report the file as
// unfinished until the worker is through.
TEST_F(SelfieWriterTest, APathIsBeingWrittenUntilItsWorkerHasFinished) {
    const std::string path = (dir / "slow.jpg").string();
    const std::string partial = path + ".part";
    ASSERT_EQ(mkfifo(partial.c_str(), 0600), 0);
    SelfieWriter writer;
    writer.Write(path, {}, Bytes("jpeg bytes"));
    EXPECT_TRUE(writer.IsWriting(path));
    EXPECT_FALSE(writer.IsWriting((dir / "other.jpg").string()));

    std::ifstream in(partial, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writer.Finish(path);
    EXPECT_EQ(got, "jpeg bytes");
    EXPECT_FALSE(writer.IsWriting(path));
}

// What did fit on the disk is removed: no picture is left cut short, under its name or another.
TEST_F(SelfieWriterTest, AFullDiskIsLoggedAndLeavesNoFile) {
    const std::string path = (dir / "a.ppm").string();
    {
        const support::FileSizeLimit full(4096);
        SelfieWriter writer;
        writer.Write(path, Bytes("P6\n"), std::vector<uint8_t>(1 << 20, 7));
        writer.FinishAll();
    }
    EXPECT_TRUE(Debug::Contains("Could not write screenshot " + path + ": File too large"));
    EXPECT_FALSE(Debug::Contains("Wrote screenshot"));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SelfieWriterTest, AFileThatCannotBeCreatedIsLogged) {
    const std::string path = (dir / "missing" / "a.png").string();
    SelfieWriter writer;
    writer.Write(path, {}, Bytes("png"));
    writer.FinishAll();
    EXPECT_TRUE(Debug::Contains("Could not create screenshot " + path + ": No such file or directory"));
}
