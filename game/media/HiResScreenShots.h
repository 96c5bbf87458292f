// HiResScreenShots: shows a texture chosen in the scene as a sprite on an image when it starts.
// Depends on engine/core, engine/render and engine/ui.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

namespace game {

class HiResScreenShots : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> screenshotSprite;
    engine::Image* screenshotImage = nullptr;
    std::shared_ptr<engine::Texture2D> texture2D;

    void Start() override;
};

}  // namespace game
