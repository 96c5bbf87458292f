/*
 * Checks that the gallery component turns its texture into a sprite and shows it in the linked
 * image once a frame has run, and that it leaves the image alone when it has no texture. Each test
 * starts from and leaves behind a reset runtime, so no objects carry over.
 */
#include "game/media/HiResScreenShots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using namespace engine;
using game::HiResScreenShots;

namespace {

class HiResScreenShotsTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

}  // namespace

TEST_F(HiResScreenShotsTest, ShowsTheWholeTextureCentredAtAHundredPixelsAUnit) {
    auto* image = GameObject::Create("screenshotImage")->AddComponent<Image>();
    auto* shots = GameObject::Create("gallery")->AddComponent<HiResScreenShots>();
    shots->texture2D = std::make_shared<Texture2D>(300, 200);
    shots->screenshotImage = image;
    // The texture and the image have to be set before this frame, in which the sprite is made. At
    // 100 pixels a unit, 300 by 200 pixels come to 3 by 2 units.
    Runtime::Frame(1.0 / 60.0);

    ASSERT_TRUE(shots->screenshotSprite);
    EXPECT_EQ(image->sprite, shots->screenshotSprite);
    EXPECT_EQ(shots->screenshotSprite->texture(), shots->texture2D);
    EXPECT_EQ(shots->screenshotSprite->rect(), Rect(0, 0, 300, 200));
    EXPECT_EQ(shots->screenshotSprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(shots->screenshotSprite->pixelsPerUnit(), 100.0f);
}

TEST_F(HiResScreenShotsTest, WithoutATextureTheImageKeepsWhatItShows) {
    auto* image = GameObject::Create("screenshotImage")->AddComponent<Image>();
    auto* shots = GameObject::Create("gallery")->AddComponent<HiResScreenShots>();
    shots->screenshotImage = image;
    Runtime::Frame(1.0 / 60.0);
    EXPECT_FALSE(shots->screenshotSprite);
    EXPECT_FALSE(image->sprite);
}
