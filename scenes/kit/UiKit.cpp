/*
 * Makes the widgets of the screens in layers. Rect turns a Place into a rectangle, Panel puts an
 * image on it, and Decoration, MakeButton and Field start from a Panel, while Label puts text on a
 * Rect. Fill and Backdrop skip the Place and stretch over their parent. Panels keep catching the
 * pointer; decorations and labels give that up, so a tap on a caption reaches the button or field
 * under it.
 */
#include "scenes/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Palette.h"

#include <algorithm>

namespace scenes::ui {

using engine::GameObject;

namespace {

// Kept free on both sides of a field's text: a field 300 wide leaves 268 for the letters.
constexpr float kFieldPadding = 16.0f;

}  // namespace

engine::Canvas* MakeCanvas(std::string name, int sortingOrder) {
    GameObject* root = engine::RectTransform::CreateObject(std::move(name), nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform* Rect(std::string name, engine::Transform* parent, const Place& place) {
    auto* rect = engine::RectTransform::CreateObject(std::move(name), parent)->GetComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the widget's real size whatever the parent
    // measures. The pivot on the same point keeps a widget anchored to an edge inside that edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return rect;
}

engine::RectTransform* Fill(std::string name, engine::Transform* parent) {
    auto* rect = engine::RectTransform::CreateObject(std::move(name), parent)->GetComponent<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

engine::Image* Panel(std::string name, engine::Transform* parent, const Place& place, glm::vec4 color,
                     float cornerRadius) {
    auto* image = Rect(std::move(name), parent, place)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Image* Backdrop(std::string name, engine::Transform* parent, glm::vec4 color) {
    auto* image = Fill(std::move(name), parent)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->coversScreenEdges = true;
    return image;
}

engine::Image* Decoration(std::string name, engine::Transform* parent, const Place& place, glm::vec4 color,
                          float cornerRadius) {
    engine::Image* image = Panel(std::move(name), parent, place, color, cornerRadius);
    // Without this, a decoration laid over a button, such as the lock on a garage car, would
    // swallow the taps meant for the button.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(std::string name, engine::Transform* parent, const Place& place, std::string text,
                    float fontSize, engine::UiTextAlign align, glm::vec4 color, bool bold) {
    auto* label = Rect(std::move(name), parent, place)->gameObject()->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = align;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(std::string name, engine::Transform* parent, const Place& place, std::string caption,
                           glm::vec4 color, float fontSize) {
    // The corner radius is a quarter of the shorter side: 22 for a button of 400 by 88.
    engine::Image* face = Panel(std::move(name), parent, place, color, std::min(place.size.x, place.size.y) * 0.25f);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    // The caption must stay the first child made here, because the garage's buy button finds its
    // price text with GetChild(0).
    engine::Text* label = Label("Label", face->transform(), {kCenter, {0, 0}, place.size}, std::move(caption), fontSize,
                                engine::UiTextAlign::MiddleCenter, palette::kText, true);
    // Overrides the Place given above, so the caption follows the button if that is resized later.
    label->rectTransform()->Stretch();
    return button;
}

engine::InputField* Field(std::string name, engine::Transform* parent, const Place& place, std::string hint,
                          engine::InputField::ContentType content, int characterLimit) {
    engine::Image* box = Panel(std::move(name), parent, place, palette::kFieldBackground, 10.0f);
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    field->contentType = content;
    field->characterLimit = characterLimit;
    // Anchored at the left, so the position is the text's left edge, and the width gives up the
    // padding twice, once for each side.
    const Place inside{kLeft, {kFieldPadding, 0}, {place.size.x - 2 * kFieldPadding, place.size.y}};
    field->textComponent = Label("Text", box->transform(), inside, "", 28.0f, engine::UiTextAlign::MiddleLeft,
                                 palette::kFieldText);
    // Shares the place, font size and alignment of the text, so the first typed letter appears
    // just where the hint began.
    field->placeholder = Label("Placeholder", box->transform(), inside, std::move(hint), 28.0f,
                               engine::UiTextAlign::MiddleLeft, palette::kPlaceholder);
    return field;
}

}  // namespace scenes::ui
