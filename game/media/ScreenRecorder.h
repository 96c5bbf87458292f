// ScreenRecorder: the trainee's selfie. On request (CaptureScreenshot, the "k" key, or every frame
// while "v" is held) it renders the camera on its own object into an off-screen target, reads the
// pixels back, encodes them in `format` and hands the bytes to a worker thread that writes one
// numbered file under the data folder's "screenshots". The preview image is hidden until it shows
// the picture, once its file is complete; when it could not be saved (no room, no folder), the preview makes way for a
// message that says so. It can also delete the latest picture and load the folder's pictures.
// Depends on engine/core, engine/render, engine/ui, engine/input and engine/system.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace engine

namespace game {

class SelfieWriter;

class ScreenRecorder : public engine::Behaviour {
public:
    enum class Format { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };

    ScreenRecorder();
    ~ScreenRecorder() override;

    int captureWidth = 1920;
    int captureHeight = 1080;
    // Switched off for the moment of the capture (the selfie button, say), when set.
    engine::GameObject* hideGameObject = nullptr;
    // Keeps the off-screen target and the pixel texture between captures (and their first size).
    bool optimizeForManyScreenshots = true;
    Format format = Format::PPM;

private:
    std::string folder;
    std::string filename;
    engine::Rect rect;
    std::unique_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::Texture2D> screenShot;
    int counter = 0;
    bool captureScreenshot = false;
    bool captureVideo = false;
    std::shared_ptr<engine::Texture2D> tex;
    std::shared_ptr<engine::Sprite> screenshotSprite;

public:
    engine::Image* screenshotImage = nullptr;
    // Shown in the preview's place when the picture could not be saved; hidden when one shows.
    engine::GameObject* notSavedMessage = nullptr;
    std::vector<std::shared_ptr<engine::Texture2D>> image;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One capture, taken in the next Update however often it is asked for.
    void CaptureScreenshot();
    // Deletes the latest picture's file; the preview stays on screen.
    void DeleteCurrentImage();
    // Appends the folder's pictures (all but the listing's first entry) to `image`.
    void GetAllImage();
    void ResetAllImage();
    // Shows the picture at `path` in screenshotImage once its file is complete.
    engine::Coroutine LoadCurrentImage(std::string path);

    // The pictures this recorder saves (its capture size and format) in the folder, newest first,
    // once every picture on its way to disk has landed.
    std::vector<std::string> SavedPictures();
    // The picture at `path`, read whole; null when it cannot be read.
    std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& path) const;

    // The folder the pictures go to; empty before Start.
    const std::string& screenshotFolder() const { return folder; }
    // The latest picture's path; empty before the first capture.
    const std::string& currentFilename() const { return filename; }
    // The off-screen targets this component has made (a many-screenshots run makes one).
    int renderTargetsCreated() const { return renderTargetsCreated_; }

    // The file extension of `format`: its name in lower case.
    static const char* Extension(Format format);

private:
    std::string uniqueFilename(int width, int height);
    void TakeCapture();
    std::vector<uint8_t> EncodeCapture() const;

    bool counterCounted_ = false;
    int renderTargetsCreated_ = 0;
    std::unique_ptr<SelfieWriter> writer_;
};

}  // namespace game
