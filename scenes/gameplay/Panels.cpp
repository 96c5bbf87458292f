// The dialogs, on their own canvas in front of the HUD: the objective, the pause panel, the gym
// owner's story, the trainee's profile, the level results with the rate-us and revive offers, and
// the loading screen. Each dialog dims and blocks what lies behind it; its card is opaque, and the
// HUD is hidden while it is up (each one is one of the HUD states' dialogs).
#include "scenes/gameplay/GamePlayParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayHud.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/menus/LoadingScript.h"
#include "scenes/kit/Palette.h"
#include "scenes/gameplay/StoryPages.h"
#include "scenes/kit/UiKit.h"

#include <functional>
#include <string>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::UiTextAlign;
using ui::Place;

namespace {

// Used by the profile form and by the rate-us and revive offers; the other dialogs give their own
// sizes.
constexpr glm::vec2 kButton{240.0f, 84.0f};
// Used for the loading screen and for the holes in its rings. It must be one opaque colour, or the
// holes would show as discs.
constexpr glm::vec4 kLoadingBackground{0.05f, 0.06f, 0.10f, 1.0f};

// What MakeDialog returns: a builder puts its content under `card` and gives `root` to the script
// that shows the dialog. It does not own either object.
struct Dialog {
    GameObject* root;  // the dimmed backdrop, shown and hidden as a whole
    Transform* card;   // the panel in the middle that holds the content
};

// Builds the backdrop with a centred card and leaves it hidden. Content added to the card
// afterwards stays hidden with it until a script activates the root, so builders need not hide
// anything themselves.
Dialog MakeDialog(const char* name, Transform* canvas, glm::vec2 cardSize, glm::vec4 dim = palette::kBackdrop) {
    engine::Image* backdrop = ui::Backdrop(name, canvas, dim);
    engine::Image* card = ui::Panel("Card", backdrop->transform(), {ui::kCenter, {0, 0}, cardSize}, palette::kCard, 28.0f);
    backdrop->gameObject()->SetActive(false);
    return {backdrop->gameObject(), card->transform()};
}

// `fromTop` is an offset from the card's top edge, so it is negative to move the title down.
engine::Text* Title(Transform* card, const std::string& text, float fromTop = -28.0f) {
    return ui::Label("Title", card, {ui::kTop, {0, fromTop}, {700, 56}}, text, 40.0f, UiTextAlign::MiddleCenter,
                     palette::kAccent, true);
}

// Makes a button and hooks `run` to its click. The button is returned so that a caller can add a
// shortcut key or keep its object, as the pause and results dialogs do.
engine::Button* Action(const char* name, Transform* parent, const Place& place, const char* caption, glm::vec4 color,
                       std::function<void()> run) {
    engine::Button* button = ui::MakeButton(name, parent, place, caption, color, 30.0f);
    button->onClick.AddListener(std::move(run));
    return button;
}

// The text starts empty and the controller gets a pointer to it, so the words can be set for each
// level. The click handler copies the pointer `s`, so the controller must outlive the dialog.
void BuildObjective(game::GamePlayScript& gp, Transform* canvas) {
    auto* s = &gp;
    Dialog d = MakeDialog("objective_UI", canvas, {860, 460});
    Title(d.card, "TODAY'S WORKOUT");
    gp.objective_Text = ui::Label("objective_Text", d.card, {ui::kCenter, {0, 20}, {780, 230}}, "", 32.0f,
                                  UiTextAlign::MiddleCenter, palette::kText);
    Action("OkObjectiveButton_OnClick", d.card, {ui::kBottom, {0, 34}, {300, 90}}, "LET'S GO!", palette::kGo,
           [s] { s->OkObjectiveButton_OnClick(); });
    gp.objective_UI = d.root;
}

// The buttons are stacked from the bottom edge at 36, 134 and 232. That is a step of 98 for a
// height of 84, so 14 is left between them; a new button has to keep to the same step.
void BuildPause(game::GamePlayScript& gp, Transform* canvas) {
    auto* s = &gp;
    Dialog d = MakeDialog("pauseDialog_UI", canvas, {720, 560});
    Title(d.card, "PAUSED");
    gp.pause_Text = ui::Label("pause_Text", d.card, {ui::kTop, {0, -96}, {660, 150}}, "", 28.0f,
                              UiTextAlign::MiddleCenter, palette::kTextDim);
    // The escape key is tied to this button, so it resumes the game just as a click does.
    Action("ResumeButton_OnClick", d.card, {ui::kBottom, {0, 232}, {320, 84}}, "RESUME", palette::kGo,
           [s] { s->ResumeButton_OnClick(); })
        ->shortcutKey = "escape";
    Action("RestartButton_OnClick", d.card, {ui::kBottom, {0, 134}, {320, 84}}, "RESTART", palette::kCalm,
           [s] { s->RestartButton_OnClick(); });
    Action("MainMenuButton_OnClick", d.card, {ui::kBottom, {0, 36}, {320, 84}}, "MAIN MENU", palette::kButtonDark,
           [s] { s->MainMenuButton_OnClick(); });
    gp.pauseDialog_UI = d.root;
}

// The owner's face beside the words, as on a chat screen.
void Portrait(Transform* card) {
    // A corner radius of half the side makes a circle: 75 for 150 here, 58 for the face's 116. The
    // parts are children of this frame and are drawn in the order they are made, so the face must
    // come before the hair, eyes and smile.
    engine::Image* frame = ui::Decoration("Portrait", card, {ui::kLeft, {30, 12}, {150, 150}}, palette::kAccent, 75.0f);
    ui::Decoration("Face", frame->transform(), {ui::kCenter, {0, -6}, {116, 116}}, palette::kDarkSkin, 58.0f);
    ui::Decoration("Hair", frame->transform(), {ui::kTop, {0, -10}, {110, 40}}, palette::kHair, 20.0f);
    for (float x : {-22.0f, 22.0f})
        ui::Decoration("Eye", frame->transform(), {ui::kCenter, {x, 0}, {14, 14}}, palette::kPhone, 7.0f);
    ui::Decoration("Smile", frame->transform(), {ui::kCenter, {0, -30}, {40, 8}}, palette::kPhone, 4.0f);
    ui::Label("OwnerName", card, {ui::kBottomLeft, {10, 18}, {190, 36}}, std::string(kGymOwnerName), 24.0f,
              UiTextAlign::MiddleCenter, palette::kAccent, true);
}

// Does not use MakeDialog, because the card lies along the bottom edge and the backdrop is
// lighter, so the gym stays visible behind the owner's words.
void BuildStory(game::GamePlayScript& gp, Transform* canvas) {
    auto* s = &gp;
    engine::Image* backdrop = ui::Backdrop("story_Dailoug", canvas, glm::vec4(0, 0, 0, 0.3f));
    engine::Image* card = ui::Panel("Card", backdrop->transform(), {ui::kBottom, {0, 30}, {1160, 280}}, palette::kCard,
                                    28.0f);
    Portrait(card->transform());
    // Begins at 210, clear of the portrait, which ends at 30 + 150 = 180. The first page is put in
    // the label at once.
    gp.storyText = ui::Label("storyText", card->transform(), {ui::kTopLeft, {210, -28}, {900, 170}},
                             std::string(kStoryPages[0]), 31.0f, UiTextAlign::UpperLeft, palette::kText);
    // The other three pages wait on the controller for the NEXT button. This relies on kStoryPages
    // having at least four entries, in story order.
    gp.story_Img2Text = kStoryPages[1];
    gp.story_Img3Text = kStoryPages[2];
    gp.story_Img4Text = kStoryPages[3];
    Action("Story_Img_NextButton", card->transform(), {ui::kBottomRight, {-28, 24}, {220, 76}}, "NEXT \u25B6",
           palette::kGo, [s] { s->Story_Img_NextButton(); });
    gp.story_Dailoug = backdrop->gameObject();
    gp.story_Dailoug->SetActive(false);
}

// Children 0 to 3 are the fields the controller reads, child 4 the error it shows.
void BuildProfile(game::GamePlayScript& gp, Transform* canvas) {
    auto* s = &gp;
    // There is no card here: the fields go straight under the backdrop, because the controller
    // finds them by their child index in this panel.
    engine::Image* panel = ui::Backdrop("userInputPannel", canvas, glm::vec4(0.04f, 0.05f, 0.09f, 1.0f));
    Transform* p = panel->transform();
    const struct {
        const char* name;
        const char* label;
        const char* hint;
        int characterLimit;  // a first name's longest, a number with its decimals and a unit
    } fields[] = {{"NameInput", "Name", "Your first name", 40},
                  {"DetailInput1", "Age (years)", "e.g. 25", 12},
                  {"DetailInput2", "Height (cm)", "e.g. 175", 12},
                  {"DetailInput3", "Weight (kg)", "e.g. 70", 12}};
    // Tab goes down the form and round again; return in any field saves it. The name field takes
    // the focus as the panel opens.
    float y = 130.0f;
    // The loop links the fields as it makes them: name to age, age to height, height to weight.
    // The centres go down by 86 from 130 to 44, -42 and -128, which leaves 20 between fields 66
    // high.
    engine::InputField* previous = nullptr;
    engine::InputField* first = nullptr;
    for (const auto& f : fields) {
        // The fields must be the panel's first children, in table order. Anything created under
        // the panel before them would shift the indices the controller relies on.
        engine::InputField* field = ui::Field(f.name, p, {ui::kCenter, {110, y}, {520, 66}}, f.hint,
                                              engine::InputField::ContentType::Standard, f.characterLimit);
        // The submitted text is ignored, since the handler is the SAVE button's own and deals with
        // the whole form.
        field->onSubmit.AddListener([s](const std::string&) { s->UserInputPannelOkButton(); });
        // On the first pass there is no previous field to link, so this one is remembered as the
        // start of the ring.
        if (previous) previous->nextField = field;
        else first = field;
        previous = field;
        // A child of its field, not of the panel, so it does not disturb the panel's child order.
        // It ends 20 to the left of the field, at -300 + 280.
        ui::Label("FieldLabel", field->transform(), {ui::kLeft, {-300, 0}, {280, 66}}, f.label, 30.0f,
                  UiTextAlign::MiddleRight, palette::kText, true);
        y -= 86.0f;
    }
    // Closes the ring from weight back to name. Both pointers are set by now because the table is
    // not empty.
    previous->nextField = first;
    first->focusWhenShown = true;
    // Has to be made right after the four fields to be child 4. It starts hidden, until a profile
    // is refused.
    engine::Text* error = ui::Label("ErrorMessage", p, {ui::kCenter, {0, -220}, {1000, 60}},
                                    "Please write your name in letters only (no spaces or numbers), and your age, "
                                    "height and weight as numbers.",
                                    24.0f, UiTextAlign::MiddleCenter, palette::kStop, true);
    error->gameObject()->SetActive(false);
    // Stands at the top of the screen but is made after the fields and the error: its place comes
    // from its coordinates, and making it earlier would push the fields off indices 0 to 3.
    ui::Label("Title", p, {ui::kCenter, {0, 272}, {900, 60}}, "YOUR PROFILE", 44.0f, UiTextAlign::MiddleCenter,
              palette::kAccent, true);
    ui::Label("Subtitle", p, {ui::kCenter, {0, 218}, {900, 40}},
              std::string("Tell ") + std::string(kGymOwnerName) + " a little about yourself", 28.0f,
              UiTextAlign::MiddleCenter, palette::kTextDim);
    Action("UserInputPannelOkButton", p, {ui::kCenter, {150, -300}, kButton}, "SAVE", palette::kGo,
           [s] { s->UserInputPannelOkButton(); });
    Action("UserInputPannelSkipButton", p, {ui::kCenter, {-150, -300}, kButton}, "SKIP", palette::kButtonDark,
           [s] { s->UserInputPannelSkipButton(); });
    gp.userInputPannel = panel->gameObject();
    gp.userInputPannel->SetActive(false);
}

// Lays out the level's result and hands each changing text to the script that fills it: the title
// and the two amounts go to the game-over script, the repetitions line to the HUD states. Captions
// and dollar signs are fixed, so no pointer to them is kept.
void BuildResults(game::GameOverScript& go, game::GamePlayHud& states, Transform* canvas) {
    auto* s = &go;
    Dialog d = MakeDialog("gameOver_Dialog", canvas, {780, 540});
    go.gameOverTitle_text = ui::Label("gameOverTitle_text", d.card, {ui::kTop, {0, -30}, {720, 64}}, "", 48.0f,
                                      UiTextAlign::MiddleCenter, palette::kAccent, true);
    ui::Label("RewardLabel", d.card, {ui::kTop, {-150, -140}, {300, 50}}, "Reward", 32.0f, UiTextAlign::MiddleLeft,
              palette::kTextDim);
    go.missionReward_Text = ui::Label("missionReward_Text", d.card, {ui::kTop, {150, -140}, {300, 50}}, "0", 36.0f,
                                      UiTextAlign::MiddleRight, palette::kText, true);
    ui::Label("CashLabel", d.card, {ui::kTop, {-150, -210}, {300, 50}}, "Total cash", 32.0f, UiTextAlign::MiddleLeft,
              palette::kTextDim);
    go.TotalMissionReward_Text = ui::Label("TotalMissionReward_Text", d.card, {ui::kTop, {150, -210}, {300, 50}}, "0",
                                           36.0f, UiTextAlign::MiddleRight, palette::kEquipmentYellow, true);
    // The amounts are plain numbers; cash reads "N$" everywhere, so the sign follows each.
    ui::Label("RewardDollar", d.card, {ui::kTop, {322, -140}, {40, 50}}, "$", 36.0f, UiTextAlign::MiddleLeft,
              palette::kText, true);
    // Each amount is right-aligned in a box centred at 150 and 300 wide, so its digits end at 300.
    // The sign's box, centred at 322 and 40 wide, starts at 302, which keeps the sign just after
    // the number however long it is.
    ui::Label("CashDollar", d.card, {ui::kTop, {322, -210}, {40, 50}}, "$", 36.0f, UiTextAlign::MiddleLeft,
              palette::kEquipmentYellow, true);
    // Kept by the HUD states, not by the game-over script, although it is shown on this card.
    states.resultRepetitions = ui::Label("RepsResultText", d.card, {ui::kTop, {0, -290}, {700, 50}}, "", 32.0f,
                                         UiTextAlign::MiddleCenter, palette::kText, true);
    // With centres 245 apart and a width of 220, the three buttons have gaps of 25.
    const glm::vec2 size{220.0f, 88.0f};
    Action("MainMenuButton_OnClick", d.card, {ui::kBottom, {-245, 40}, size}, "MENU", palette::kButtonDark,
           [s] { s->MainMenuButton_OnClick(); });
    // The script gets the objects of RESTART and NEXT, so that it can show or hide them to suit
    // the result; MENU is not handed over.
    go.restart_Button = Action("RestartButton_OnClick", d.card, {ui::kBottom, {0, 40}, size}, "RESTART",
                               palette::kCalm, [s] { s->RestartButton_OnClick(); })
                            ->gameObject();
    go.next_Button = Action("NextButton_OnClick", d.card, {ui::kBottom, {245, 40}, size}, "NEXT \u25B6", palette::kGo,
                            [s] { s->NextButton_OnClick(); })
                         ->gameObject();
    go.gameOver_Dialog = d.root;
}

// Its backdrop is lighter than the default because the results' own backdrop already dims the
// scene beneath it.
void BuildRateUs(game::GameOverScript& go, Transform* canvas) {
    auto* s = &go;
    // Over the results, and big enough to cover their card.
    Dialog d = MakeDialog("rateUs_Dialog", canvas, {820, 560}, glm::vec4(0, 0, 0, 0.35f));
    Title(d.card, "ENJOYING YOUR WORKOUTS?");
    ui::Label("Ask", d.card, {ui::kCenter, {0, 30}, {700, 160}}, "Rate Trevanto and help other trainees find their gym!",
              30.0f, UiTextAlign::MiddleCenter, palette::kText);
    // Centres at -140 and 140 leave 40 between two buttons 240 wide; the revive offer uses the
    // same places.
    Action("RateUs_No", d.card, {ui::kBottom, {-140, 34}, kButton}, "LATER", palette::kButtonDark,
           [s] { s->RateUs_No(); });
    Action("RateUs_Yes", d.card, {ui::kBottom, {140, 34}, kButton}, "RATE NOW", palette::kGo, [s] { s->RateUs_Yes(); });
    go.rateUs_Dialog = d.root;
}

// The extra minute is only wording here. The time granted is not set in this function, so a change
// to one has to be matched in the other.
void BuildRevive(game::GameOverScript& go, Transform* canvas) {
    auto* s = &go;
    Dialog d = MakeDialog("revive_Dialog", canvas, {700, 380});
    Title(d.card, "OUT OF TIME!");
    ui::Label("Offer", d.card, {ui::kCenter, {0, 20}, {620, 110}}, "Watch a short video for one more minute?", 30.0f,
              UiTextAlign::MiddleCenter, palette::kText);
    Action("Revive_No", d.card, {ui::kBottom, {-140, 34}, kButton}, "NO THANKS", palette::kButtonDark,
           [s] { s->Revive_No(); });
    Action("Revive_Yes", d.card, {ui::kBottom, {140, 34}, kButton}, "WATCH", palette::kGo, [s] { s->Revive_Yes(); });
    go.revive_Dialog = d.root;
}

// Two rings filling and emptying in turn over an opaque screen, while the next scene loads.
GameObject* BuildLoading(Transform* canvas) {
    engine::Image* screen = ui::Backdrop("loadingImages", canvas, kLoadingBackground);
    Transform* t = screen->transform();
    // Makes a full disc, its radius half its size, that is revealed as a sweep round the centre
    // and starts empty. The ring shape comes from the smaller disc laid over it.
    auto ring = [t](const char* name, float size, glm::vec4 color) {
        engine::Image* r = ui::Decoration(name, t, {ui::kCenter, {0, 40}, {size, size}}, color, size * 0.5f);
        r->type = engine::Image::Type::Filled;
        r->fillMethod = engine::Image::FillMethod::Radial360;
        r->SetFillAmount(0.0f);
        return r;
    };
    engine::Image* outer = ring("OuterCircle", 170.0f, palette::kAccent);
    // Drawing order matters: each hole covers the disc before it. The 140 hole leaves the 170 disc
    // a band 15 wide, the 116 disc then fits inside with 12 to spare, and its 88 hole leaves a
    // band of 14.
    ui::Decoration("OuterHole", t, {ui::kCenter, {0, 40}, {140, 140}}, kLoadingBackground, 70.0f);
    engine::Image* inner = ring("InnerCircle", 116.0f, palette::kCalm);
    ui::Decoration("InnerHole", t, {ui::kCenter, {0, 40}, {88, 88}}, kLoadingBackground, 44.0f);
    ui::Label("LoadingText", t, {ui::kCenter, {0, -100}, {600, 60}}, "LOADING...", 36.0f, UiTextAlign::MiddleCenter,
              palette::kText, true);
    // The script sits on the screen it animates, so it goes on and off with it.
    auto* spinner = screen->gameObject()->AddComponent<game::LoadingScript>();
    spinner->loadingBg = screen->gameObject();
    spinner->loading_OutterCircle_Image = outer;
    spinner->loading_InnerCircle_Image = inner;
    // Set while the scene is built, so the script is already in its loading state when the screen
    // is first shown.
    spinner->isLoadingStart = true;
    screen->gameObject()->SetActive(false);
    return screen->gameObject();
}

}  // namespace

