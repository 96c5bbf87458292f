/*
 * Runs a ScreenRecorder inside a small engine scene drawn by a NullRenderer and checks the files
 * it leaves, the lines it logs and the preview it fills. The fixture sets up the backend, a data
 * folder and a scene; a test then adds a recorder, runs a frame, requests a capture and runs
 * another frame in which the capture is taken. Writing goes on in a worker after that frame, so a
 * test that looks at finished files first ends the scene, and one that looks at the preview runs
 * frames until it appears. File names hold the size, the number and the format, which is how the
 * tests tell which picture was taken.
 */
#include "game/media/ScreenRecorder.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Application.h"
#include "engine/ui/Image.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using game::ScreenRecorder;
namespace fs = std::filesystem;

namespace {

using support::Frames;

// A file that cannot be opened gives an empty vector, so callers notice it through their size
// checks. The stream buffer iterators read raw characters without skipping whitespace, which pixel
// bytes of value 10 or 32 depend on.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The single byte lets a test tell this placeholder from a real capture by size. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void PutFile(const fs::path& path) { std::ofstream(path, std::ios::binary) << "x"; }

// Directory order is unspecified; the set sorts the names so they compare directly with a literal
// set. The folder must exist, because the iterator throws otherwise.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class ScreenRecorderTest : public support::EngineTest {
protected:
    // The backend and the data path are in place before a test creates its recorder. The
    // screenshots path is only computed here, not created, so a test can find out whether the
    // recorder creates it or put something else in its place.
    void SetUp() override {
        support::EngineTest::SetUp();
        RenderBackend::SetCurrent(&backend);
        dataDir = support::TempFolder();
        Application::SetPersistentDataPath(dataDir);
        shots = dataDir / "screenshots";

        // Something to photograph that is not the same in every row: the sky runs from the
        // horizon's colour to the zenith's, and a red ball sits in the upper half.
        GameObject::Create("ball")->AddComponent<MeshRenderer>(Mesh::Sphere(), glm::vec4(1, 0, 0, 1))
            ->transform()->localPosition = {0, 1, 5};
    }
    // The current backend is cleared last, so the base teardown still runs with a renderer, and no
    // pointer to this fixture's member stays behind once the fixture is gone.
    void TearDown() override {
        support::EngineTest::TearDown();
        RenderBackend::SetCurrent(nullptr);
    }

    // The settings are assigned after the component is added but before the caller runs its first
    // frame. The small default size keeps the files short: 64 * 36 * 3 = 6912 bytes of pixels.
    ScreenRecorder* MakeRecorder(int width = 64, int height = 36,
                                 ScreenRecorder::Format format = ScreenRecorder::Format::PPM) {
        GameObject* go = GameObject::Create("selfieCamera");
        go->AddComponent<Camera>();
        auto* recorder = go->AddComponent<ScreenRecorder>();
        recorder->captureWidth = width;
        recorder->captureHeight = height;
        recorder->format = format;
        return recorder;
    }
    // Ends the scene, which lets every picture still being written land.
    void EndScene() { Runtime::Reset(); }
    // Runs frames until the preview image shows a picture (the worker may still be writing).
    void FramesUntilPreview(Image* preview) {
        // The sleep gives the worker real time, since frames alone could be used up before the
        // file is written. With 10000 rounds of at least a millisecond, a preview that stays empty
        // fails after ten seconds or more instead of hanging the test.
        for (int i = 0; i < 10000 && !preview->sprite; ++i) {
            Frames(1);
            if (!preview->sprite) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(preview->sprite) << "the preview never showed a picture";
    }
    // A capture in `format` of the scene as it stands, returned as the file's bytes.
    std::vector<uint8_t> CaptureAs(ScreenRecorder::Format format, int width, int height) {
        // Uses a recorder of its own for each call, so two formats can be compared without sharing
        // a counter or a target. The first frame comes before the request, the second takes the
        // picture.
        ScreenRecorder* recorder = MakeRecorder(width, height, format);
        Frames(1);
        recorder->CaptureScreenshot();
        Frames(1);
        // The name is copied while the recorder still exists. The file is read straight after the
        // frame that follows Destroy, so this relies on a destroyed recorder having finished its
        // writing by then.
        const std::string path = recorder->currentFilename();
        Object::Destroy(recorder->gameObject());
        Frames(1);
        return ReadFile(path);
    }

    // Held by the fixture so that it outlives the frames of the test. Tests read its last texture
    // view to see which target was drawn to and how many draws went into it.
    NullRenderer backend;
    fs::path dataDir;
    fs::path shots;
};

}  // namespace

