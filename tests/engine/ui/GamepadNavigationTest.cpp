#include "UiFixture.h"

#include "engine/ui/GamepadNavigation.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

using namespace engine;

namespace {

// A menu of three buttons in a row and one below the middle one.
class GamepadNavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GamepadNavigation::Reset();
        canvas = MakeCanvas();
        left = MakeButton("left", canvas->transform(), {-300, 0});
        middle = MakeButton("middle", canvas->transform(), {0, 0});
        right = MakeButton("right", canvas->transform(), {300, 0});
        below = MakeButton("below", canvas->transform(), {0, -200});
        for (Button* b : {left, middle, right, below}) b->onClick.AddListener([this, b] { clicked.push_back(b); });
        Frame();
    }

    void Press(const char* key) {
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        Frame();
    }

    Canvas* canvas = nullptr;
    Button *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr;
    std::vector<Button*> clicked;
};

TEST_F(GamepadNavigationTest, TheDpadWalksFromControlToControlAndAPressesTheFocusedOne) {
    EXPECT_EQ(GamepadNavigation::focused(), nullptr);
    Press("gamepad a");  // nothing focused yet: A presses nothing
    EXPECT_TRUE(clicked.empty());

    const std::pair<const char*, Button*> steps[] = {
        {"gamepad dpad right", middle},  // the first press focuses the control nearest the middle
        {"gamepad dpad right", right},
        {"gamepad dpad right", right},   // nothing further right: the focus stays
        {"gamepad dpad left", middle},
        {"gamepad dpad down", below},    // straight below, not the nearer-in-line neighbours
        {"gamepad dpad up", middle},
        {"gamepad dpad left", left},
    };
    for (const auto& [key, expected] : steps) {
        Press(key);
        EXPECT_EQ(GamepadNavigation::focused(), expected) << key << " should focus " << expected->gameObject()->name;
    }

    Press("gamepad a");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], left);
    ASSERT_TRUE(GamepadNavigation::RingRect().has_value());
    EXPECT_GT(GamepadNavigation::RingRect()->size().x, 200.0f);  // the ring goes round the button

    // It is drawn, just under the focused button's own face.
    const std::vector<UiDraw> draws = UiRenderer::BuildDrawList();
    const UiRect ring = *GamepadNavigation::RingRect();
    const auto drawn = std::find_if(draws.begin(), draws.end(),
                                    [&](const UiDraw& d) { return d.min == ring.min && d.max == ring.max; });
    ASSERT_NE(drawn, draws.end());
    ASSERT_NE(drawn + 1, draws.end());
    EXPECT_EQ((drawn + 1)->min, UiLayout::RectOf(left->gameObject())->min);
}

TEST_F(GamepadNavigationTest, OnlyControlsATapCouldReachAreFocused) {
    middle->interactable = false;
    Press("gamepad dpad right");
    EXPECT_NE(GamepadNavigation::focused(), middle);
    ASSERT_NE(GamepadNavigation::focused(), nullptr);

    // A dialog over the whole menu: its own button is the only one the pad can reach.
    MakePanel("dialog", canvas->transform(), {0, 0}, {1280, 720});
    Button* ok = MakeButton("ok", canvas->transform(), {0, 100});
    Frame();
    EXPECT_EQ(GamepadNavigation::focused(), nullptr);  // the focused control went under the dialog
    for (const char* key : {"gamepad dpad down", "gamepad dpad left", "gamepad dpad right"}) {
        Press(key);
        EXPECT_EQ(GamepadNavigation::focused(), ok) << key;
    }
}

TEST_F(GamepadNavigationTest, APointerPressDropsTheFocus) {
    Press("gamepad dpad down");
    ASSERT_NE(GamepadNavigation::focused(), nullptr);
    Click(Centre({300, 0}));
    EXPECT_EQ(GamepadNavigation::focused(), nullptr);
    EXPECT_FALSE(GamepadNavigation::RingRect().has_value());
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], right);
}

}  // namespace
