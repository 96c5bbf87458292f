/*
 * Builds composite controls from the UI kit's rectangles, panels and decorations. Each maker nests
 * its pieces under the given parent and derives their sizes from the place it is given, or from
 * fixed diameters for the loading rings. The toggle, arrow and slider come back as components, so
 * the caller can attach listeners; the loading indicator comes back as a hidden object to be
 * switched on. Pieces that overlap depend on the order in which they are created.
 */
#include "scenes/menus/MenuControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/LoadingScript.h"
#include "scenes/kit/Palette.h"

namespace scenes::menu {

using engine::GameObject;
using engine::Image;

namespace {

constexpr glm::vec4 kChevron{0.10f, 0.12f, 0.20f, 1.0f};
constexpr glm::vec4 kLoadingBackdrop{0.05f, 0.07f, 0.12f, 1.0f};

// A disc drawn over a pie's middle leaves a ring of the pie showing.
Image* Disc(std::string name, engine::Transform* parent, float diameter, glm::vec4 color) {
    // A corner radius of half the side turns the square into a disc.
    return ui::Decoration(std::move(name), parent, {ui::kCenter, {0, 0}, {diameter, diameter}}, color, diameter * 0.5f);
}

// Returns a whole pie, which looks like a ring only after the caller lays a smaller disc over it.
// The radial fill is what lets SetFillAmount sweep it round.
Image* Ring(std::string name, engine::Transform* parent, float diameter, glm::vec4 color) {
    Image* ring = Disc(std::move(name), parent, diameter, color);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    return ring;
}

}  // namespace

engine::Toggle* MakeToggle(std::string name, engine::Transform* parent, const ui::Place& place, std::string caption,
                           bool isOn) {
    engine::RectTransform* area = ui::Rect(std::move(name), parent, place);
    // A tap anywhere on the box or its caption flips the toggle.
    area->gameObject()->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
    // The height sets the side of the square box and the caption gets what is left. A place of 190
    // by 56 gives a 56 box and a caption 190 - 56 - 18 = 116 wide, starting at 74.
    const float box = place.size.y;
    Image* background = ui::Panel("Background", area->transform(), {ui::kLeft, {0, 0}, {box, box}},
                                  palette::kFieldBackground, 10.0f);
    Image* check = ui::Decoration("Checkmark", background->transform(), {ui::kCenter, {0, 0}, {box * 0.6f, box * 0.6f}},
                                  palette::kGo, 8.0f);
    ui::Label("Label", area->transform(), {ui::kLeft, {box + 18.0f, 0}, {place.size.x - box - 18.0f, box}},
              std::move(caption), 30.0f, engine::UiTextAlign::MiddleLeft, palette::kText, true);
    auto* toggle = area->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // Sets the starting state without raising onValueChanged, so building a toggle is never taken
    // for a tap.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

engine::Button* MakeArrow(std::string name, engine::Transform* parent, const ui::Place& place, std::string chevron) {
    engine::Button* arrow = ui::MakeButton(std::move(name), parent, place, std::move(chevron), glm::vec4(1.0f), 64.0f);
    // Counts on MakeButton putting the caption first among the button's children, with a Text on
    // it; neither is checked here.
    arrow->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->color = kChevron;
    return arrow;
}

// Everything scales with the track's height: 22 gives end radii of 11 and a knob 39.6 across,
// which stands out above and below the track.
engine::Slider* MakeSlider(std::string name, engine::Transform* parent, const ui::Place& place, glm::vec4 fillColor) {
    Image* track = ui::Panel(std::move(name), parent, place, palette::kPanelLight, place.size.y * 0.5f);
    engine::RectTransform* fillArea = ui::Fill("Fill Area", track->transform());
    Image* fill = ui::Decoration("Fill", fillArea->transform(), {ui::kLeft, {0, 0}, {0, place.size.y}}, fillColor,
                                 place.size.y * 0.5f);
    // Pins the fill to the left edge at full height, with its extent set by its anchors alone, so
    // it starts with no width. The size is cleared because it adds to the stretched one: a
    // leftover 22 would make the fill 44 high.
    fill->rectTransform()->anchorMin = {0.0f, 0.0f};
    fill->rectTransform()->anchorMax = {0.0f, 1.0f};
    fill->rectTransform()->sizeDelta = {0.0f, 0.0f};
    const float knob = place.size.y * 1.8f;
    Image* handle = ui::Decoration("Handle", fillArea->transform(), {ui::kLeft, {0, 0}, {knob, knob}}, palette::kText,
                                   knob * 0.5f);
    // Centres the knob on its anchor point, so it straddles the value instead of starting there.
    handle->rectTransform()->pivot = {0.5f, 0.5f};
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    return slider;
}

GameObject* MakeLoadingIndicator(std::string name, engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(std::move(name), parent);
    auto* loading = root->gameObject()->AddComponent<game::LoadingScript>();
    Image* backdrop = ui::Backdrop("loadingBg", root->transform(), kLoadingBackdrop);
    loading->loadingBg = backdrop->gameObject();
    engine::Transform* rings = ui::Rect("Rings", backdrop->transform(), {ui::kCenter, {0, 40}, {200, 200}})->transform();
    loading->loading_OutterCircle_Image = Ring("loading_OutterCircle_Image", rings, 180.0f, palette::kAccent);
    // The discs shrink as they stack, 180, 150, 120 and 90, leaving two rings 15 thick. Each hole
    // must come before the next smaller ring or it would cover it, and must match the opaque
    // backdrop's colour.
    Disc("OuterHole", rings, 150.0f, kLoadingBackdrop);
    loading->loading_InnerCircle_Image = Ring("loading_InnerCircle_Image", rings, 120.0f, palette::kCalm);
    Disc("InnerHole", rings, 90.0f, kLoadingBackdrop);
    // The rings start opposed, the inner one full and the outer one empty.
    loading->loading_InnerCircle_Image->SetFillAmount(1.0f);
    loading->loading_OutterCircle_Image->SetFillAmount(0.0f);
    ui::Label("Caption", backdrop->transform(), {ui::kCenter, {0, -110}, {600, 60}}, "Loading...", 36.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    loading->isLoadingStart = true;
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace scenes::menu
