// The UI drawer batches its list by look, image and clip, drawing an element ahead of entries
// listed before it only where they share no pixel, and clips with the scissor: the order that
// shows, the draw calls it saves and the clip's exact edges, on the real renderer.
#include "OffscreenFixture.h"
#include "UiFrame.h"

namespace engine {
namespace {

constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1};
constexpr glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

UiDraw Panel(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    return UiEntry(UiDraw::Kind::Panel, (min + max) * 0.5f, max - min, 0, color);
}

UiDraw Label(glm::vec2 min, glm::vec2 max, const char* text) {
    UiDraw label = UiEntry(UiDraw::Kind::Text, (min + max) * 0.5f, max - min, 0, kWhite);
    label.text = text;
    label.fontSize = 48;
    label.bold = true;
    return label;
}

int WhiteIn(const Picture& picture, glm::ivec2 min, glm::ivec2 max) {
    int white = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x)
            white += IsWhite(picture.At(x, y));
    return white;
}

class UiBatchPicture : public OffscreenFixture {
protected:
    int UiDrawCalls(std::vector<UiDraw> ui) {
        renderer().DrawFrame(UiFrame({}));
        const int without = renderer().lastFrameStats().drawCalls;
        renderer().DrawFrame(UiFrame(std::move(ui)));
        return renderer().lastFrameStats().drawCalls - without;
    }
};

TEST_F(UiBatchPicture, AnEntryOverTextHidesItThoughItsLookWasDrawnBefore) {
    // Red panel, a label on it, a blue panel over the label's right half: the blue panel shares
    // the red one's program but must not join its batch, which draws before the text.
    renderer().DrawFrame(UiFrame({Panel({100, 100}, {700, 300}, kRed), Label({120, 150}, {680, 250}, "WWWWWWWW"),
                                  Panel({400, 120}, {720, 280}, kBlue)}));
    const Picture picture = Screen();
    EXPECT_GT(WhiteIn(picture, {120, 150}, {400, 250}), 1500);
    EXPECT_EQ(WhiteIn(picture, {400, 120}, {720, 280}), 0);
    EXPECT_TRUE(Near(picture.At(500, 200), kBlue));
    EXPECT_TRUE(Near(picture.At(110, 200), kRed));
}

TEST_F(UiBatchPicture, ButtonsApartDrawInOneCallForTheirPanelsAndOneForTheirLabels) {
    std::vector<UiDraw> ui;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 min{40.0f + 300.0f * i, 300}, max{300.0f + 300.0f * i, 400};
        UiDraw button = Panel(min, max, kBlue);
        button.cornerRadius = 24;
        ui.push_back(button);
        ui.push_back(Label(min, max, "GO"));
    }
    EXPECT_EQ(UiDrawCalls(ui), 2);
    // The first label moved over the gap onto the second button: that button must come after it,
    // and so must the second button's label.
    ui[1].min.x += 150;
    ui[1].max.x += 150;
    EXPECT_EQ(UiDrawCalls(ui), 4);
}

struct ClipCase {
    const char* what;
    float rotation;
    glm::vec2 clipMin, clipMax;
    glm::ivec2 first, last;  // the first and last pixel column and row drawn
};
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.what; }

class UiClipPicture : public OffscreenFixture, public ::testing::WithParamInterface<ClipCase> {};

// A pixel is drawn when its centre lies inside the clip; the clip stays upright on the screen
// whatever the turn of the entry it cuts.
TEST_P(UiClipPicture, KeepsThePixelsWhoseCentresItHolds) {
    const ClipCase& c = GetParam();
    UiDraw panel = UiEntry(UiDraw::Kind::Panel, {300, 300}, {700, 700}, c.rotation, kWhite);
    panel.clipMin = {c.clipMin, 0, 0};
    panel.clipMax = {c.clipMax, 0, 0};
    renderer().DrawFrame(UiFrame({panel}));
    const Picture picture = Screen();
    const glm::ivec2 middle = (c.first + c.last) / 2;
    for (int x : {c.first.x - 1, c.first.x, c.last.x, c.last.x + 1})
        if (x >= 0) {
            EXPECT_EQ(IsWhite(picture.At(x, middle.y)), x >= c.first.x && x <= c.last.x) << "column " << x;
        }
    for (int y : {c.first.y - 1, c.first.y, c.last.y, c.last.y + 1})
        if (y >= 0) {
            EXPECT_EQ(IsWhite(picture.At(middle.x, y)), y >= c.first.y && y <= c.last.y) << "row " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, UiClipPicture,
    ::testing::Values(
        ClipCase{"upright, edges between pixel centres", 0, {200.4f, 250.6f}, {320.7f, 300.2f}, {200, 251}, {320, 299}},
        ClipCase{"turned, the clip upright", 0.3f, {200.4f, 250.6f}, {320.7f, 300.2f}, {200, 251}, {320, 299}},
        ClipCase{"reaching past the screen's corner", 0, {-50, -50}, {100.2f, 80.9f}, {0, 0}, {99, 80}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace engine
