// The level selection: ten level cards on four pages (3, 3, 2 and 2) of a strip that slides behind
// a window, the page arrows, start and back, the cheat-day offer with its confirmation, the lock
// dialog and the loading indicator.
#include "scenes/menus/MainMenuParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MainMenuScript.h"
#include "game/state/LevelConstants.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"
#include "scenes/menus/MenuControls.h"

#include <array>
#include <string>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using game::LevelConstants;
using game::LevelSelectionScript;

namespace {

constexpr glm::vec4 kScreen{0.09f, 0.12f, 0.22f, 1.0f};
constexpr glm::vec4 kCard{0.96f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kCardText{0.10f, 0.12f, 0.20f, 1.0f};
// A locked card is covered whole, so none of its text shows through: only the padlock and the
// level's number, dimmed.
constexpr glm::vec4 kLock{0.20f, 0.22f, 0.31f, 1.0f};
constexpr glm::vec4 kLockText{0.62f, 0.66f, 0.76f, 1.0f};
constexpr glm::vec4 kDialog{0.09f, 0.11f, 0.18f, 1.0f};
// Doubles as the width of the window and the step between pages, so a page at rest fills the
// window exactly and its neighbours lie just outside it. Three cards take 2 * 310 + 270 = 890 of
// the 1000, so a full page fits without touching the edges.
constexpr float kPageWidth = 1000.0f;
constexpr glm::vec2 kCardSize{270.0f, 320.0f};

// What each level asks of the trainee, for its card.
constexpr std::array<const char*, LevelConstants::kLevelCount> kWorkout{
    "Air squats", "Jogging", "Swimming", "Sit-ups", "Biceps", "Boxing", "Air squats", "Push-ups", "Treadmill", "Biceps"};
// Levels on each page, in order.
constexpr std::array<int, 4> kLevelsPerPage{3, 3, 2, 2};

// A padlock: a shackle (a ring drawn as a disc with a hole the overlay's colour) over a body.
void Padlock(Transform* parent) {
    // Relies on later siblings drawing over earlier ones: the hole covers the middle of the
    // shackle, then the body covers the lower part of both. The shackle reaches down to 34 - 44 =
    // -10 and the body up to -24 + 45 = 21, so they overlap and read as one piece.
    Transform* lock = ui::Rect("Padlock", parent, {ui::kCenter, {0, 30}, {130, 150}})->transform();
    ui::Decoration("Shackle", lock, {ui::kCenter, {0, 34}, {88, 88}}, palette::kEquipmentYellow, 44.0f);
    // Painted, not cut out, so it has to keep the exact colour of the overlay behind it. Diameters
    // 88 and 56 leave a ring 16 thick.
    ui::Decoration("ShackleHole", lock, {ui::kCenter, {0, 34}, {56, 56}}, kLock, 28.0f);
    ui::Decoration("Body", lock, {ui::kCenter, {0, -24}, {124, 90}}, palette::kEquipmentYellow, 14.0f);
    ui::Decoration("Keyhole", lock, {ui::kCenter, {0, -24}, {18, 36}}, kCardText, 9.0f);
}

// Builds one card: the face is the button, the texts are its children and the lock overlay goes on
// last, so it hides them. `level` counts from 1 and must not pass LevelConstants::kLevelCount.
// Cards have to be made in level order, because each call appends its overlay to locked_Images;
// the entry for level n is then at index n - 1.
engine::Button* LevelCard(int level, Transform* page, float x, LevelSelectionScript* screen) {
    const std::string name = "PressedLeveButton_OnClick(" + std::to_string(level) + ")";
    engine::Image* face = ui::Panel(name, page, {ui::kCenter, {x, 0}, kCardSize}, kCard, 26.0f);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->colors.selectedColor = palette::kAccent;
    button->colors.highlightedColor = {1.0f, 0.92f, 0.80f, 1.0f};
    // The tables count from 0 while levels count from 1: level 4 gives i = 3, so its card says
    // "Sit-ups" and shows levelReward[3].
    const size_t i = static_cast<size_t>(level - 1);
    Transform* card = face->transform();
    ui::Label("Caption", card, {ui::kTop, {0, -24}, {240, 40}}, "LEVEL", 30.0f, engine::UiTextAlign::MiddleCenter,
              kCardText, true);
    ui::Label("Number", card, {ui::kTop, {0, -70}, {240, 110}}, std::to_string(level), 96.0f,
              engine::UiTextAlign::MiddleCenter, kCardText, true);
    ui::Label("Workout", card, {ui::kBottom, {0, 86}, {250, 40}}, kWorkout[i], 28.0f, engine::UiTextAlign::MiddleCenter,
              kCardText);
    ui::Label("Reward", card, {ui::kBottom, {0, 36}, {250, 44}}, std::to_string(LevelConstants::levelReward[i]) + "$",
              34.0f, engine::UiTextAlign::MiddleCenter, palette::kGo, true);
    // A pixel over the card's edge all round, so the card's softened rim stays under it too.
    engine::Image* lock =
        ui::Decoration("locked_Images", card, {ui::kCenter, {0, 0}, kCardSize + glm::vec2(2.0f)}, kLock, 27.0f);
    // The padlock and the dimmed caption are children of the overlay, so switching that one object
    // off uncovers the whole card.
    Padlock(lock->transform());
    ui::Label("LockedLevel", lock->transform(), {ui::kBottom, {0, 40}, {240, 44}}, "LEVEL " + std::to_string(level),
              30.0f, engine::UiTextAlign::MiddleCenter, kLockText, true);
    screen->locked_Images.push_back(lock->gameObject());
    const int n = level;
    // The press is handled first because the check reads the selection it leaves behind; asked
    // earlier, selectedLevel() would still give the previous choice. The lambda keeps a plain
    // pointer to the screen, which sits on an ancestor of this card.
    button->onClick.AddListener([screen, n] {
        screen->PressedLeveButton_OnClick(n);
        // A level taken (not a locked one) chimes.
        if (screen->selectedLevel() == n) screen->soundManager_Script->PlayAudioClip("selection");
    });
    return button;
}

// Lays the pages side by side on one strip, centred at x = 0, 1000, 2000 and 3000. Page 1 starts
// in the window, and shifting the strip by -1000 brings page 2 to the centre. Cards join
// levelButton in the same order as their overlays join locked_Images, so one index serves both
// lists.
void BuildPages(Transform* area, LevelSelectionScript* screen) {
    engine::RectTransform* window = ui::Rect("LevelWindow", area, {ui::kCenter, {0, 20}, {kPageWidth, 360}});
    // Clips the strip to the window; without it the pages waiting to the right would be drawn
    // across the rest of the screen.
    window->gameObject()->AddComponent<engine::RectMask>();
    engine::RectTransform* strip = ui::Rect("levelImage_Child", window->transform(), {ui::kCenter, {0, 0}, {kPageWidth, 360}});
    screen->levelImage_Child = strip->gameObject();
    // Runs on across pages instead of restarting: the pages hold levels 1-3, 4-6, 7-8 and 9-10.
    // The page counts must therefore add up to kLevelCount, or levels go missing or the card
    // tables are read past their end.
    int level = 1;
    for (size_t p = 0; p < kLevelsPerPage.size(); ++p) {
        Transform* page = ui::Rect("Page" + std::to_string(p + 1), strip->transform(),
                                   {ui::kCenter, {kPageWidth * static_cast<float>(p), 0}, {kPageWidth, 360}})
                              ->transform();
        const int count = kLevelsPerPage[p];
        for (int k = 0; k < count; ++k) {
            // Centres the row on the page whatever its count. Three cards land at -310, 0 and 310,
            // two at -155 and 155; the step of 310 leaves 40 between cards 270 wide.
            const float x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * 310.0f;
            screen->levelButton.push_back(LevelCard(level++, page, x, screen));
        }
    }
}

void BuildLockDialog(Transform* area, LevelSelectionScript* screen) {
    engine::Image* backdrop = ui::Backdrop("lockDialog", area, palette::kBackdrop);
    Transform* panel = ui::Panel("Panel", backdrop->transform(), {ui::kCenter, {0, 0}, {640, 340}}, kDialog)->transform();
    ui::Label("Title", panel, {ui::kTop, {0, -28}, {560, 60}}, "LEVEL LOCKED", 44.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    ui::Label("Message", panel, {ui::kTop, {0, -100}, {560, 100}},
              "Complete the level before it first, or unlock it with a cheat day.", 28.0f,
              engine::UiTextAlign::MiddleCenter, palette::kTextDim);
    ui::MakeButton("Locked_OKBUtton_OnClick", panel, {ui::kBottom, {0, 32}, {220, 76}}, "OK", palette::kGo)
        ->onClick.AddListener([screen] { screen->Locked_OKBUtton_OnClick(); });
    // The backdrop is handed over, not the panel, so the dimming and the dialog are shown and
    // hidden together.
    screen->lockDialog = backdrop->gameObject();
}

}  // namespace

// Needs parts.menu, parts.soundManager and parts.canvas, and also the menu's MainMenu_Objects and
// mainMenu_UI. The last two are copied as they are at this moment, so BuildStudio and
// BuildMenuScreens have to run first; otherwise the screen would keep null pointers.
void BuildLevelSelection(MainMenuParts& parts) {
    game::MainMenuScript* menu = parts.menu;
    engine::Image* backdrop = ui::Backdrop("levelSelection_UI", parts.canvas, kScreen);
    GameObject* root = backdrop->gameObject();
    Transform* area = root->transform();
    auto* screen = root->AddComponent<LevelSelectionScript>();
    // The menu and the screen's own script hold the same root, so either can show or hide the
    // level selection.
    menu->levelSelection_UI = root;
    screen->levelSelection_UI = root;
    screen->soundManager_Script = parts.soundManager;
    screen->mainMenu_Objects = menu->MainMenu_Objects;
    screen->mainMenu_UI = menu->mainMenu_UI;

    ui::Label("Title", area, {ui::kTop, {0, -36}, {800, 80}}, "SELECT A LEVEL", 60.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    // The caption is the screen's own child ("levelSelection_UI/cashText"), laid over its pill.
    ui::Decoration("CashPanel", area, {ui::kTopRight, {-28, -28}, {230, 64}}, palette::kPanel, 32.0f);
    // Starts empty, since the amount isn't known here. It is inset 10 from the pill at the sides
    // and 2 above and below.
    screen->cashText = ui::Label("cashText", area, {ui::kTopRight, {-38, -30}, {210, 60}}, "", 36.0f,
                                 engine::UiTextAlign::MiddleCenter, palette::kEquipmentYellow, true);

    BuildPages(area, screen);
    // The screen tints the arrows white, or grey at the ends of the pages.
    engine::Button* previous = menu::MakeArrow("prevLevel_Button", area, {ui::kLeft, {40, 20}, {90, 140}}, "<");
    previous->onClick.AddListener([screen] { screen->PreviousButton_OnClick(); });
    screen->prevLevel_Button = previous->gameObject();
    engine::Button* next = menu::MakeArrow("nextLevel_Button", area, {ui::kRight, {-40, 20}, {90, 140}}, ">");
    next->onClick.AddListener([screen] { screen->NextButton_OnClick(); });
    screen->nextLevel_Button = next->gameObject();

    ui::MakeButton("BackButton_OnClick", area, {ui::kBottomLeft, {40, 36}, {220, 80}}, "BACK", palette::kButtonDark)
        ->onClick.AddListener([screen] { screen->BackButton_OnClick(); });
    ui::MakeButton("StartButton_OnClick", area, {ui::kBottom, {0, 36}, {340, 96}}, "START", palette::kGo, 46.0f)
        ->onClick.AddListener([screen] { screen->StartButton_OnClick(); });
    engine::Button* cheat = ui::MakeButton("CheatDayButton", area, {ui::kBottomRight, {-40, 36}, {300, 80}}, "CHEAT DAY",
                                           palette::kAccent);
    // Anchored to the button's top but raised by 34, so the 28-high line floats 6 above it. As a
    // child of the button, it comes and goes with the offer.
    ui::Label("Hint", cheat->transform(), {ui::kTop, {0, 34}, {360, 28}}, "Watch a video, unlock a level", 22.0f,
              engine::UiTextAlign::MiddleCenter, palette::kTextDim);
    cheat->onClick.AddListener([screen] { screen->CheatDay(); });
    screen->CheatDayButton = cheat->gameObject();
    screen->CheatDayButton->SetActive(false);
    // Placed clear of the offer below it: the button ends at 36 + 80 = 116, its hint at 150, and
    // this pill starts at 166.
    engine::Image* unlocked = ui::Panel("cheatButtonText", area, {ui::kBottomRight, {-30, 166}, {380, 64}}, palette::kGo, 32.0f);
    ui::Label("Label", unlocked->transform(), {ui::kCenter, {0, 0}, {360, 60}}, "One more level unlocked!", 28.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    screen->cheatButtonText = unlocked->gameObject();
    screen->cheatButtonText->SetActive(false);

    // Built after the cards and buttons so that it lies over them. The loading indicator follows,
    // and so covers the dialog as well.
    BuildLockDialog(area, screen);
    screen->loadingImage = menu::MakeLoadingIndicator("loadingImage", area);
    // Hidden only once everything is in place, so the game opens on the main menu and not on this
    // screen.
    root->SetActive(false);
}

}  // namespace scenes
