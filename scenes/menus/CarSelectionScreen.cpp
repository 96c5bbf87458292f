// The garage: the car shop opened from the main menu's garage button. The trainee in her
// superhero cape stands on the stage beside the car on display on its turntable; the car's details
// and its start or buy button sit on the right, the five cars in a row along the bottom with
// arrows to step through them. Cash reads as the game writes it everywhere: the amount, then "$".
#include "scenes/menus/MainMenuParts.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/CarSelectionScript.h"
#include "game/menus/MainMenuScript.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/kit/UiKit.h"
#include "scenes/menus/MenuControls.h"

#include <array>
#include <string>
#include <vector>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using game::CarSelectionScript;

namespace {

// Above the menu's canvas, below the exit dialog's.
constexpr int kGarageOrder = 10;
// Covers a whole car button; at 0.72 the picture and name still show faintly through it.
constexpr glm::vec4 kLock{0.05f, 0.06f, 0.10f, 0.72f};
constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr glm::vec4 kGlass{0.70f, 0.85f, 0.95f, 1.0f};
constexpr glm::vec4 kDialog{0.09f, 0.11f, 0.18f, 1.0f};
constexpr glm::vec4 kCape{0.80f, 0.10f, 0.15f, 1.0f};
// One size for the car button, its lock and, with a margin, the highlight frame, so the three stay
// aligned when it changes.
constexpr glm::vec2 kCarButton{150.0f, 118.0f};
// Centre to centre: buttons 150 wide leave gaps of 18, and the arrows stand three spacings out, at
// 504 either side of the middle.
constexpr float kCarSpacing = 168.0f;

// The stats go to the shop script; the paint stays in this code, colouring both the button's
// picture and the model on the turntable.
struct Car {
    game::CarSpecification stats;
    glm::vec4 paint;
};

// The five cars of the shop; the first one is every player's from the start.
const std::array<Car, 5>& Cars() {
    // Built on the first call and then shared. A car's position here is its identity: its button,
    // lock, specification and model are all matched by this index, so reordering the list changes
    // which car an index means.
    static const std::array<Car, 5> cars{{
        {{"City Hopper", "90 hp", "980 kg", "120 Nm", "20", 0}, {0.20f, 0.65f, 0.90f, 1.0f}},
        {{"Sprint GT", "180 hp", "1250 kg", "240 Nm", "35", 1000}, {0.95f, 0.75f, 0.10f, 1.0f}},
        {{"Trail Master", "240 hp", "1900 kg", "420 Nm", "50", 4500}, {0.30f, 0.60f, 0.25f, 1.0f}},
        {{"Thunder V8", "420 hp", "1600 kg", "560 Nm", "70", 8000}, {0.85f, 0.15f, 0.15f, 1.0f}},
        {{"Titan Hyper", "650 hp", "1400 kg", "720 Nm", "90", 12000}, {0.55f, 0.25f, 0.80f, 1.0f}},
    }};
    return cars;
}

// A side view of a car: body, cabin with its window, two wheels.
void CarPicture(Transform* parent, glm::vec4 paint) {
    // Hangs 14 below the button's top and is 58 high. The wheels reach 4 further down, which ends
    // the picture 42 above the button's bottom, just clear of the name, whose top is at 38.
    Transform* car = ui::Rect("Picture", parent, {ui::kTop, {0, -14}, {120, 58}})->transform();
    ui::Decoration("Cabin", car, {ui::kCenter, {-4, 12}, {66, 28}}, paint, 12.0f);
    ui::Decoration("Window", car, {ui::kCenter, {-4, 13}, {52, 18}}, kGlass, 8.0f);
    ui::Decoration("Body", car, {ui::kCenter, {0, -6}, {118, 26}}, paint, 10.0f);
    for (float x : {-34.0f, 34.0f}) {
        // A corner radius of half the side turns the square into a circle: 13 for 26 here, 5 for
        // 10 on the hub.
        ui::Decoration("Wheel", car, {ui::kCenter, {x, -20}, {26, 26}}, kTyre, 13.0f);
        ui::Decoration("Hub", car, {ui::kCenter, {x, -20}, {10, 10}}, palette::kSteel, 5.0f);
    }
}

// The highlight frame: four bars around a car button.
Transform* HoverFrame(Transform* button) {
    // 16 more than the button each way puts the frame 8 outside every edge; its bars are 6 thick
    // and lie inward, so a gap of 2 remains. The frame begins as a child of one button, and being
    // made of decorations it takes no taps.
    Transform* frame = ui::Rect("hover_Image", button, {ui::kCenter, {0, 0}, kCarButton + glm::vec2(16.0f)})->transform();
    const glm::vec2 outer = kCarButton + glm::vec2(16.0f);
    constexpr float kBar = 6.0f;
    ui::Decoration("Top", frame, {ui::kTop, {0, 0}, {outer.x, kBar}}, palette::kAccent);
    ui::Decoration("Bottom", frame, {ui::kBottom, {0, 0}, {outer.x, kBar}}, palette::kAccent);
    ui::Decoration("Left", frame, {ui::kLeft, {0, 0}, {kBar, outer.y}}, palette::kAccent);
    ui::Decoration("Right", frame, {ui::kRight, {0, 0}, {kBar, outer.y}}, palette::kAccent);
    return frame;
}

// The arrows greyed at the ends of the row, for the car on display however it was chosen.
void TintArrows(const CarSelectionScript& shop, int car) {
    // Only the colour changes. A greyed arrow can still be tapped, and it is the range check in
    // the row's `step` that makes such a tap do nothing.
    const auto tint = [](GameObject* arrow, bool end) {
        arrow->GetComponent<engine::Image>()->color = end ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
    };
    tint(shop.carPrev_Button, car == 0);
    tint(shop.carNext_Button, car == static_cast<int>(Cars().size()) - 1);
}

// Builds the buttons and fills the shop's lists in car order. `showroom` must hold one model per
// car in that same order, since a tap shows the model with the button's index.
std::vector<engine::Button*> BuildCarRow(Transform* area, CarSelectionScript* shop, std::vector<GameObject*> showroom) {
    Transform* row = ui::Rect("Cars", area, {ui::kBottom, {0, 28}, {5 * kCarSpacing, kCarButton.y + 20}})->transform();
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < static_cast<int>(Cars().size()); ++i) {
        const Car& car = Cars()[static_cast<size_t>(i)];
        // The 2 is the middle index of five cars, giving centres at -336, -168, 0, 168 and 336. A
        // different number of cars needs this, the row's width and the arrows' places changed
        // together.
        const float x = (static_cast<float>(i) - 2.0f) * kCarSpacing;
        engine::Image* face = ui::Panel("PressedPlayerButton(" + std::to_string(i) + ")", row,
                                        {ui::kCenter, {x, 0}, kCarButton}, palette::kPanelLight, 16.0f);
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        CarPicture(face->transform(), car.paint);
        ui::Label("Name", face->transform(), {ui::kBottom, {0, 8}, {144, 30}}, car.stats.name, 18.0f,
                  engine::UiTextAlign::MiddleCenter, palette::kText, true);
        // Made after the picture and name so that it covers them. As a decoration it lets taps
        // through, so a locked car can still be chosen and looked at.
        engine::Image* lock = ui::Decoration("locked", face->transform(), {ui::kCenter, {0, 0}, kCarButton}, kLock, 16.0f);
        ui::Label("Label", lock->transform(), {ui::kCenter, {0, 0}, {140, 40}}, "LOCKED", 26.0f,
                  engine::UiTextAlign::MiddleCenter, palette::kEquipmentYellow, true);
        shop->locked.push_back(lock->gameObject());
        shop->carSpecification.push_back(car.stats);
        Transform* place = face->transform();
        // Captured by value, since the loop's variables and the `showroom` parameter are gone by
        // the time of a tap. The listener also tints both arrows, which are assigned further down,
        // so it must not be invoked before this function has finished.
        button->onClick.AddListener([shop, i, place, showroom] {
            shop->PressedPlayerButton(i);
            shop->ChangeHove(place);
            shop->soundManager_Script->PlayAudioClip("selection");
            TintArrows(*shop, i);
            // Switches every model on each tap, leaving exactly the chosen one active whichever
            // was shown before.
            for (size_t c = 0; c < showroom.size(); ++c) showroom[c]->SetActive(static_cast<int>(c) == i);
        });
        buttons.push_back(button);
    }
    // Starts on the first car, matching the showroom, where the first model is the one left
    // active.
    shop->hover_Image = HoverFrame(buttons.front()->transform());

