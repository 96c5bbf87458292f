/*
 * Loads mp3 files through FileLoader and checks the clips and errors that come back. A loader
 * starts from an address, works on its own thread and is polled with isDone or awaited in a
 * coroutine; GetAudioClip then gives a streamed or a decoded clip, or null after a failure. The
 * sample files are made once for the suite with sox and lame, and the tests are skipped if that
 * did not work. Later tests carry a clip on into a coroutine and the mixer.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileLoader.h"
#include "tests/support/Engine.h"
#include "tests/support/Mp3Maker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// At 44100 Hz this is about 22 samples, far less than one mp3 frame of 1152, so a length that
// counts encoder padding by whole frames fails.
constexpr float kExact = 0.0005f;  // seconds: the length is exact to the sample

class FileLoaderTest : public ::testing::Test {
protected:
    // Runs once before the first test, since encoding is slow. Without the tools the paths stay
    // empty, and SetUp reads that as the sign to skip.
    static void SetUpTestSuite() {
        if (!support::Mp3ToolsPresent()) return;
        folder = support::TempFolder("io-mp3");
        cbr = support::MakeMp3(folder / "cbr.mp3", {3.0, 1, 44100, {"-b", "96"}});
        vbr = support::MakeMp3(folder / "vbr.mp3", {3.0, 2, 44100, {"-V", "4"}});
        thirty = support::MakeMp3(folder / "thirty.mp3", {30.0, 1, 44100, {"-V", "6"}});
        thirtyOne = support::MakeMp3(folder / "thirtyOne.mp3", {31.0, 1, 44100, {"-V", "6"}});
    }
    void SetUp() override {
        if (folder.empty() || cbr.empty() || vbr.empty() || thirty.empty() || thirtyOne.empty())
            GTEST_SKIP() << "sox and lame are needed to make the test mp3s (scripts/install-deps)";
        // Debug keeps its lines, so a message from an earlier test could otherwise satisfy a
        // Contains check here.
        Debug::ClearLines();
    }

    // Waits for the worker; a load that never ends fails here instead of hanging the run.
    static bool Finish(const FileLoader& loader) {
        // Up to 10000 sleeps of 1 ms limit the wait to ten seconds or somewhat more. The flag is
        // read again after the loop, so a load that ends during the last sleep still counts.
        for (int i = 0; i < 10000 && !loader.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return loader.isDone();
    }
    // The clip outlives the loader, which ends with this call. A timeout is recorded but does not
    // stop the test, because ASSERT cannot be used in a function that returns a value; callers
    // therefore check the clip themselves.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, bool stream) {
        FileLoader loader(FileLoader::AddressFromPath(path));
        EXPECT_TRUE(Finish(loader)) << path;
        return loader.GetAudioClip(true, stream, AudioType::MPEG);
    }

    static inline std::filesystem::path folder;
    static inline std::filesystem::path cbr, vbr, thirty, thirtyOne;
};

TEST_F(FileLoaderTest, StreamedClipKnowsItsExactLengthWithoutItsSamples) {
    struct Case {
        std::filesystem::path* file;
        float seconds;
        int channels;
    };
    for (const Case& c : {Case{&cbr, 3.0f, 1}, Case{&vbr, 3.0f, 2}, Case{&thirty, 30.0f, 1}, Case{&thirtyOne, 31.0f, 1}}) {
        SCOPED_TRACE(c.file->filename().string());
        const auto clip = Load(*c.file, true);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.seconds, kExact);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_TRUE(clip->isStreamed());
        EXPECT_TRUE(clip->data().empty());
    }
    // The music list keeps only songs strictly longer than 30 seconds.
    EXPECT_FALSE(Load(thirty, true)->length() > 30.0f);
    // The two files lie on either side of the limit. Padding counted as sound would make the 30
    // second file pass as longer than 30.
    EXPECT_TRUE(Load(thirtyOne, true)->length() > 30.0f);
}

TEST_F(FileLoaderTest, DecodedClipHoldsTheSoundTheStreamPlays) {
    const auto decoded = Load(vbr, false);
    const auto streamed = Load(vbr, true);
    ASSERT_TRUE(decoded && streamed);
    EXPECT_FALSE(decoded->isStreamed());
    EXPECT_EQ(decoded->samples(), streamed->samples());
    // samples() counts per channel, while data() interleaves both channels: 3 s at 44100 Hz are
    // about 132300 samples and twice as many floats.
    EXPECT_EQ(decoded->data().size(), static_cast<size_t>(decoded->samples() * 2));
    EXPECT_EQ(decoded->name, "vbr");

    double energy = 0;
    for (float s : decoded->data()) energy += s * s;
    // The root mean square shows that the clip holds a real tone; a silent buffer of the right
    // size would pass the checks above.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(decoded->data().size())), 0.2);

    std::string error;
    auto reader = streamed->OpenStream(error);
    ASSERT_TRUE(reader) << error;
    std::vector<float> frames(static_cast<size_t>(streamed->samples() * 2) + 64);
    // Read counts in frames of two floats, so the write position moves on by total * 2. A result
    // of 0 ends the loop.
    int64_t total = 0;
    while (const int n = reader->Read(frames.data() + total * 2, 4096)) total += n;
    EXPECT_EQ(total, streamed->samples());
    // Cut to what was read, the buffer can be compared as a whole: both ways of decoding must give
    // the same floats exactly.
    frames.resize(static_cast<size_t>(total * 2));
    EXPECT_EQ(frames, decoded->data());
}

TEST_F(FileLoaderTest, BadFilesEndTheLoadWithAnErrorNeverACrashOrAHang) {
    const std::filesystem::path bad = support::TempFolder("bad");
    std::ofstream(bad / "text.mp3") << "these are the lyrics, not the song\n";
    std::ofstream(bad / "empty.mp3");
    std::filesystem::create_directory(bad / "folder.mp3");
    std::filesystem::create_symlink(bad / "nowhere.mp3", bad / "dangling.mp3");
    // Reading /dev/zero never reaches an end, and opening a pipe that has no writer blocks. Both
    // must be turned away by their file type before any read, or Finish would time out.
    std::filesystem::create_symlink("/dev/zero", bad / "device.mp3");
    ASSERT_EQ(::mkfifo((bad / "pipe.mp3").c_str(), 0600), 0);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"text.mp3", "no MPEG audio"},      {"empty.mp3", "empty"},
        {"folder.mp3", "folder"},           {"dangling.mp3", "cannot open"},
        {"missing.mp3", "cannot open"},     {"device.mp3", "not a regular file"},
        {"pipe.mp3", "not a regular file"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // Several cases share a message, so the lines are cleared for each one to show that this
        // load logged it.
        Debug::ClearLines();
        FileLoader loader(FileLoader::AddressFromPath(bad / name));
        ASSERT_TRUE(Finish(loader));
        EXPECT_NE(loader.error().find(message), std::string::npos) << loader.error();
        EXPECT_EQ(loader.GetAudioClip(true, true, AudioType::MPEG), nullptr);
        EXPECT_TRUE(Debug::Contains(message));
    }
}

TEST_F(FileLoaderTest, TruncatedFileIsMeasuredAsFarAsItsSoundGoes) {
    const std::filesystem::path cut = support::TempFolder("cut");
    const auto half = cut / "half.mp3";
    std::filesystem::copy_file(vbr, half);
    // Half the bytes of a 3 s tone hold about 1.5 s. The header at the front still describes the
    // whole song, so the length has to come from the frames really present.
    std::filesystem::resize_file(half, std::filesystem::file_size(vbr) / 2);

    const auto streamed = Load(half, true);
    const auto decoded = Load(half, false);
    ASSERT_TRUE(streamed && decoded);
    EXPECT_GT(streamed->length(), 1.0f);
    EXPECT_LT(streamed->length(), 2.0f);
    // The two lengths may differ by about one mp3 frame, 1152 samples or 26 ms, at the cut.
    EXPECT_NEAR(decoded->length(), streamed->length(), 0.03f);
}

TEST_F(FileLoaderTest, AnyFileNameLoadsThroughItsAddress) {
    const std::filesystem::path odd = support::TempFolder("names");
    const std::vector<std::string> names = {"with blank.mp3",     "hash#tag.mp3", "100%.mp3",
                                            "%41.mp3",            "why?.mp3",     "\"quoted\" it's.mp3",
                                            "Gr\u00fc\u00dfe \u00c9t\u00e9.mp3", "\u65e5\u672c.mp3"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(cbr, odd / name);
        const auto clip = Load(odd / name, true);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 3.0f, kExact);
        EXPECT_EQ(clip->name, std::filesystem::path(name).stem().string());
    }
}

TEST_F(FileLoaderTest, MalformedAddressFailsAtOnce) {
    FileLoader loader("file:///music/a%zz.mp3");
    // No wait is needed: the address is decoded in the constructor, and a bad one leaves the
    // loader done with its error set.
    EXPECT_TRUE(loader.isDone());
    EXPECT_NE(loader.error().find("malformed"), std::string::npos);
    EXPECT_EQ(loader.GetAudioClip(true, true, AudioType::MPEG), nullptr);
}

TEST_F(FileLoaderTest, LoaderDestroyedWhileItsWorkerRunsIsHarmless) {
    // Each loader is destroyed at the end of its pass, most likely with its worker still busy on
    // the 31 s file. The normal load afterwards shows that nothing was left broken.
    for (int i = 0; i < 16; ++i) FileLoader dropped(FileLoader::AddressFromPath(thirtyOne));
    const auto clip = Load(thirtyOne, true);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 31.0f, kExact);
}

TEST_F(FileLoaderTest, ClipAskedForBeforeTheLoadEndsIsNullWithAWarning) {
    FileLoader loader("file:///no/such/file.mp3");
    // Whether or not the worker has finished, the answer is a clear one and never a crash.
    const auto clip = loader.GetAudioClip(true, true, AudioType::MPEG);
    // The file does not exist, so the clip is null both when the worker is still running and when
    // it has already failed; the log line names the address in both cases.
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(Debug::Contains("file:///no/such/file.mp3"));
    // Lets the worker end before the test returns; the result does not matter here.
    Finish(loader);
}

// Loads a song the way a game script does. The loader is a local of the coroutine and so lives on
// across the co_await, and finished is set last, which tells a failed load from one that never
// ended.
class SongLoader : public Behaviour {
public:
    std::filesystem::path path;
    std::shared_ptr<AudioClip> loaded;
    bool finished = false;
    void Start() override { StartCoroutine(LoadDelay()); }
    Coroutine LoadDelay() {
        FileLoader www(FileLoader::AddressFromPath(path));
        co_await www;
        loaded = www.GetAudioClip(true, true, AudioType::MPEG);
        finished = true;
    }
};

TEST_F(FileLoaderTest, CoroutineWaitsForTheLoadWithoutHoldingTheFrame) {
    Runtime::Reset();
    auto* loader = GameObject::Create("music")->AddComponent<SongLoader>();
    // The path is set after AddComponent, so this relies on Start running no earlier than the next
    // frame.
    loader->path = thirtyOne;
    // The load's own thread is given a moment before each look.
    support::FramesUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return loader->finished;
        },
        10000);
    ASSERT_TRUE(loader->finished);
    ASSERT_TRUE(loader->loaded);
    EXPECT_NEAR(loader->loaded->length(), 31.0f, kExact);
    Runtime::Reset();
}

TEST_F(FileLoaderTest, StreamedSongIsHeardThroughTheMixer) {
    Runtime::Reset();
    AudioSystem::Reset();
    AudioSystem::AttachMixer(44100);
    auto* source = GameObject::Create("player")->AddComponent<AudioSource>();
    source->clip = Load(cbr, true);
    ASSERT_TRUE(source->clip);
    source->Play();
    std::vector<float> out(2048);
    float loudest = 0;
    // The first blocks may be silent while the stream is still being filled, so mixing repeats
    // with short sleeps. The loop stops at the first block with any sound, and that block of 1024
    // frames, about 23 ms, must itself rise above 0.2.
    for (int attempt = 0; attempt < 5000 && loudest == 0; ++attempt) {
        AudioSystem::Mix(out.data(), 1024);
        for (float s : out) loudest = std::max(loudest, std::abs(s));
        if (loudest == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(loudest, 0.2f);
    Runtime::Reset();
    AudioSystem::Reset();
}

}  // namespace
