// SelfieGallery: the phone's photo album. It shows the selfies the recorder has saved, newest
// first, one at a time with where it stands ("2 / 5"), steps to the next and the previous one
// (round at either end), and deletes the one on show. With no pictures it says so and only Close
// applies. A picture is read from its file when it comes on show, not before.
// Depends on engine/core, engine/render, engine/ui.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

class ScreenRecorder;

class SelfieGallery : public engine::Behaviour {
public:
    ScreenRecorder* recorder = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* positionText = nullptr;
    engine::GameObject* emptyMessage = nullptr;
    // Previous, next and delete: shown only while there is a picture to act on.
    std::vector<engine::GameObject*> pictureControls;

    // Lists the saved pictures and shows the newest, with the album on screen.
    void Open();
    void Close();
    void Next();
    void Previous();
    // Deletes the picture on show; the next older one (or the newest, after the oldest) follows.
    void DeleteShown();

    const std::vector<std::string>& pictures() const { return pictures_; }
    // The index of the picture on show in pictures(); 0 when there is none.
    size_t shownIndex() const { return shown_; }

private:
    void Show();

    std::vector<std::string> pictures_;
    size_t shown_ = 0;
    std::shared_ptr<engine::Texture2D> texture_;
    std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace game
