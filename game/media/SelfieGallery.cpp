/*
 * Works from a list of picture paths taken when the album opens and an index into it. Opening,
 * stepping and deleting change one or both, then call Show, which rebuilds the screen from them. A
 * selfie saved while the album is open joins the list at the next Open.
 */
#include "game/media/SelfieGallery.h"

#include "engine/core/Debug.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/media/ScreenRecorder.h"

#include <filesystem>
#include <system_error>

namespace game {

void SelfieGallery::Open() {
    pictures_ = recorder ? recorder->SavedPictures() : std::vector<std::string>{};
    shown_ = 0;
    gameObject()->SetActive(true);
    Show();
}

void SelfieGallery::Close() {
    gameObject()->SetActive(false);
    // The album's picture is only wanted while it is open.
    texture_.reset();
    sprite_.reset();
    if (picture) picture->sprite = nullptr;
}

void SelfieGallery::Next() {
    if (pictures_.empty()) return;
    shown_ = (shown_ + 1) % pictures_.size();
    Show();
}

void SelfieGallery::Previous() {
    if (pictures_.empty()) return;
    // The size is added first because shown_ is unsigned: with 5 pictures, index 0 gives (0 + 5 -
    // 1) % 5 = 4.
    shown_ = (shown_ + pictures_.size() - 1) % pictures_.size();
    Show();
}

void SelfieGallery::DeleteShown() {
    if (pictures_.empty()) return;
    std::error_code error;
    std::filesystem::remove(pictures_[shown_], error);
    // A file already gone sets no error, so its entry still leaves the list.
    if (error) {
        engine::Debug::LogWarning("Could not delete the picture " + pictures_[shown_] + ": " + error.message());
        return;
    }
    pictures_.erase(pictures_.begin() + static_cast<std::ptrdiff_t>(shown_));
    // The same index now names the next older picture; only deleting the last entry, say index 4
    // of 5, needs the return to 0.
    if (shown_ >= pictures_.size()) shown_ = 0;
    Show();
}

void SelfieGallery::Show() {
    const bool any = !pictures_.empty();
    if (emptyMessage) emptyMessage->SetActive(!any);
    for (engine::GameObject* control : pictureControls) control->SetActive(any);
    if (positionText)
        positionText->text = any ? std::to_string(shown_ + 1) + " / " + std::to_string(pictures_.size()) : "";
    // A null texture hides only the image; the controls stay, so an unreadable picture can be
    // passed or deleted.
    texture_ = any && recorder ? recorder->LoadPicture(pictures_[shown_]) : nullptr;
    sprite_ = texture_ ? engine::Sprite::Create(texture_, engine::Rect(0, 0, static_cast<float>(texture_->width()),
                                                                          static_cast<float>(texture_->height())))
                       : nullptr;
    if (picture) {
        picture->sprite = sprite_;
        picture->gameObject()->SetActive(sprite_ != nullptr);
    }
}

}  // namespace game