TEST_F(ScreenRecorderTest, FirstCaptureWithTheDefaultsIsAPpmWithItsHeaderAndTheDataSizeLogged) {
    // Built by hand instead of through MakeRecorder, which would overwrite the very defaults under
    // test.
    GameObject* go = GameObject::Create("selfieCamera");
    go->AddComponent<Camera>();
    auto* recorder = go->AddComponent<ScreenRecorder>();
    EXPECT_EQ(recorder->format, ScreenRecorder::Format::PPM);
    Frames(1);
    // The folder is there after the first frame, before a capture has been requested.
    EXPECT_TRUE(fs::is_directory(shots));
    recorder->CaptureScreenshot();
    Frames(1);
    EndScene();

    const fs::path file = shots / "screen_1920x1080_0.ppm";
    const std::vector<uint8_t> bytes = ReadFile(file);
    const std::string header = "P6\n1920 1080\n255\n";
    // The lines of the header take 3 + 10 + 4 = 17 bytes.
    ASSERT_EQ(header.size(), 17u);
    ASSERT_EQ(bytes.size(), 17u + 1920u * 1080u * 3u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), header);
    // The logged size counts the pixels alone: 1920 * 1080 * 3 = 6220800, while the file holds
    // 6220817 bytes with its header.
    EXPECT_TRUE(Debug::Contains("Wrote screenshot " + file.string() + " of size 6220800"));
}

TEST_F(ScreenRecorderTest, RawKeepsTheTexturesBottomRowFirstAndPpmHoldsTheTopRowFirst) {
    const int width = 48, height = 30;
    const size_t row = width * 3;
    const std::vector<uint8_t> raw = CaptureAs(ScreenRecorder::Format::RAW, width, height);
    // RAW has no header: 30 rows of 144 bytes make exactly 4320.
    ASSERT_EQ(raw.size(), row * height);
    // The null renderer's sky is brighter red at the horizon than at the zenith: the raw file's
    // first row is the bottom of the picture.
    EXPECT_GT(raw[0], raw[(height - 1) * row]);
    // The target as the backend painted it, bottom row first like the raw file.
    const RenderTexture* target = backend.lastTextureView().target;
    ASSERT_NE(target, nullptr);

    const std::vector<uint8_t> ppm = CaptureAs(ScreenRecorder::Format::PPM, width, height);
    const std::string header = "P6\n48 30\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + row * height);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + header.size()), header);
    // The scene does not change between the two captures, so the rows must match byte for byte in
    // opposite order: row 0 of the PPM is row 29 of the raw file, and row 29 is row 0.
    for (int y = 0; y < height; ++y) {
        const auto ppmRow = ppm.begin() + header.size() + y * row;
        const auto rawRow = raw.begin() + (height - 1 - y) * row;
        ASSERT_TRUE(std::equal(ppmRow, ppmRow + row, rawRow)) << "ppm row " << y;
    }
}

TEST_F(ScreenRecorderTest, NumberingContinuesAfterThePicturesOfTheSameSizeAndFormat) {
    fs::create_directories(shots);
    // Only the first three names match both the size and the format of the recorder below. The
    // other three, number 5 among them, must not influence the count, so the next number is 3.
    for (const char* name : {"screen_1920x1080_0.jpg", "screen_1920x1080_1.jpg", "screen_1920x1080_2.jpg",
                             "screen_1280x720_0.jpg", "screen_1920x1080_0.png", "screen_1920x1080_5.ppm"})
        PutFile(shots / name);
    ScreenRecorder* recorder = MakeRecorder(1920, 1080, ScreenRecorder::Format::JPG);
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    EXPECT_EQ(recorder->currentFilename(), (shots / "screen_1920x1080_3.jpg").string());
}

TEST_F(ScreenRecorderTest, ACaptureStepsPastATakenNumberInsteadOfReplacingThePicture) {
    fs::create_directories(shots);
    // Picture 1 was deleted: two files count 2, but number 2 is taken.
    PutFile(shots / "screen_64x36_0.jpg");
    PutFile(shots / "screen_64x36_2.jpg");
    ScreenRecorder* recorder = MakeRecorder(64, 36, ScreenRecorder::Format::JPG);
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    EndScene();

    // The first capture starts from 2, finds it taken and moves on to 3; the second takes 4. The
    // gap at 1 stays open.
    EXPECT_EQ(FileNames(shots), (std::set<std::string>{"screen_64x36_0.jpg", "screen_64x36_2.jpg",
                                                       "screen_64x36_3.jpg", "screen_64x36_4.jpg"}));
    // Still the one byte that PutFile wrote, so the existing picture was not overwritten.
    EXPECT_EQ(ReadFile(shots / "screen_64x36_2.jpg").size(), 1u);
}