// Needs parts.gamePlay with its gameOverScript, and parts.hudStates, to exist, as they are used
// without a check. gamePlayUi and countDown are copied below, so they must be set before this runs
// or the game-over script keeps the old values.
void BuildPanels(GamePlayParts& parts) {
    game::GamePlayScript& gp = *parts.gamePlay;
    game::GameOverScript& go = *gp.gameOverScript;
    engine::Canvas* dialogs = ui::MakeCanvas("Dialogs", 10);
    // Kept for BuildMedia, which puts the selfie preview and the album on this same canvas.
    parts.dialogs = dialogs;
    Transform* canvas = dialogs->transform();

    // The order of these calls is the drawing order on the canvas: the rate-us offer has to follow
    // the results it covers, and the loading screen comes last so that it hides the other dialogs
    // here.
    BuildObjective(gp, canvas);
    BuildPause(gp, canvas);
    BuildStory(gp, canvas);
    BuildProfile(gp, canvas);
    BuildResults(go, *parts.hudStates, canvas);
    BuildRateUs(go, canvas);
    BuildRevive(go, canvas);
    // One loading screen serves both scripts, since either can start a change of scene.
    GameObject* loading = BuildLoading(canvas);
    gp.loadingImages = loading;
    go.loading_Image = loading;
    go.gamePlay_UI = parts.gamePlayUi;
    go.gamePlayScript = &gp;
    go.timer = gp.countDown;
    // Runs after the builders because it reads the pointers they store. A new dialog must be added
    // to this list too, or the HUD would stay visible around it.
    for (GameObject* dialog : {gp.objective_UI, gp.pauseDialog_UI, gp.story_Dailoug, gp.userInputPannel,
                               go.gameOver_Dialog, go.rateUs_Dialog, go.revive_Dialog, loading})
        parts.hudStates->AddDialog(dialog);
    // A revive would be offered on a failure through FailChecker, with a rewarded video to watch.
    go.IsLoaded = true;
}

}  // namespace scenes
