/*
 * Renders the camera on its own object into an off-screen texture, encodes the pixels in the
 * chosen format and hands them to a writer that saves a numbered file. A request only sets a flag,
 * which the next Update consumes. Each capture starts a routine that waits for its file, then
 * reads it back and shows it, or shows a message if it is not there. The writer's pending files
 * matter throughout: new names are checked against them, and deleting or listing finishes them
 * first. Start sets the folder, so it must run before a capture.
 */
#include "game/media/ScreenRecorder.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Application.h"
#include "engine/ui/Image.h"
#include "game/media/SelfieWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 75;

// A file that cannot be opened gives an empty vector rather than an error, so callers learn of it
// from LoadImage.
std::vector<uint8_t> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texture's rows are stored bottom row first; PPM readers expect the top row first.
std::vector<uint8_t> TopRowFirst(const std::vector<uint8_t>& bottomRowFirst, int width, int height) {
    // Three bytes a pixel, rows without padding. With a height of 4, output row 0 copies stored
    // row 3 and output row 3 copies stored row 0.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> out(bottomRowFirst.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(out.data() + static_cast<size_t>(row) * rowBytes,
                    bottomRowFirst.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    return out;
}

// The length test stops prefix and suffix from sharing characters, so SavedPictures can subtract
// both lengths without going below zero.
bool MatchesPicturePattern(const std::string& name, const std::string& prefix, const std::string& suffix) {
    return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

std::string PictureFolder() { return engine::Application::persistentDataPath() + "/screenshots"; }

}  // namespace

ScreenRecorder::ScreenRecorder() : writer_(std::make_unique<SelfieWriter>()) {}

// Defaulted here, where SelfieWriter is a complete type, as destroying the writer requires.
ScreenRecorder::~ScreenRecorder() = default;

const char* ScreenRecorder::Extension(Format format) {
    switch (format) {
        case Format::RAW: return "raw";
        case Format::JPG: return "jpg";
        case Format::PNG: return "png";
        case Format::PPM: return "ppm";
    }
    return "raw";
}

void ScreenRecorder::Start() {
    image.clear();
    folder = PictureFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) engine::Debug::LogWarning("Screenshot folder " + folder + " could not be made: " + error.message());
}

void ScreenRecorder::Update() {
    // The request stays set until an Update consumes it, so several calls of CaptureScreenshot
    // before that give one picture. Holding "v" instead captures on every frame.
    captureScreenshot = captureScreenshot || engine::Input::GetKeyDown("k");
    captureVideo = engine::Input::GetKey("v");
    if (!captureScreenshot && !captureVideo) return;
    captureScreenshot = false;
    TakeCapture();
}

void ScreenRecorder::OnDestroy() {
    // Pictures still on their way to disk are finished, not cut short by the scene ending.
    writer_->FinishAll();
}

void ScreenRecorder::CaptureScreenshot() { captureScreenshot = true; }

void ScreenRecorder::TakeCapture() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Debug::LogWarning("ScreenRecorder on " + gameObject()->name + " has no camera to capture");
        return;
    }
    if (hideGameObject) hideGameObject->SetActive(false);

    // The targets and rect take the size set at this moment. While optimizeForManyScreenshots
    // keeps them, later captures reuse them and skip the allocation.
    if (!renderTexture) {
        rect = engine::Rect(0, 0, static_cast<float>(captureWidth), static_cast<float>(captureHeight));
        renderTexture = std::make_unique<engine::RenderTexture>(captureWidth, captureHeight, 24);
        screenShot = std::make_shared<engine::Texture2D>(captureWidth, captureHeight, engine::TextureFormat::RGB24,
                                                         false);
        ++renderTargetsCreated_;
    }

    // The order matters: the camera draws into the target, the target becomes active, and
    // ReadPixels copies from it. Both pointers are cleared afterwards because the target may be
    // destroyed further down.
    camera->targetTexture = renderTexture.get();
    camera->Render();
    engine::RenderTexture::active = renderTexture.get();
    screenShot->ReadPixels(rect, 0, 0);
    camera->targetTexture = nullptr;
    engine::RenderTexture::active = nullptr;

    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    filename = uniqueFilename(width, height);

    std::vector<uint8_t> header;
    // Only PPM needs a text header: an 800 by 600 capture gets P6, then 800 600, then 255, each on
    // its own line. The other formats pass an empty header.
    if (format == Format::PPM) {
        const std::string text = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        header.assign(text.begin(), text.end());
    }
    // EncodeCapture returns its own bytes, so screenShot can be released below while the file is
    // still being written.
    writer_->Write(filename, std::move(header), EncodeCapture());

    if (hideGameObject) hideGameObject->SetActive(true);

    if (!optimizeForManyScreenshots) {
        renderTexture.reset();
        screenShot.reset();
    }
    // The picture before this one is not shown as if it were this one while this one is written.
    if (screenshotImage) screenshotImage->gameObject()->SetActive(false);
    if (notSavedMessage) notSavedMessage->SetActive(false);
    StartCoroutine(LoadCurrentImage(filename));
}

std::vector<uint8_t> ScreenRecorder::EncodeCapture() const {
    switch (format) {
        case Format::PNG: return screenShot->EncodeToPNG();
        case Format::JPG: return screenShot->EncodeToJPG(kJpegQuality);
        case Format::RAW: return screenShot->GetRawTextureData();
        case Format::PPM: return TopRowFirst(screenShot->pixels(), screenShot->width(), screenShot->height());
    }
    return {};
}

