// The HUD (canvas_UI), in the groups that GamePlayHud shows one state at a time:
// - always (but under a dialog): the pause button at the top left, the workout banners;
// - walking: the joystick at the bottom left, the selfie and music buttons at the top right, the
//   guidance arrow and destination marker (the guidance shows while driving too);
// - workout: the clock's face at the top, the repetitions "n / target" at the top right, the two
//   big tap buttons on either side;
// - jogging and swimming: the exercise bar in the clock's place with its instruction.
// Outside the groups, shown and hidden only by the gameplay components: the sprint button beside
// the joystick (level 2), and what the town adds (the get-in prompt, the touch driving controls).
#include "scenes/gameplay/GamePlayParts.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamepadTaps.h"
#include "game/gameplay/GamePlayHud.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/character/Joystick.h"
#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"
#include "engine/render/Camera.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiLine.h"

#include <vector>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec2;
using glm::vec3;
using ui::Place;

namespace {

constexpr float kMargin = 24.0f;
constexpr float kTapButtonSize = 176.0f;
constexpr float kTapButtonHeight = 300.0f;  // above the bottom edge, clear of the joystick
constexpr float kRoundButton = 104.0f;
// The tap buttons let a little of the gym show through.
constexpr glm::vec4 kLeftTap{0.20f, 0.48f, 0.92f, 0.9f};
constexpr glm::vec4 kRightTap{1.0f, 0.55f, 0.10f, 0.9f};

// A clip that scales its object: a pop in, a pause, then gone (a banner that clears itself).
engine::AnimationClip PopThenVanish(float showSeconds) {
    engine::AnimationClip clip;
    clip.name = "PopThenVanish";
    clip.length = showSeconds + 0.4f;
    clip.scale = engine::KeyframeTrack({{0.0f, vec3(0.6f)},
                                        {0.2f, vec3(1.06f)},
                                        {0.35f, vec3(1.0f)},
                                        {showSeconds, vec3(1.0f)},
                                        {showSeconds + 0.4f, vec3(0.0f)}});
    return clip;
}

engine::AnimationClip Pulse() {
    engine::AnimationClip clip;
    clip.name = "Pulse";
    clip.length = 1.0f;
    clip.wrapMode = engine::WrapMode::Loop;
    clip.scale = engine::KeyframeTrack({{0.0f, vec3(0.92f)}, {0.3f, vec3(1.18f, 1.3f, 1.0f)}, {1.0f, vec3(0.92f)}});
    return clip;
}

engine::Button* RoundButton(const char* name, Transform* parent, const Place& place, const char* caption,
                            glm::vec4 color, float fontSize) {
    engine::Button* button = ui::MakeButton(name, parent, place, caption, color, fontSize);
    button->GetComponent<engine::Image>()->cornerRadius = place.size.x * 0.5f;
    return button;
}

// The clock: a dark face with the time, and behind it an orange halo the warning pulses.
game::Countdown* BuildClock(Transform* hud) {
    engine::RectTransform* clock = ui::Rect("countDown", hud, {ui::kTop, {0, -18}, {220, 84}});
    engine::Image* halo = ui::Decoration("TimerPulse", clock->transform(), {ui::kCenter, {0, 0}, {220, 84}},
                                         palette::kAccent, 24.0f);
    auto* pulse = halo->gameObject()->AddComponent<engine::Animation>();
    pulse->AddClip(Pulse());
    pulse->SetEnabled(false);
    halo->transform()->localScale = vec3(0.92f);
    ui::Decoration("ClockFace", clock->transform(), {ui::kCenter, {0, 0}, {220, 84}}, palette::kPanel, 22.0f);
    auto* countdown = clock->gameObject()->AddComponent<game::Countdown>();
    countdown->text = ui::Label("text", clock->transform(), {ui::kCenter, {0, 0}, {220, 84}}, "0:00", 48.0f,
                                engine::UiTextAlign::MiddleCenter, palette::kText, true);
    return countdown;
}

// The count as the controller writes it, and beside it our "/ target".
void BuildRepetitions(GamePlayParts& parts, Transform* hud, const Place& place) {
    engine::Image* panel = ui::Decoration("RepsPanel", hud, place, palette::kPanel, 20.0f);
    ui::Label("RepsTitle", panel->transform(), {ui::kTop, {0, -8}, {220, 28}}, "REPS", 22.0f,
              engine::UiTextAlign::MiddleCenter, palette::kTextDim, true);
    parts.gamePlay->CounterIncrementText =
        ui::Label("CounterIncrementText", panel->transform(), {ui::kBottomLeft, {8, 8}, {112, 64}}, "0", 54.0f,
                  engine::UiTextAlign::MiddleRight, palette::kText, true);
    parts.hudStates->repetitionTarget =
        ui::Label("RepsTarget", panel->transform(), {ui::kBottomRight, {-8, 8}, {100, 64}}, "", 34.0f,
                  engine::UiTextAlign::MiddleLeft, palette::kTextDim, true);
}

engine::RectTransform* BuildPauseButton(game::GamePlayScript& gp, Transform* hud) {
    auto* s = &gp;
    engine::Button* pause = ui::MakeButton("PauseButton_OnClick", hud, {ui::kTopLeft, {kMargin, -kMargin}, {96, 96}},
                                           "II", palette::kButtonDark, 40.0f);
    pause->onClick.AddListener([s] { s->PauseButton_OnClick(); });
    pause->shortcutKey = "escape";  // the phone's back key
    return pause->GetComponent<engine::RectTransform>();
}

// The music button (on and off in one place), then the selfie button, next along the top row.
void BuildTopButtons(game::GamePlayScript& gp, Transform* hud, ui::Line& topRow) {
    auto* s = &gp;

    const Place music = topRow.Next({kRoundButton, kRoundButton});
    engine::Button* musicOn = RoundButton("MusicButtonOnClick", hud, music, "\u266B", palette::kGo, 48.0f);
    musicOn->onClick.AddListener([s] { s->MusicButtonOnClick(); });
    gp.musicButton = musicOn->gameObject();
    engine::Button* musicOff = RoundButton("MusicButtonOffClick", hud, music, "\u266B OFF", palette::kStop, 24.0f);
    musicOff->onClick.AddListener([s] { s->MusicButtonOffClick(); });
    gp.musicOffButton = musicOff->gameObject();

    engine::Button* selfie = RoundButton("SelfieButtonOnClick", hud, topRow.Next({kRoundButton, kRoundButton}),
                                         "SELFIE", palette::kCalm, 20.0f);
    selfie->onClick.AddListener([s] { s->SelfieButtonOnClick(); });
    gp.selfieButton = selfie->gameObject();

    // OK on the objective brings the selfie and music buttons in.
    for (GameObject* later : {gp.selfieButton, gp.musicButton, gp.musicOffButton}) later->SetActive(false);
}

// The bar of the jogging and swimming levels, under the top row of buttons: its first child's fill
// shows the progress. Under it, always up in these levels, the line that says what to do and what
// fills the bar.
void BuildExerciseBar(GamePlayParts& parts, Transform* hud) {
    game::GamePlayScript& gp = *parts.gamePlay;
    engine::Image* bar = ui::Decoration("exericesFilBar", hud, {ui::kTop, {0, -140}, {520, 44}}, palette::kPanel, 22.0f);
    engine::Image* fill = ui::Decoration("Fill", bar->transform(), {ui::kLeft, {6, 0}, {508, 32}}, palette::kGo, 16.0f);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    ui::Label("BarTitle", bar->transform(), {ui::kCenter, {0, 0}, {500, 44}}, "WORKOUT", 24.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    gp.exericesFilBar = bar->gameObject();
    gp.exericesFilBar->SetActive(false);

    engine::Image* line = ui::Decoration("BarInstructionPanel", hud, {ui::kTop, {0, -192}, {900, 50}}, palette::kPanel,
                                         16.0f);
    parts.hudStates->barInstruction =
        ui::Label("BarInstruction", line->transform(), {ui::kCenter, {0, 0}, {880, 46}}, "", 26.0f,
                  engine::UiTextAlign::MiddleCenter, palette::kText, true);
}

void BuildTapButtons(game::GamePlayScript& gp, Transform* controls) {
    auto* s = &gp;
    const vec2 size{kTapButtonSize, kTapButtonSize};
    engine::Button* left = RoundButton("counterIncrementLeft(1)", controls,
                                       {ui::kBottomLeft, {kMargin + 16, kTapButtonHeight}, size}, "\u25C0 TAP",
                                       kLeftTap, 36.0f);
    left->onClick.AddListener([s] { s->counterIncrementLeft(1); });
    engine::Button* right = RoundButton("counterIncrementRight(1)", controls,
                                        {ui::kBottomRight, {-kMargin - 16, kTapButtonHeight}, size}, "TAP \u25B6",
                                        kRightTap, 36.0f);
    right->onClick.AddListener([s] { s->counterIncrementRight(1); });
    gp.IncrementTextButtonLeft = left;
    gp.IncrementTextButtonRight = right;
    auto* pad = controls->gameObject()->AddComponent<game::GamepadTaps>();
    pad->left = left;
    pad->right = right;
}

// Held while moving in the jogging level: fills the bar and breaks into a run. Beside the
// joystick, under the left thumb, clear of the music panel that opens in the bottom right.
void BuildSprintButton(GamePlayParts& parts, Transform* controls) {
    game::GamePlayScript* s = parts.gamePlay;
    pkg::ThirdPersonController* legs = parts.traineeController;
    engine::Button* sprint = RoundButton("SprintButtonDown", controls,
                                         {ui::kBottomLeft, {320, 40}, {190, 190}}, "SPRINT", palette::kStop,
                                         34.0f);
    sprint->onPointerDown.AddListener([s, legs] {
        s->SprintButtonDown();
        legs->sprinting = true;
    });
    sprint->onPointerUp.AddListener([s, legs] {
        s->SprintButtonUp();
        legs->sprinting = false;
    });
    s->sprintButton = sprint->gameObject();
    s->sprintButton->SetActive(false);
}

engine::RectTransform* BuildJoystick(GamePlayParts& parts, Transform* hud) {
    GameObject* playerUi = ui::Fill("Player_UI", hud)->gameObject();
    engine::Image* area = ui::Panel("Joystick", playerUi->transform(), {ui::kBottomLeft, {48, 40}, {240, 240}},
                                    glm::vec4(1, 1, 1, 0.18f), 120.0f);
    auto* stick = area->gameObject()->AddComponent<pkg::Joystick>();
    stick->handle = ui::Decoration("Handle", area->transform(), {ui::kCenter, {0, 0}, {104, 104}},
                                   glm::vec4(1, 1, 1, 0.75f), 52.0f)
                        ->rectTransform();
    stick->handleRange = 0.6f;
    parts.traineeInput->joystick = stick;
    parts.gamePlay->joyStick = stick;
    parts.gamePlay->Player_UI = playerUi;
    parts.playerUi = playerUi;
    return area->rectTransform();
}

// Dots that keep their shape whatever way the arrow turns: a shaft and a head pointing up.
void BuildArrowDots(Transform* arrow) {
    const vec2 dots[] = {{0, -30}, {0, -18}, {0, -6}, {0, 6},  {0, 18},  {0, 30},   {-9, 23},
                         {9, 23},  {-18, 14}, {18, 14}, {-27, 5}, {27, 5}};
    for (vec2 at : dots) ui::Decoration("Dot", arrow, {ui::kCenter, at, {13, 13}}, palette::kMarker, 6.5f);
}

// The guidance displays sit inside two layers the controller shows and hides (arrowImage,
// DestinationImage): the indicator switches its own displays within them, so whatever it does, the
// controller's hiding holds (the jogging and swimming levels, a trainee at work).
void BuildGuidance(GamePlayParts& parts, Transform* hud) {
    game::GamePlayScript& gp = *parts.gamePlay;
    GameObject* arrowLayer = ui::Fill("arrowImage", hud)->gameObject();
    engine::Image* arrowDisplay = ui::Decoration("ArrowDisplay", arrowLayer->transform(),
                                                 {ui::kTop, {0, -kMargin}, {112, 112}}, palette::kPanel, 56.0f);
    GameObject* arrow = ui::Rect("arrow2D_Object", arrowDisplay->transform(), {ui::kCenter, {0, 6}, {80, 80}})->gameObject();
    BuildArrowDots(arrow->transform());
    engine::Text* arrowDistance = ui::Label("distanceWithArrow_Text", arrowDisplay->transform(),
                                            {ui::kBottom, {0, -34}, {160, 32}}, "", 26.0f,
                                            engine::UiTextAlign::MiddleCenter, palette::kText, true);

    GameObject* markerLayer = ui::Fill("DestinationImage", hud)->gameObject();
    engine::Image* marker = ui::Decoration("destinatonImage", markerLayer->transform(), {ui::kCenter, {0, 0}, {60, 60}},
                                           palette::kMarker, 30.0f);
    ui::Decoration("MarkerPin", marker->transform(), {ui::kBottom, {0, -14}, {14, 18}}, palette::kMarker, 4.0f);
    engine::Text* markerDistance = ui::Label("distanceOnDestination_Text", marker->transform(),
                                             {ui::kCenter, {0, 0}, {60, 60}}, "", 22.0f,
                                             engine::UiTextAlign::MiddleCenter, palette::kFieldText, true);

    GameObject* cameraObject = parts.mainCamera->gameObject();
    auto* guide = cameraObject->AddComponent<game::IntelligentDistanceCalculator>();
    guide->playerCamera = cameraObject->transform();
    guide->arrow2D_Object = arrow;
    guide->arrowImage = arrowDisplay;
    guide->destinatonImage = marker;
    guide->distanceWithArrow_Text = arrowDistance;
    guide->distanceOnDestination_Text = markerDistance;
    guide->distanceFrom = parts.trainee->transform();
    gp.playerIntelligentDistanceCalculator = guide;
    parts.onFootGuide = guide;
    gp.arrowImage = arrowLayer;
    gp.DestinationImage = markerLayer;
    // Nothing to point at until the level hands out its destination.
    arrowDisplay->gameObject()->SetActive(false);
    marker->gameObject()->SetActive(false);
}

// Shown when a workout starts: how to play, then it clears itself. And the encouragement at 20
// repetitions, whose first child receives the message.
void BuildWorkoutBanners(game::GamePlayScript& gp, Transform* hud) {
    engine::Image* start = ui::Decoration("StartExerciseDailoug", hud, {ui::kTop, {0, -140}, {760, 96}},
                                          palette::kPanel, 24.0f);
    ui::Label("Hint", start->transform(), {ui::kCenter, {0, 0}, {720, 90}},
              "Tap \u25C0 and \u25B6 in turn to speed up your workout!", 30.0f, engine::UiTextAlign::MiddleCenter,
              palette::kText, true);
    start->gameObject()->AddComponent<engine::Animation>()->AddClip(PopThenVanish(4.0f));
    gp.StartExerciseDailoug = start->gameObject();
    gp.StartExerciseDailoug->SetActive(false);

    engine::Image* cheer = ui::Decoration("exerciseObjective", hud, {ui::kTop, {0, -140}, {860, 110}}, palette::kGo,
                                          24.0f);
    ui::Label("Message", cheer->transform(), {ui::kCenter, {0, 0}, {820, 100}}, "", 28.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    gp.exerciseObjective = cheer->gameObject();
    gp.exerciseObjective->SetActive(false);
}

// The moment the count reaches the level's target, at the bottom clear of the trainee's head and
// the banners: a pop, then it clears itself.
void BuildGoalBanner(game::GamePlayHud& states, Transform* hud) {
    engine::Image* goal = ui::Decoration("GoalReached", hud, {ui::kBottom, {0, kMargin}, {480, 96}}, palette::kGo, 24.0f);
    ui::Label("GoalText", goal->transform(), {ui::kCenter, {0, 0}, {460, 90}}, "Goal reached!", 44.0f,
              engine::UiTextAlign::MiddleCenter, palette::kText, true);
    goal->gameObject()->AddComponent<engine::Animation>()->AddClip(PopThenVanish(2.5f));
    states.goalReached = goal->gameObject();
    states.goalReached->SetActive(false);
}

// A group the HUD states show and hide as a whole.
GameObject* Group(const char* name, Transform* parent) { return ui::Fill(name, parent)->gameObject(); }

}  // namespace

void BuildHud(GamePlayParts& parts) {
    game::GamePlayScript& gp = *parts.gamePlay;
    // On the controller's object, which stays up while the HUD comes and goes.
    auto* states = gp.gameObject()->AddComponent<game::GamePlayHud>();
    states->gamePlayScript = &gp;
    parts.hudStates = states;
    engine::Canvas* hud = ui::MakeCanvas("canvas_UI", 0);
    parts.hud = hud;
    gp.canvas_UI = hud;

    states->guidanceGroup = Group("Guidance", hud->transform());
    BuildGuidance(parts, states->guidanceGroup->transform());

    GameObject* controls = Group("gamePlay_UI", hud->transform());
    parts.gamePlayUi = controls;
    Transform* c = controls->transform();
    gp.countDown = BuildClock(c);
    states->clockFace = gp.countDown->gameObject();
    states->playGroup = Group("PlayControls", c);
    Transform* play = states->playGroup->transform();
    BuildWorkoutBanners(gp, play);
    BuildGoalBanner(*states, play);
    // The top-right row: the repetitions (at the equipment), then music and selfie (on foot). Each
    // keeps its own place in the row whichever of them the moment shows.
    ui::Line topRow(ui::kTopRight, {-kMargin, -kMargin}, ui::Flow::Leftward, 16);
    Transform* workout = (states->workoutGroup = Group("WorkoutControls", c))->transform();
    BuildRepetitions(parts, workout, topRow.Next({232, 110}));
    BuildTapButtons(gp, workout);
    BuildExerciseBar(parts, (states->barGroup = Group("BarControls", c))->transform());
    BuildSprintButton(parts, c);
    Transform* walking = (states->walkingGroup = Group("WalkingControls", c))->transform();
    parts.walkingControls = walking;
    BuildTopButtons(gp, walking, topRow);
    engine::RectTransform* joystick = BuildJoystick(parts, walking);

    std::vector<engine::RectTransform*>& clear = parts.onFootGuide->keepClearOf;
    clear.push_back(BuildPauseButton(gp, play));
    clear.push_back(joystick);
    for (GameObject* control : {gp.selfieButton, gp.musicButton, gp.musicOffButton, gp.sprintButton})
        clear.push_back(control->GetComponent<engine::RectTransform>());
}

}  // namespace scenes
