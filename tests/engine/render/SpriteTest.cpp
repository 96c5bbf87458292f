/*
 * Checks that a sprite shares ownership of its texture and describes its part of it in pixels and
 * in texture fractions.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Sprite, KeepsItsTextureAliveAndDescribesItsPart) {
    std::weak_ptr<Texture2D> watch;
    std::shared_ptr<Sprite> sprite;
    {
        auto tex = std::make_shared<Texture2D>(200, 100);
        watch = tex;
        sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), {0.5f, 0.5f}, 100.0f);
    }
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->uvRect(), glm::vec4(0, 0, 1, 1));
    // The sprite held the last reference, so the texture must end with it.
    sprite.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Sprite, RectOutsideTheTextureIsClippedAndNullTextureGivesNoSprite) {
    auto tex = std::make_shared<Texture2D>(100, 50);
    auto sprite = Sprite::Create(tex, Rect(50, 25, 100, 100));
    ASSERT_TRUE(sprite);
    // Columns 50 to 150 are cut at the width of 100, leaving 50, and rows 25 to 125 at 50, leaving
    // 25.
    EXPECT_EQ(sprite->rect(), Rect(50, 25, 50, 25));
    EXPECT_EQ(sprite->uvRect(), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
}