TEST_F(ScreenRecorderTest, TwoRequestsInOneFrameGiveOneCapture) {
    ScreenRecorder* recorder = MakeRecorder();
    Frames(1);
    recorder->CaptureScreenshot();
    recorder->CaptureScreenshot();
    Frames(1);
    // A second frame without a new request would reveal a capture carried over from the doubled
    // one.
    Frames(1);
    EndScene();
    EXPECT_EQ(FileNames(shots), (std::set<std::string>{"screen_64x36_0.ppm"}));
}

TEST_F(ScreenRecorderTest, KeyKCapturesOnceAndHoldingVCapturesEveryFrame) {
    ScreenRecorder* recorder = MakeRecorder();
    Frames(1);
    Input::FeedKey("k", true);
    Frames(1);
    Input::FeedKey("k", false);
    // Two frames after the release show that the key press leaves nothing pending: the latest name
    // still has number 0.
    Frames(1);
    Frames(1);
    EXPECT_EQ(recorder->currentFilename(), (shots / "screen_64x36_0.ppm").string());

    Input::FeedKey("v", true);
    // Three frames with the key held give numbers 1 to 3; with the picture from K that makes the
    // four files expected below. The two frames after the release must add none.
    Frames(3);
    Input::FeedKey("v", false);
    Frames(1);
    Frames(1);
    EndScene();
    EXPECT_EQ(FileNames(shots).size(), 4u);
}

TEST_F(ScreenRecorderTest, ManyScreenshotsReuseOneTargetAndKeepTheFirstSize) {
    ScreenRecorder* recorder = MakeRecorder(64, 36);
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    const uint64_t firstTarget = backend.lastTextureView().target->id();
    // The width changes once the target exists, and with reuse on it has no effect: the target
    // keeps its id and the file name still says 64.
    recorder->captureWidth = 80;
    for (int i = 0; i < 4; ++i) {
        recorder->CaptureScreenshot();
        Frames(1);
        EXPECT_EQ(backend.lastTextureView().target->id(), firstTarget);
    }
    EXPECT_EQ(recorder->renderTargetsCreated(), 1);
    // One capture before the loop and four in it use numbers 0 to 4.
    EXPECT_EQ(recorder->currentFilename(), (shots / "screen_64x36_4.ppm").string());
}

TEST_F(ScreenRecorderTest, WithoutReuseTheNextCaptureTakesTheNewSize) {
    ScreenRecorder* recorder = MakeRecorder(64, 36);
    // Switched off before the first frame, so each of the two captures below gets a target of its
    // own, the second with the new width.
    recorder->optimizeForManyScreenshots = false;
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    recorder->captureWidth = 80;
    recorder->CaptureScreenshot();
    Frames(1);
    EXPECT_EQ(recorder->renderTargetsCreated(), 2);
    // The counter was taken once, for the first size; it goes on from there.
    EXPECT_EQ(recorder->currentFilename(), (shots / "screen_80x36_1.ppm").string());
    EndScene();
    // 13 bytes of header and 80 * 36 * 3 = 8640 bytes of pixels: the contents follow the new size,
    // not just the name.
    EXPECT_EQ(ReadFile(shots / "screen_80x36_1.ppm").size(), std::string("P6\n80 36\n255\n").size() + 80u * 36u * 3u);
}

TEST_F(ScreenRecorderTest, TheHiddenObjectIsLeftOutOfThePictureAndShownAgain) {
    GameObject* button = GameObject::Create("selfieButton");
    button->AddComponent<MeshRenderer>(Mesh::Box(), glm::vec4(0, 1, 0, 1))->transform()->localPosition = {0, 0, 3};
    ScreenRecorder* recorder = MakeRecorder();
    recorder->hideGameObject = button;
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    // The object is hidden only for the capture; by the end of the frame it is active again.
    EXPECT_TRUE(button->activeSelf());
    // A box still in the picture would make this two draws.
    EXPECT_EQ(backend.lastTextureView().draws.size(), 1u);  // the ball alone
}

