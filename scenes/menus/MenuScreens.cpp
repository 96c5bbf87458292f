// The main menu's own screens: the menu (cash, play, garage, settings, exit, the store links and the
// figure slider), the settings panel with the sound on/off pair, and the exit dialog.
#include "scenes/menus/MainMenuParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menus/GameUtilities.h"
#include "game/menus/MainMenuScript.h"
#include "game/state/GameConstants.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiLine.h"
#include "scenes/menus/MenuControls.h"

#include <string>

namespace scenes {

using engine::Transform;
using game::MainMenuScript;
using ui::Place;

namespace {

// The maker's privacy page; the game's own PRIVACY_URL is empty.
constexpr const char* kPrivacyAddress = "https://quillmere.example.com/privacy";
constexpr glm::vec4 kDialog{0.09f, 0.11f, 0.18f, 1.0f};
// Above the menu's canvas and the car shop's.
constexpr int kExitDialogOrder = 20;

// A dialog: a dimmed backdrop over everything behind (so nothing there takes a tap) and a panel.
Transform* Dialog(const char* name, Transform* parent, glm::vec2 size, const char* title, const char* message) {
    // Returns the panel, so callers can add their buttons to it. The object to show or hide is the
    // backdrop, which they reach through panel->parent(); hiding just the panel would leave the
    // dimming up and taps blocked.
    engine::Image* backdrop = ui::Backdrop(name, parent, palette::kBackdrop);
    Transform* panel = ui::Panel("Panel", backdrop->transform(), {ui::kCenter, {0, 0}, size}, kDialog)->transform();
    ui::Label("Title", panel, {ui::kTop, {0, -28}, {size.x - 60, 60}}, title, 44.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    // Ends 190 below the panel's top whatever its height, so buttons need room beneath. In the
    // 340-high exit dialog they begin 340 - 36 - 76 = 228 down, which leaves 38 free.
    ui::Label("Message", panel, {ui::kTop, {0, -100}, {size.x - 80, 90}}, message, 28.0f,
              engine::UiTextAlign::MiddleCenter, palette::kTextDim);
    return panel;
}

// Fills the object already stored in mainMenu_UI, so that has to exist before the call. The
// controls it makes are hooked to the menu's controller through a plain pointer, which must stay
// valid as long as they do.
void BuildMenuPanel(MainMenuParts& parts) {
    MainMenuScript* m = parts.menu;
    Transform* area = m->mainMenu_UI->transform();

    ui::Label("Title", area, {ui::kTop, {110, -40}, {620, 100}}, "TREVANTO", 84.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    ui::Label("Tagline", area, {ui::kTop, {110, -140}, {620, 44}}, "Get her fit, one rep at a time", 30.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText);

    // The caption is the screen's own child ("mainMenu_UI/cashText"), laid over its pill.
    ui::Decoration("CashPanel", area, {ui::kTopRight, {-28, -28}, {230, 64}}, palette::kPanel, 32.0f);
    // Left empty here and handed to the controller, which owns what it says.
    m->cashText = ui::Label("cashText", area, {ui::kTopRight, {-38, -30}, {210, 60}}, "", 36.0f,
                            engine::UiTextAlign::MiddleCenter, palette::kEquipmentYellow, true);

    struct Entry {
        const char* name;
        const char* caption;
        glm::vec4 color;
        void (MainMenuScript::*handler)();
    };
    // The order of the entries is the order on screen, top to bottom. A new button needs just a
    // row here, with a handler that takes no arguments and returns nothing.
    const Entry column[] = {
        {"PlayButton_OnClick", "PLAY", palette::kGo, &MainMenuScript::PlayButton_OnClick},
        {"GarageButton_OnClick", "GARAGE", palette::kCalm, &MainMenuScript::GarageButton_OnClick},
        {"Setting_Button_Onclick", "SETTINGS", palette::kButtonDark, &MainMenuScript::Setting_Button_Onclick},
        {"Exit_Button", "EXIT", palette::kStop, &MainMenuScript::Exit_Button},
    };
    // Hands out one place after another, so Next must be called once for each button, in order.
    // The four come to 100 + 3 * 78 + 3 * 18 = 388 high.
    ui::Line buttons(ui::kRight, {-90, 140}, ui::Flow::Downward, 18);
    for (const Entry& e : column) {
        // Picks out the main button by its handler, not its position, so reordering the rows keeps
        // PLAY the big one: 100 high with 46-point text against 78 and 32.
        const bool play = e.handler == &MainMenuScript::PlayButton_OnClick;
        engine::Button* button = ui::MakeButton(e.name, area, buttons.Next({400, play ? 100 : 78}), e.caption, e.color,
                                                play ? 46.0f : 32.0f);
        // The handler is copied into the lambda because `column` and `e` are gone once this
        // function returns; holding `e` by reference would leave the button reading dead memory.
        button->onClick.AddListener([m, h = e.handler] { (m->*h)(); });
    }

    // The footer, from the bottom-right corner inward.
    const std::string moreApps = game::GameUtilities::MORE_APPS_URL();
    // Runs leftward, so the first button made sits nearest the corner. The right edges fall 30,
    // 190 and 350 from the screen's side: PRIVACY, then MORE GAMES, then RATE US.
    ui::Line footer(ui::kBottomRight, {-30, 28}, ui::Flow::Leftward, 10);
    ui::MakeButton("PrivateUrl", area, footer.Next({150, 56}), "PRIVACY", palette::kButtonDark, 24.0f)
        ->onClick.AddListener([m] { m->PrivateUrl(kPrivacyAddress); });
    // The address is read once while building and kept as a copy in the listener, so a later
    // change to it wouldn't reach this button.
    ui::MakeButton("MoreAppsButton_OnClick", area, footer.Next({150, 56}), "MORE GAMES", palette::kButtonDark, 24.0f)
        ->onClick.AddListener([m, moreApps] { m->MoreAppsButton_OnClick(moreApps); });
    ui::MakeButton("RateUsButton_OnClick", area, footer.Next({150, 56}), "RATE US", palette::kButtonDark, 24.0f)
        ->onClick.AddListener([m] { m->RateUsButton_OnClick(); });

    ui::Label("SliderHint", area, {ui::kBottomLeft, {70, 84}, {500, 40}}, "Slide to get her in shape", 26.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    // Spans heights 50 to 72, but its knob is 39.6 across and centred at 61, so it reaches 80.8.
    // That stays just under the hint, which starts at 84.
    m->womanScrollbar = menu::MakeSlider("WomanScrollBarOnValueChange", area, {ui::kBottomLeft, {70, 50}, {500, 22}},
                                         palette::kAccent);
    // The new value is dropped, because the handler takes no argument.
    m->womanScrollbar->onValueChanged.AddListener([m](float) { m->WomanScrollBarOnValueChange(); });
}

// Makes the ON and OFF toggles as opposites from one flag, ties them into a group and only then
// attaches their listeners. Kept in that order, setting up the pair cannot call SoundEnable or
// SoundDisable and alter the sound by itself.
void BuildSettings(MainMenuParts& parts) {
    MainMenuScript* m = parts.menu;
    Transform* panel = Dialog("SettingPannel", parts.canvas, {620, 400}, "SETTINGS", "Sound");
    m->SettingPannel = panel->parent()->gameObject();
    // The pair shows the sound as it is for this run.
    const bool soundOn = game::GameConstants::isSound;
    // The pair is 420 wide with a 190 toggle at each end, which leaves 40 between them.
    Transform* pair = ui::Rect("SoundToggles", panel, {ui::kCenter, {0, -20}, {420, 60}})->transform();
    auto* group = pair->gameObject()->AddComponent<engine::ToggleGroup>();
    m->SoundEnableToggle = menu::MakeToggle("SoundEnable", pair, {ui::kLeft, {0, 0}, {190, 56}}, "ON", soundOn);
    m->SoundDisableToggle = menu::MakeToggle("SoundDisable", pair, {ui::kRight, {0, 0}, {190, 56}}, "OFF", !soundOn);
    m->SoundEnableToggle->SetGroup(group);
    m->SoundDisableToggle->SetGroup(group);
    // The flag is ignored here and in the next listener, so a handler is called when its toggle
    // goes off as well as when it goes on.
    m->SoundEnableToggle->onValueChanged.AddListener([m](bool) { m->SoundEnable(); });
    m->SoundDisableToggle->onValueChanged.AddListener([m](bool) { m->SoundDisable(); });
    ui::MakeButton("SettingOK_Button_Onclick", panel, {ui::kBottom, {0, 30}, {220, 72}}, "OK", palette::kGo)
        ->onClick.AddListener([m] { m->SettingOK_Button_Onclick(); });
    m->SettingPannel->SetActive(false);
}

// Gives the dialog a canvas of its own instead of parts.canvas, so its height in the stack comes
// from kExitDialogOrder and not from when it is built.
void BuildExitDialog(MainMenuParts& parts) {
    MainMenuScript* m = parts.menu;
    // The back key brings it up over whatever is open, the car shop included.
    Transform* top = ui::MakeCanvas("ExitCanvas", kExitDialogOrder)->transform();
    Transform* panel = Dialog("exit_Dialog", top, {640, 340}, "LEAVING ALREADY?", "Your trainee will miss you.");
    m->exit_Dialog = panel->parent()->gameObject();
    // The answers sit 140 either side of the centre; at 220 wide that leaves a gap of 60.
    ui::MakeButton("Yes_ExitButton_OnClick", panel, {ui::kBottom, {-140, 36}, {220, 76}}, "YES", palette::kStop)
        ->onClick.AddListener([m] { m->Yes_ExitButton_OnClick(); });
    ui::MakeButton("No_ExitButton_OnClick", panel, {ui::kBottom, {140, 36}, {220, 76}}, "NO", palette::kGo)
        ->onClick.AddListener([m] { m->No_ExitButton_OnClick(); });
}

}  // namespace

// mainMenu_UI has to be set first, since BuildMenuPanel reads it straight away and
// BuildLevelSelection copies it later. The settings share the menu's canvas and come after the
// panel, so they lie over it.
void BuildMenuScreens(MainMenuParts& parts) {
    parts.menu->mainMenu_UI = ui::Fill("mainMenu_UI", parts.canvas)->gameObject();
    BuildMenuPanel(parts);
    BuildSettings(parts);
    BuildExitDialog(parts);
}

}  // namespace scenes
