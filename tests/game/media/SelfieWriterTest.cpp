#include "game/media/SelfieWriter.h"

#include "engine/core/Debug.h"
#include "tests/support/Engine.h"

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

// A reader that has not opened the pipe yet holds the worker inside its write, so the test can
// see the writer report the file as unfinished until the worker is through.
TEST_F(SelfieWriterTest, APathIsBeingWrittenUntilItsWorkerHasFinished) {
    const std::string path = (dir / "slow.jpg").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    SelfieWriter writer;
    writer.Write(path, {}, Bytes("jpeg bytes"));
    EXPECT_TRUE(writer.IsWriting(path));
    EXPECT_FALSE(writer.IsWriting((dir / "other.jpg").string()));

    std::ifstream in(path, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writer.Finish(path);
    EXPECT_EQ(got, "jpeg bytes");
    EXPECT_FALSE(writer.IsWriting(path));
}

TEST_F(SelfieWriterTest, AFullDiskIsLoggedAndNothingElseHappens) {
    SelfieWriter writer;
    writer.Write("/dev/full", {}, std::vector<uint8_t>(1 << 20, 7));
    writer.FinishAll();
    EXPECT_TRUE(Debug::Contains("Could not write screenshot /dev/full: No space left on device"));
    EXPECT_FALSE(Debug::Contains("Wrote screenshot /dev/full"));
}

TEST_F(SelfieWriterTest, AFileThatCannotBeCreatedIsLogged) {
    const std::string path = (dir / "missing" / "a.png").string();
    SelfieWriter writer;
    writer.Write(path, {}, Bytes("png"));
    writer.FinishAll();
    EXPECT_TRUE(Debug::Contains("Could not create screenshot " + path + ": No such file or directory"));
}
