// UiKit: the widgets the game's screens are made of, on canvases laid out for 1280×720.
//
// A Place puts a rectangle at one anchor point of its parent (0..1 each way), offset by `position`
// reference units, with its pivot at the same point: a place at the top-left anchor with position
// (24, -24) keeps its top-left corner 24 units in from the parent's corner, on any screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/InputField.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace scenes::ui {

inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

struct Place {
    glm::vec2 anchor = kCenter;
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// A root canvas; higher sorting orders draw over lower ones and take the pointer first.
engine::Canvas* MakeCanvas(std::string name, int sortingOrder);

engine::RectTransform* Rect(std::string name, engine::Transform* parent, const Place& place);
// A rectangle filling its parent.
engine::RectTransform* Fill(std::string name, engine::Transform* parent);

// A flat panel that catches the pointer, so what lies behind it gets nothing.
engine::Image* Panel(std::string name, engine::Transform* parent, const Place& place, glm::vec4 color,
                     float cornerRadius = 18.0f);
// A panel filling its parent (a dimmed backdrop behind a dialog).
engine::Image* Backdrop(std::string name, engine::Transform* parent, glm::vec4 color);
// A panel that is only seen: taps go through it to what lies behind.
engine::Image* Decoration(std::string name, engine::Transform* parent, const Place& place, glm::vec4 color,
                          float cornerRadius = 0.0f);

engine::Text* Label(std::string name, engine::Transform* parent, const Place& place, std::string text,
                    float fontSize, engine::UiTextAlign align = engine::UiTextAlign::MiddleCenter,
                    glm::vec4 color = glm::vec4(1.0f), bool bold = false);

// A rounded button with a centred caption (its child "Label").
engine::Button* MakeButton(std::string name, engine::Transform* parent, const Place& place, std::string caption,
                           glm::vec4 color, float fontSize = 30.0f);

// A one-line entry with a hint shown while it is empty (children "Text" and "Placeholder").
engine::InputField* Field(std::string name, engine::Transform* parent, const Place& place, std::string hint,
                          engine::InputField::ContentType content, int characterLimit);

}  // namespace scenes::ui
