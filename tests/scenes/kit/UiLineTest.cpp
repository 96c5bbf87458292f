#include "scenes/kit/UiLine.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace scenes;

class UiLineTest : public support::EngineTest {};

// Widgets of mixed sizes along each kind of line, on a canvas of the reference 1280x720: each keeps
// its size, the first starts where the line does, every neighbour follows the gap after the one
// before, and all line up across the line on the anchor's pivot.
TEST_F(UiLineTest, EachWidgetFollowsTheGapAfterTheOneBeforeWhateverTheSizes) {
    const std::vector<glm::vec2> sizes{{150, 56}, {90, 40}, {200, 100}};
    struct Case {
        const char* name;
        glm::vec2 anchor, start;
        ui::Flow flow;
        float gap;
        int axis;          // 0: a row, along x; 1: a column, along y
        float sign;        // +1 when the line runs toward larger coordinates
        float firstEdge;   // the first widget's leading edge, in screen pixels
        float across;      // where the pivots line up across the line
    };
    const Case cases[] = {
        {"a footer leftward from the bottom right", ui::kBottomRight, {-30, 28}, ui::Flow::Leftward, 10, 0, -1, 1250, 28},
        {"a row rightward from the top left", ui::kTopLeft, {24, -24}, ui::Flow::Rightward, 12, 0, +1, 24, 696},
        {"a column downward from the right", ui::kRight, {-90, 140}, ui::Flow::Downward, 18, 1, -1, 500, 1190},
        {"a column upward from the bottom", ui::kBottom, {0, 20}, ui::Flow::Upward, 8, 1, +1, 20, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        engine::Transform* canvas = ui::MakeCanvas("Canvas", 0)->transform();
        ui::Line line(c.anchor, c.start, c.flow, c.gap);
        std::vector<engine::RectTransform*> widgets;
        for (const glm::vec2& size : sizes) widgets.push_back(ui::Rect("Widget", canvas, line.Next(size)));
        engine::Canvas::ForceUpdateCanvases();

        const int a = c.axis, cross = 1 - c.axis;
        for (size_t i = 0; i < widgets.size(); ++i) {
            const engine::UiRect r = widgets[i]->GetWorldRect();
            EXPECT_FLOAT_EQ(r.size()[a], sizes[i][a]);
            EXPECT_FLOAT_EQ(r.min[cross] + c.anchor[cross] * r.size()[cross], c.across);
            const float leading = c.sign > 0 ? r.min[a] : r.max[a];
            if (i == 0) {
                EXPECT_FLOAT_EQ(leading, c.firstEdge);
            } else {
                const engine::UiRect before = widgets[i - 1]->GetWorldRect();
                const float trailing = c.sign > 0 ? before.max[a] : before.min[a];
                EXPECT_FLOAT_EQ((leading - trailing) * c.sign, c.gap) << "widget " << i;
            }
        }
    }
}

}  // namespace
