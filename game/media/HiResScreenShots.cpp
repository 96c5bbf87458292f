/*
 * Builds one sprite from the scene's texture at start, centred on its pivot; without a texture
 * nothing happens, and without an image the sprite is merely kept.
 */
#include "game/media/HiResScreenShots.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace game {

void HiResScreenShots::Start() {
    if (!texture2D) return;
    screenshotSprite = engine::Sprite::Create(
        texture2D,
        engine::Rect(0, 0, static_cast<float>(texture2D->width()), static_cast<float>(texture2D->height())),
        {0.5f, 0.5f}, 100.0f);
    if (screenshotImage) screenshotImage->sprite = screenshotSprite;
}

}  // namespace game