    // The arrows step to the neighbouring car as a tap on its button would.
    const auto step = [shop, buttons](int by) {
        // Asks the shop for the current car instead of counting here, so the arrows carry on
        // correctly after a car was tapped directly.
        const int next = shop->currentCarIndex() + by;
        // No wrapping round: stepping back from car 0 gives -1 and stepping on from car 4 gives 5,
        // and both are ignored.
        if (next < 0 || next >= static_cast<int>(buttons.size())) return;
        // Running the button's own listener keeps the highlight, sound, arrow tint and model in
        // step, with a single place to change them.
        buttons[static_cast<size_t>(next)]->onClick.Invoke();
    };
    engine::Button* previous = menu::MakeArrow("carPrev_Button", area, {ui::kBottom, {-3 * kCarSpacing, 48}, {70, 100}}, "<");
    previous->onClick.AddListener([step] { step(-1); });
    shop->carPrev_Button = previous->gameObject();
    engine::Button* next = menu::MakeArrow("carNext_Button", area, {ui::kBottom, {3 * kCarSpacing, 48}, {70, 100}}, ">");
    next->onClick.AddListener([step] { step(+1); });
    shop->carNext_Button = next->gameObject();
    return buttons;
}

// The caption covers the left 220 units and the value the right 220, meeting at the panel's
// middle. The value starts empty and is returned so that the shop can hold on to it.
engine::Text* SpecRow(Transform* panel, float y, const char* caption, const char* valueName) {
    ui::Label(std::string(caption) + " caption", panel, {ui::kTop, {-110, y}, {220, 44}}, caption, 28.0f,
              engine::UiTextAlign::MiddleLeft, palette::kTextDim, true);
    return ui::Label(valueName, panel, {ui::kTop, {110, y}, {220, 44}}, "", 32.0f, engine::UiTextAlign::MiddleRight,
                     palette::kText, true);
}