// The first call adds the number of matching files to the counter; later calls just count on. With
// the counter at 0 and pictures 0, 1 and 3 on disk, it becomes 3, finds that name taken, returns
// number 4 and leaves the counter at 5.
std::string ScreenRecorder::uniqueFilename(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string extension = Extension(format);
    if (!counterCounted_) {
        counterCounted_ = true;
        const std::string prefix = "screen_" + size;
        const std::string suffix = "." + extension;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && MatchesPicturePattern(it->path().filename().string(), prefix, suffix))
                ++counter;
        }
    }
    // After deletions the count can fall on a number still in use: step past it rather than
    // overwrite an earlier picture.
    for (;;) {
        std::string name = folder + "/screen_" + size + "_" + std::to_string(counter) + "." + extension;
        ++counter;
        std::error_code error;
        // symlink_status does not follow links, so even a link with a missing target counts as
        // taken. The writer is asked as well, because a pending picture may not be on disk yet.
        if (!fs::exists(fs::symlink_status(name, error)) && !writer_->IsWriting(name)) return name;
    }
}

// The path is taken by value because a later capture changes filename while this routine is still
// waiting.
engine::Coroutine ScreenRecorder::LoadCurrentImage(std::string path) {
    co_await engine::WaitForSeconds{0.2f};
    // Only pointers in the predicate: GCC 12 destroys captured strings of a co_await temporary twice.
    SelfieWriter* writer = writer_.get();
    // path lives in the coroutine's frame, so this pointer stays valid while the routine is
    // suspended.
    const std::string* file = &path;
    co_await engine::WaitUntil{[writer, file] { return !writer->IsWriting(*file); }};

    std::error_code error;
    // The file's presence on disk decides whether the save counts as a success.
    const bool saved = fs::is_regular_file(path, error);
    if (screenshotImage) screenshotImage->gameObject()->SetActive(saved);
    if (notSavedMessage) notSavedMessage->SetActive(!saved);
    if (!saved) co_return;
    tex = std::make_shared<engine::Texture2D>(2, 2);
    tex->LoadImage(ReadAllBytes(path));
    // The rect is measured after LoadImage, so it follows the loaded picture and not the 2 by 2
    // the texture was created with.
    screenshotSprite = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {0.5f, 0.5f},
        100.0f);
    if (screenshotImage) screenshotImage->sprite = screenshotSprite;
}

void ScreenRecorder::DeleteCurrentImage() {
    if (filename.empty()) return;
    // A picture still being written would reappear after the delete; let it land first.
    writer_->Finish(filename);
    std::error_code error;
    // Removing a file that is already gone is no error for fs::remove, so a second delete passes
    // without a warning.
    fs::remove(filename, error);
    if (error) engine::Debug::LogWarning("Could not delete screenshot " + filename + ": " + error.message());
}

void ScreenRecorder::GetAllImage() {
    // Every picture in the folder is read whole, so none may still be on its way to disk.
    writer_->FinishAll();
    std::error_code error;
    int index = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (index > 0) {
            engine::Debug::Log(std::to_string(index) + "count");
            auto picture = std::make_shared<engine::Texture2D>(2, 2);
            picture->LoadImage(ReadAllBytes(it->path().string()));
            image.push_back(std::move(picture));
        }
        ++index;
    }
    if (error) engine::Debug::LogWarning("Could not list the screenshot folder " + folder + ": " + error.message());
}

// GetAllImage appends to the list, so calling it twice without this in between would hold the same
// pictures twice.
void ScreenRecorder::ResetAllImage() { image.clear(); }

// Lists the paths of pictures in the current capture size and format, newest first; other sizes
// and formats are left out.
std::vector<std::string> ScreenRecorder::SavedPictures() {
    writer_->FinishAll();
    const std::string prefix = "screen_" + std::to_string(captureWidth) + "x" + std::to_string(captureHeight) + "_";
    const std::string suffix = std::string(".") + Extension(format);
    // The album may open before this recorder's first capture, and before any picture was taken.
    const std::string pictures = folder.empty() ? PictureFolder() : folder;
    std::vector<std::pair<long, std::string>> numbered;
    std::error_code error;
    // A folder that does not exist yet gives an empty list without a warning.
    if (!fs::is_directory(pictures, error)) return {};
    for (fs::directory_iterator it(pictures, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(error) || !MatchesPicturePattern(name, prefix, suffix)) continue;
        // What remains between prefix and suffix must be digits only: "screen_800x600_12.png"
        // gives 12, while "screen_800x600_12b.png" is skipped.
        const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (number.empty() || !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        // Nine digits fit even a 32-bit long, so stol cannot throw for being out of range. A
        // longer number is ordered by its first nine digits.
        numbered.emplace_back(std::stol(number.substr(0, 9)), it->path().string());
    }
    if (error) engine::Debug::LogWarning("Could not list the screenshot folder " + pictures + ": " + error.message());
    // The counter numbers the pictures as they are taken: the highest is the newest.
    std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (auto& [number, path] : numbered) paths.push_back(std::move(path));
    return paths;
}

// Each call reads the file anew into a texture the caller shares ownership of. Callers must expect
// null, which is what an undecodable picture gives.
std::shared_ptr<engine::Texture2D> ScreenRecorder::LoadPicture(const std::string& path) const {
    auto picture = std::make_shared<engine::Texture2D>(2, 2);
    if (!picture->LoadImage(ReadAllBytes(path))) {
        engine::Debug::LogWarning("Could not read the picture " + path);
        return nullptr;
    }
    return picture;
}

}  // namespace game
