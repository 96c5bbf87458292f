// Turned UI entries, drawn by the real renderer: the pixels land where the turn puts them, with
// the fill and the text turning along.
#include "OffscreenFixture.h"
#include "UiFrame.h"

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr glm::vec4 kBarColor{0.9f, 0.1f, 0.8f, 1};

using TurnedUiPicture = OffscreenFixture;

TEST_F(TurnedUiPicture, ABarLiesAlongItsTurn) {
    const glm::vec2 centre{640, 360};
    const float turn = glm::radians(60.0f);
    renderer().DrawFrame(UiFrame({UiEntry(UiDraw::Kind::Panel, centre, {300, 30}, turn, kBarColor)}));
    const Picture picture = Screen();
    const glm::vec2 along{std::cos(turn), std::sin(turn)};
    for (float distance : {-130.0f, -60.0f, 0.0f, 60.0f, 130.0f})
        EXPECT_TRUE(Near(picture.At(centre + along * distance), kBarColor)) << distance;
    // Where the bar would lie unturned, and beyond its turned ends, the background shows.
    for (float distance : {-130.0f, -60.0f, 60.0f, 130.0f})
        EXPECT_TRUE(Near(picture.At(centre + glm::vec2(distance, 0)), kUiBackground)) << distance;
    EXPECT_TRUE(Near(picture.At(centre + along * 170.0f), kUiBackground));
}

TEST_F(TurnedUiPicture, AFillGrowsFromTheTurnedLeftEnd) {
    // A quarter turn left carries the bar's left end to the bottom.
    const glm::vec2 centre{400, 360};
    UiDraw bar = UiEntry(UiDraw::Kind::Image, centre, {300, 30}, glm::half_pi<float>(), kBarColor);
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.5f;
    renderer().DrawFrame(UiFrame({bar}));
    const Picture picture = Screen();
    EXPECT_TRUE(Near(picture.At(centre + glm::vec2(0, -100)), kBarColor));
    EXPECT_TRUE(Near(picture.At(centre + glm::vec2(0, 100)), kUiBackground));
    EXPECT_TRUE(Near(picture.At(centre + glm::vec2(-100, 0)), kUiBackground));
}

TEST_F(TurnedUiPicture, TextTurnsWithItsRectangle) {
    // A line of text turned upright: its ink stands in a column, none lies along the row.
    const glm::vec2 centre{900, 360};
    UiDraw label = UiEntry(UiDraw::Kind::Text, centre, {400, 50}, glm::half_pi<float>(), glm::vec4(1));
    label.text = "TURNED LABEL";
    label.fontSize = 40;
    renderer().DrawFrame(UiFrame({label}));
    const Picture picture = Screen();
    int inColumn = 0, inRow = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!IsWhite(picture.At(x, y))) continue;
            const glm::vec2 d = glm::abs(glm::vec2(x, y) - centre);
            if (d.x < 30 && d.y < 200) ++inColumn;
            else ++inRow;
        }
    EXPECT_GT(inColumn, 800);
    EXPECT_EQ(inRow, 0);
}

}  // namespace
}  // namespace engine