TEST_F(ScreenRecorderTest, JpgPreviewShowsThePictureAtItsSizeOncePresent) {
    ScreenRecorder* recorder = MakeRecorder(64, 36, ScreenRecorder::Format::JPG);
    auto* preview = GameObject::Create("selfieImage")->AddComponent<Image>();
    recorder->screenshotImage = preview;
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    FramesUntilPreview(preview);
    EXPECT_EQ(preview->sprite->texture()->width(), 64);
    EXPECT_EQ(preview->sprite->texture()->height(), 36);
    // The sprite covers the whole texture, so nothing of the picture is cropped.
    EXPECT_EQ(preview->sprite->rect(), Rect(0, 0, 64, 36));
    EXPECT_EQ(preview->sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(preview->sprite->pixelsPerUnit(), 100.0f);
    // Rows count from the bottom, so row 27 of 36 lies in the upper half, where SetUp placed the
    // ball. The test uses a threshold because JPG does not keep colours exactly.
    EXPECT_GT(preview->sprite->texture()->GetPixel(32, 27).r, 0.5f);  // the red ball, upright
}

TEST_F(ScreenRecorderTest, PpmPreviewCannotDecodeAndLeavesTheSmallTexture) {
    ScreenRecorder* recorder = MakeRecorder();
    auto* preview = GameObject::Create("selfieImage")->AddComponent<Image>();
    recorder->screenshotImage = preview;
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    FramesUntilPreview(preview);
    // A sprite does appear, which ends the wait above, but its texture is 2 wide instead of the
    // captured 64.
    EXPECT_EQ(preview->sprite->texture()->width(), 2);
}

TEST_F(ScreenRecorderTest, DeleteRemovesTheLatestPictureOnceAndDoesNothingBeforeAnyCapture) {
    ScreenRecorder* recorder = MakeRecorder();
    Frames(1);
    // With no capture yet there is no current picture, and the call must pass without effect.
    recorder->DeleteCurrentImage();
    recorder->CaptureScreenshot();
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    recorder->DeleteCurrentImage();  // straight after the capture, while its worker may still write
    EXPECT_FALSE(fs::exists(shots / "screen_64x36_1.ppm"));
    // The second call must not fall back to the picture before: number 0 has to survive it.
    recorder->DeleteCurrentImage();
    EndScene();
    EXPECT_EQ(FileNames(shots), (std::set<std::string>{"screen_64x36_0.ppm"}));
}

TEST_F(ScreenRecorderTest, GalleryPassesOverTheFirstEntryAndAppendsOnEveryCall) {
    // The first file found is passed over, so four pictures add three textures, and a single
    // picture adds none, just like an empty folder.
    const struct {
        int pictures;
        size_t added;
    } cases[] = {{0, 0}, {1, 0}, {4, 3}};
    for (const auto& c : cases) {
        // Each round starts with a fresh scene, an empty log and no folder. Otherwise the pictures
        // and the "count" lines of an earlier round could satisfy or spoil the checks of the next.
        Runtime::Reset();
        scenes::InstallFrameSystems();
        Debug::ClearLines();
        fs::remove_all(shots);
        ScreenRecorder* recorder = MakeRecorder(16, 8, ScreenRecorder::Format::PNG);
        Frames(1);
        for (int i = 0; i < c.pictures; ++i) {
            recorder->CaptureScreenshot();
            Frames(1);
        }
        // Called right after the last capture without a wait, yet that picture has to be among
        // those counted.
        recorder->GetAllImage();
        EXPECT_EQ(recorder->image.size(), c.added) << c.pictures << " pictures";
        for (size_t i = 1; i <= c.added; ++i) {
            EXPECT_TRUE(Debug::Contains(std::to_string(i) + "count")) << i;
            EXPECT_EQ(recorder->image[i - 1]->width(), 16);
        }
        // After three additions the log holds 1count to 3count, and 4count must be absent.
        EXPECT_FALSE(Debug::Contains(std::to_string(c.added + 1) + "count"));
        recorder->GetAllImage();
        // The list is not cleared between calls, so three entries become six. ResetAllImage then
        // empties the list but leaves the files on disk.
        EXPECT_EQ(recorder->image.size(), 2 * c.added);
        recorder->ResetAllImage();
        EXPECT_TRUE(recorder->image.empty());
        EXPECT_EQ(FileNames(shots).size(), static_cast<size_t>(c.pictures));
    }
}

TEST_F(ScreenRecorderTest, WithoutACameraNothingIsCapturedAndTheLogSaysWhy) {
    auto* recorder = GameObject::Create("selfieCamera")->AddComponent<ScreenRecorder>();
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    EXPECT_TRUE(Debug::Contains("has no camera to capture"));
    EXPECT_TRUE(recorder->currentFilename().empty());
    // Listing the names also shows that the folder exists, since FileNames would throw without it.
    EXPECT_TRUE(FileNames(shots).empty());
}

// A picture that cannot be saved (the folder's place taken by a file, a folder on a drive that is
// not there, a full disk) leaves no file, whole or part, and the preview says so in place of an
// empty picture; the game goes on.
TEST_F(ScreenRecorderTest, APictureThatCannotBeSavedLeavesNoFileAndThePreviewSaysSo) {
    struct Case { const char* place; const char* logged; };
    const Case cases[] = {
        {"a file in the folder's place", "Could not create screenshot"},
        {"a link to a missing drive", "Could not create screenshot"},
        {"a full disk", "Could not write screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The test framework has already run SetUp once, so each round undoes it and starts again.
        // What one case leaves at the screenshots path would otherwise be in the way of the next.
        // The framework's own TearDown closes the last round.
        TearDown();
        SetUp();
        const std::string place = c.place;
        if (place == "a file in the folder's place") PutFile(shots);
        // A link may be created to a target that does not exist, which gives a path that is taken
        // but leads nowhere.
        if (place == "a link to a missing drive") fs::create_directory_symlink(dataDir / "unmounted" / "shots", shots);
        // Optional, so that the limit applies to one case only and can be lifted before the test
        // ends.
        std::optional<support::FileSizeLimit> full;
        // The picture needs 13 + 6912 = 6925 bytes, so the file can be created but the write fails
        // part of the way through.
        if (place == "a full disk") full.emplace(1000);
        ScreenRecorder* recorder = MakeRecorder(64, 36, ScreenRecorder::Format::PPM);
        auto* preview = GameObject::Create("selfieImage")->AddComponent<Image>();
        GameObject* notSaved = GameObject::Create("notSaved");
        // Starts hidden, so its becoming active is the signal the loop below waits for.
        notSaved->SetActive(false);
        recorder->screenshotImage = preview;
        recorder->notSavedMessage = notSaved;
        Frames(1);
        recorder->CaptureScreenshot();
        Frames(1);
        for (int i = 0; i < 10000 && !notSaved->activeSelf(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(notSaved->activeSelf());
        EXPECT_FALSE(preview->gameObject()->activeSelf());
        EXPECT_EQ(preview->sprite, nullptr);
        EXPECT_TRUE(Debug::Contains(std::string(c.logged) + " " + shots.string() + "/screen_64x36_0.ppm"));
        full.reset();
        // Neither deleting nor listing may stumble over a capture that left no file.
        recorder->DeleteCurrentImage();
        recorder->GetAllImage();
        EXPECT_TRUE(recorder->image.empty());
        // Only the full disk case has a real folder here. In the others the path is a plain file
        // or a link to nowhere, and listing it would throw.
        if (fs::is_directory(shots)) {
            EXPECT_TRUE(FileNames(shots).empty());
        }
    }
}

// While its worker writes, a picture's name is absent or names the whole picture; once saved, the
// picture shows, the message stays hidden and nothing but the picture is left in the folder.
TEST_F(ScreenRecorderTest, ASavedPictureShowsAndLeavesNothingElseBehind) {
    ScreenRecorder* recorder = MakeRecorder(64, 36, ScreenRecorder::Format::JPG);
    auto* preview = GameObject::Create("selfieImage")->AddComponent<Image>();
    // Not hidden by hand as in the test above, so the check at the end needs the recorder to hide
    // it.
    GameObject* notSaved = GameObject::Create("notSaved");
    recorder->screenshotImage = preview;
    recorder->notSavedMessage = notSaved;
    Frames(1);
    recorder->CaptureScreenshot();
    Frames(1);
    // While the worker writes, the picture's own name is either absent or whole.
    const fs::path picture = recorder->currentFilename();
    // There is no sleep here, so that the file is looked at as often as possible while the worker
    // writes. A name that appeared before its contents would show up as an empty or very short
    // file. If the frames run out first, FramesUntilPreview goes on waiting with sleeps.
    for (int i = 0; i < 10000 && !preview->sprite; ++i) {
        if (fs::exists(picture)) {
            EXPECT_GT(fs::file_size(picture), 100u);
        }
        Frames(1);
    }
    FramesUntilPreview(preview);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(notSaved->activeSelf());
    EndScene();
    EXPECT_EQ(FileNames(shots), (std::set<std::string>{"screen_64x36_0.jpg"}));
}