void BuildSpecPanel(Transform* area, CarSelectionScript* shop) {
    Transform* panel = ui::Panel("CarDetails", area, {ui::kRight, {-40, 60}, {520, 400}}, palette::kPanel)->transform();
    ui::Label("Title", panel, {ui::kTop, {0, -20}, {480, 50}}, "CAR DETAILS", 34.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    // Rows 44 high are set 50 apart. The last ends 278 below the panel's top and the button under
    // it begins at 284, so a fifth row would need a taller panel.
    shop->power_Text = SpecRow(panel, -84, "POWER", "power_Text");
    shop->weight_Text = SpecRow(panel, -134, "WEIGHT", "weight_Text");
    shop->torque_Text = SpecRow(panel, -184, "TORQUE", "torque_Text");
    shop->damage_Text = SpecRow(panel, -234, "DAMAGE", "damage_Text");

    engine::Button* play = ui::MakeButton("play_Button", panel, {ui::kBottom, {0, 28}, {400, 88}}, "LET'S START",
                                          palette::kGo, 38.0f);
    play->onClick.AddListener([shop] { shop->LetsStart(); });
    shop->play_Button = play->gameObject();
    // The price is the button's first child, as the shop writes it there.
    engine::Button* buy = ui::MakeButton("buy_Button", panel, {ui::kBottom, {0, 28}, {400, 88}}, "", palette::kAccent, 38.0f);
    // Relies on MakeButton having made its caption first; the "BUY" and "$" labels are added
    // afterwards and must stay after it.
    engine::Text* price = buy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    // The caption was stretched over the whole button, so these values are insets. On a width of
    // 400 the left edge moves to 160, and the last 50 units on the right are kept for the dollar
    // sign.
    price->rectTransform()->anchorMin = {0.4f, 0.0f};
    price->rectTransform()->sizeDelta = {-50.0f, 0.0f};
    price->rectTransform()->anchoredPosition = {-25.0f, 0.0f};
    price->alignment = engine::UiTextAlign::MiddleRight;
    ui::Label("Caption", buy->transform(), {ui::kLeft, {24, 0}, {140, 80}}, "BUY", 36.0f,
              engine::UiTextAlign::MiddleLeft, palette::kText, true);
    ui::Label("Dollar", buy->transform(), {ui::kRight, {-20, 0}, {36, 80}}, "$", 36.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    buy->onClick.AddListener([shop] { shop->PurchaseCar(); });
    // Takes exactly the same place as the play button, so the two are meant to be seen one at a
    // time.
    shop->buy_Button = buy->gameObject();
}

// Makes a hidden dialog and returns its panel, not its root: the caller adds buttons to the panel
// and reaches the root through parent(). The backdrop catches the pointer, so the garage behind
// gets no taps while the dialog is open.
Transform* Dialog(const char* name, Transform* area, const char* title, const char* message) {
    engine::Image* backdrop = ui::Backdrop(name, area, palette::kBackdrop);
    Transform* panel = ui::Panel("Panel", backdrop->transform(), {ui::kCenter, {0, 0}, {640, 340}}, kDialog)->transform();
    ui::Label("Title", panel, {ui::kTop, {0, -28}, {580, 60}}, title, 44.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    ui::Label("Message", panel, {ui::kTop, {0, -100}, {580, 90}}, message, 28.0f, engine::UiTextAlign::MiddleCenter,
              palette::kTextDim);
    backdrop->gameObject()->SetActive(false);
    return panel;
}

void BuildDialogs(Transform* area, CarSelectionScript* shop) {
    Transform* buy = Dialog("buyCar_Dailog", area, "BUY THIS CAR?", "The cash is taken from your savings.");
    ui::MakeButton("Yes_BuyCar_Button", buy, {ui::kBottom, {-140, 36}, {220, 76}}, "YES", palette::kGo)
        ->onClick.AddListener([shop] { shop->Yes_BuyCar_Button(); });
    ui::MakeButton("No_BuyCar_Button", buy, {ui::kBottom, {140, 36}, {220, 76}}, "NO", palette::kStop)
        ->onClick.AddListener([shop] { shop->No_BuyCar_Button(); });
    // The parent is the backdrop, so switching this object shows or hides the dimming and the card
    // together.
    shop->buyCar_Dailog = buy->parent()->gameObject();

    Transform* poor = Dialog("notEnoughCash_ForCar_Dialog", area, "NOT ENOUGH CASH",
                             "Complete levels to earn the cash for this car.");
    ui::MakeButton("DialogBackButton_OnClick", poor, {ui::kBottom, {0, 36}, {220, 76}}, "OK", palette::kGo)
        ->onClick.AddListener([shop] { shop->DialogBackButton_OnClick(); });
    shop->notEnoughCash_ForCar_Dialog = poor->parent()->gameObject();
}

// The trainee as her own superhero: the athletic figure with a cape and a mask.
GameObject* BuildSuperHero(Transform* parent, glm::vec3 spot) {
    GameObject* hero = BuildMenuTrainee("superHero", parent, spot, 0.95f, 1.0f, palette::kCalm, kCape);
    Transform* spine = hero->transform()->Find("Hips/Spine");
    GameObject* cape = kit::Box("Cape", spine, {0, 0.05f, -0.16f}, {0.56f, 0.95f, 0.03f}, kCape);
    // Has to follow the Box call, which sets the rotation to zero while placing the shape.
    cape->transform()->SetLocalEulerAngles({-8.0f, 0.0f, 0.0f});
    if (Transform* head = hero->transform()->Find("Hips/Spine/Head"))
        kit::Box("Mask", head, {0, 0.14f, 0.09f}, {0.25f, 0.06f, 0.06f}, kTyre);
    // Centred 0.03 below the hero's origin and 0.06 high, so its top is level with the origin she
    // stands on.
    kit::Cylinder("Podium", hero->transform(), {0, -0.03f, 0}, 1.0f, 0.06f, palette::kEquipmentYellow);
    return hero;
}

// The cars on show beside the trainee, small as models on their turntable, turned three quarters
// to the camera: one per car of the shop, only the one on display shown.
std::vector<GameObject*> BuildShowroom(Transform* parent, glm::vec3 spot) {
    Transform* stage = kit::Node("Showroom", parent, spot)->transform();
    kit::Cylinder("Turntable", stage, {0, 0.03f, 0}, 1.7f, 0.06f, palette::kEquipmentYellow);
    std::vector<GameObject*> models;
    for (const Car& car : Cars()) {
        GameObject* model = kit::Node("ShowroomCar", stage, {0, 0.06f, 0});
        Transform* t = model->transform();
        t->localRotation = engine::Euler(0.0f, 145.0f, 0.0f);
        // Shrinks all the parts below at once, so they can be given in full-size measures: the
        // body, 3.9 long, becomes 1.56 and fits the turntable's 1.7.
        t->localScale = glm::vec3(0.4f);
        kit::Box("Body", t, {0, 0.55f, 0}, {1.8f, 0.5f, 3.9f}, car.paint);
        kit::Box("Cabin", t, {0, 1.05f, -0.25f}, {1.6f, 0.55f, 2.0f}, car.paint);
        // Wider than the cabin by 0.02 on each side but shorter and lower, so the glass shows only
        // along the sides and the cabin hides the rest.
        kit::Box("Windows", t, {0, 1.05f, -0.25f}, {1.64f, 0.38f, 1.8f}, kGlass);
        for (float x : {-0.85f, 0.85f})
            for (float z : {1.25f, -1.25f}) {
                // The centre height equals the radius of 0.34, so the tyre just touches the
                // model's origin level, the top of the turntable.
                GameObject* wheel = kit::Cylinder("Wheel", t, {x, 0.34f, z}, 0.68f, 0.28f, kTyre);
                kit::LayAlongX(wheel);
            }
        // The list is empty only on the first pass, so just the first car starts visible; the test
        // has to come before push_back.
        model->SetActive(models.empty());
        models.push_back(model);
    }
    return models;
}

}  // namespace

// Builds the whole garage under one root and hands it to the menu. `parts` must already hold the
// menu, the sound manager and the figure's spot. The shop component comes first because every
// later step fills in its fields or binds listeners to it.
void BuildCarSelection(MainMenuParts& parts) {
    GameObject* root = GameObject::Create("carSelection_UI");
    auto* shop = root->AddComponent<CarSelectionScript>();
    parts.menu->carSelection_UI = root;
    shop->soundManager_Script = parts.soundManager;
    // Lifted by the podium's height of 0.06, so that the podium rests on the figure's spot.
    shop->superHero = BuildSuperHero(root->transform(), parts.figureSpot + glm::vec3(0.0f, 0.06f, 0.0f));

    engine::Canvas* canvas = ui::MakeCanvas("GarageCanvas", kGarageOrder);
    // Under the root, the canvas is shown and hidden together with the hero and the cars.
    canvas->transform()->SetParent(root->transform(), false);
    Transform* area = canvas->transform();
    ui::Label("Title", area, {ui::kTop, {0, -30}, {600, 80}}, "GARAGE", 64.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    // Starts at 280 because the back button covers 28 to 248 on the same side.
    shop->levelNumber_Text = ui::Label("levelNumber_Text", area, {ui::kTopLeft, {280, -40}, {260, 60}}, "", 40.0f,
                                       engine::UiTextAlign::MiddleLeft, palette::kText, true);
    Transform* cash = ui::Panel("CashPanel", area, {ui::kTopRight, {-28, -28}, {230, 64}}, palette::kPanel, 32.0f)->transform();
    // Right-aligned with a fixed right edge, so a longer amount grows to the left, away from the
    // dollar sign.
    shop->dollar_text = ui::Label("dollar_text", cash, {ui::kRight, {-46, 0}, {160, 60}}, "", 36.0f,
                                  engine::UiTextAlign::MiddleRight, palette::kEquipmentYellow, true);
    ui::Label("Dollar", cash, {ui::kRight, {-16, 0}, {36, 60}}, "$", 36.0f, engine::UiTextAlign::MiddleCenter,
              palette::kEquipmentYellow, true);
    ui::MakeButton("BackButton_OnClick", area, {ui::kTopLeft, {28, -28}, {220, 72}}, "BACK", palette::kButtonDark)
        ->onClick.AddListener([shop] { shop->BackButton_OnClick(); });

    BuildSpecPanel(area, shop);
    // The models are made first, as the row's listeners keep their own copy of the list.
    BuildCarRow(area, shop, BuildShowroom(root->transform(), parts.figureSpot + glm::vec3(1.05f, 0.0f, 0.8f)));
    BuildDialogs(area, shop);
    shop->loading_Image = menu::MakeLoadingIndicator("loading_Image", area);
    // Comes last, so the finished garage stays out of sight until its root is activated through
    // carSelection_UI.
    root->SetActive(false);
}

}  // namespace scenes
