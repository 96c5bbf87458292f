// UiLine: widgets set one after another in a row or a column, each a fixed gap from the one before.
// A line hands out the Places; a widget's size is given once, where it is made, so resizing,
// adding or dropping one moves the ones after it and nobody re-adds offsets by hand.
//
//   ui::Line footer(ui::kBottomRight, {-30, 28}, ui::Flow::Leftward, 10);  // from the corner inward
//   MakeButton("PrivateUrl", area, footer.Next({150, 56}), ...);
//   MakeButton("MoreAppsButton_OnClick", area, footer.Next({150, 56}), ...);
//
// Every place shares the line's anchor (and so its pivot, as every Place does). `start` is where
// the first widget's leading edge sits, measured from the anchor; the other coordinate of `start`
// is the position across the line (the widgets' pivots line up on it).
#pragma once

#include "scenes/kit/UiKit.h"

namespace scenes::ui {

enum class Flow { Rightward, Leftward, Upward, Downward };

class Line {
public:
    Line(glm::vec2 anchor, glm::vec2 start, Flow flow, float gap);

    // The place of the next widget of `size`.
    Place Next(glm::vec2 size);

private:
    glm::vec2 anchor_;
    glm::vec2 cursor_;
    Flow flow_;
    float gap_;
};

}  // namespace scenes::ui
