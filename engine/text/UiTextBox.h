// UiTextBox: the box a UI text entry lays its text out in. The OpenGL drawer, which draws the
// text, and the UI, which puts a cursor after it, both go through here so they agree on where the
// text stands.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/text/TextLayout.h"

namespace engine {

TextBox UiTextBox(glm::vec2 min, glm::vec2 max, float fontSize, UiTextAlign align, bool bold);

}  // namespace engine
