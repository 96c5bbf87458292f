/*
 * Builds the trainee's phone and music: a selfie camera with its recorder, a preview of the latest
 * shot, an album, and a song player with its panel. The camera step stores the recorder on the
 * controller, and the preview and album steps take it from there, so it has to run first. Button
 * handlers capture plain pointers to the controller, gallery or player, so those objects must
 * outlive the buttons. The results are passed on through GamePlayParts: the controller gets the
 * objects it switches, the HUD states get the dialogs, and the on-foot guide gets rectangles to
 * keep clear of.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GamePlayHud.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "game/media/MusicPlayer.h"
#include "game/media/ScreenRecorder.h"
#include "game/media/SelfieGallery.h"
#include "scenes/gameplay/GamePlayParts.h"
#include "scenes/gameplay/MusicFolder.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/kit/UiKit.h"

#include <utility>

namespace scenes {

namespace {

using engine::GameObject;
using ui::Place;

// Held at arm's length in front of the trainee's face, a little to the right, looking back at it:
// the trainee's own phone.
void BuildSelfieCamera(GamePlayParts& parts) {
    // A child of the trainee, so the position is in the trainee's own space and the camera follows
    // every step and turn.
    GameObject* go = kit::Node("selfieCamera", parts.trainee->transform(), {0.12f, 1.8f, 0.85f});
    // The half turn about y is what points the camera back at the trainee; without it the picture
    // would show the gym ahead.
    go->transform()->SetLocalEulerAngles({10.0f, 180.0f, 0.0f});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 55.0f;
    // The face is less than a metre away, so the near plane has to be very close or it could cut
    // into what the phone sees.
    camera->nearClipPlane = 0.05f;
    // While the shutter is open the screen shows what the phone sees.
    camera->depth = 1.0f;

    auto* recorder = go->AddComponent<game::ScreenRecorder>();
    recorder->format = game::ScreenRecorder::Format::JPG;
    // Starts off, because an active camera at this depth would put the phone's view on the screen
    // from the start.
    go->SetActive(false);

    // The preview and the gallery read screenRecorder from the controller, so both pointers must
    // be set before those are built.
    parts.gamePlay->selfieCamera = go;
    parts.gamePlay->screenRecorder = recorder;
}

// The picture just taken, with keep and delete.
void BuildSelfiePreview(GamePlayParts& parts) {
    // The button handlers copy this pointer rather than refer to `parts`, so they do not depend on
    // how long `parts` lives.
    game::GamePlayScript* gamePlay = parts.gamePlay;
    engine::Image* panel = ui::Panel("selfieImage", parts.dialogs->transform(), {ui::kCenter, {0, 0}, {720, 540}},
                                     palette::kCard);
    engine::Transform* t = panel->transform();
    ui::Label("Title", t, {ui::kTop, {0, -18}, {680, 50}}, "Nice shot!", 36.0f, engine::UiTextAlign::MiddleCenter,
              palette::kText, true);
    engine::Image* picture = ui::Decoration("screenshotImage", t, {ui::kCenter, {0, 20}, {640, 360}}, glm::vec4(1.0f));
    gamePlay->screenRecorder->screenshotImage = picture;
    // Same place and size as the picture, so the message appears where the shot would have been.
    // It starts hidden and the recorder holds the pointer to it.
    engine::Text* notSaved = ui::Label("NotSavedMessage", t, {ui::kCenter, {0, 20}, {640, 360}},
                                       "Could not save the picture", 36.0f, engine::UiTextAlign::MiddleCenter,
                                       palette::kText, true);
    notSaved->gameObject()->SetActive(false);
    gamePlay->screenRecorder->notSavedMessage = notSaved->gameObject();

    engine::Button* save = ui::MakeButton("SaveSelfieButton", t, {ui::kBottom, {-150, 24}, {240, 76}}, "Keep",
                                          palette::kGo);
    save->onClick.AddListener([gamePlay] { gamePlay->SaveSelfieButton(); });
    engine::Button* remove = ui::MakeButton("DeleteSelfieButton", t, {ui::kBottom, {150, 24}, {240, 76}}, "Delete",
                                            palette::kStop);
    remove->onClick.AddListener([gamePlay] { gamePlay->DeleteSelfieButton(); });

    panel->gameObject()->SetActive(false);
    gamePlay->selfieImage = panel->gameObject();
    // Registered like the dialogs in Panels.cpp, so that the HUD gives way while the preview is
    // up.
    parts.hudStates->AddDialog(panel->gameObject());
}

// The phone's album: the selfies kept so far, newest first, one at a time. Its button sits beside
// the selfie button, and comes and goes with it.
void BuildSelfieGallery(GamePlayParts& parts) {
    engine::Image* panel = ui::Panel("selfieGallery", parts.dialogs->transform(), {ui::kCenter, {0, 0}, {900, 600}},
                                     palette::kCard);
    engine::Transform* t = panel->transform();
    // The gallery component sits on the panel itself, and shares the recorder that takes the
    // pictures.
    auto* gallery = panel->gameObject()->AddComponent<game::SelfieGallery>();
    gallery->recorder = parts.gamePlay->screenRecorder;
    ui::Label("Title", t, {ui::kTop, {0, -18}, {600, 50}}, "My selfies", 36.0f, engine::UiTextAlign::MiddleCenter,
              palette::kText, true);
    gallery->positionText = ui::Label("GalleryPosition", t, {ui::kTopRight, {-30, -24}, {140, 40}}, "", 26.0f,
                                      engine::UiTextAlign::MiddleRight, palette::kTextDim, true);
    gallery->picture =
        ui::Decoration("GalleryPicture", t, {ui::kCenter, {0, 20}, {640, 360}}, glm::vec4(1.0f));
    // Shares the picture's rectangle: the message stands in for the picture when the album is
    // empty.
    gallery->emptyMessage = ui::Label("NoSelfiesMessage", t, {ui::kCenter, {0, 20}, {640, 360}},
                                      "No selfies yet: take one with SELFIE", 32.0f,
                                      engine::UiTextAlign::MiddleCenter, palette::kTextDim, true)
                                ->gameObject();

    engine::Button* previous =
        ui::MakeButton("GalleryPrevious", t, {ui::kLeft, {20, 20}, {100, 140}}, "<", palette::kButtonDark, 40.0f);
    previous->onClick.AddListener([gallery] { gallery->Previous(); });
    engine::Button* remove =
        ui::MakeButton("GalleryDelete", t, {ui::kBottomLeft, {30, 24}, {200, 76}}, "Delete", palette::kStop);
    remove->onClick.AddListener([gallery] { gallery->DeleteShown(); });
    engine::Button* close =
        ui::MakeButton("GalleryClose", t, {ui::kBottom, {0, 24}, {200, 76}}, "Close", palette::kGo);
    close->onClick.AddListener([gallery] { gallery->Close(); });
    engine::Button* next =
        ui::MakeButton("GalleryNext", t, {ui::kRight, {-20, 20}, {100, 140}}, ">", palette::kButtonDark, 40.0f);
    next->onClick.AddListener([gallery] { gallery->Next(); });
    // Close is left out of this group, so whatever the gallery does to the controls that need a
    // picture, the way out is not affected.
    gallery->pictureControls = {previous->gameObject(), remove->gameObject(), next->gameObject()};
    panel->gameObject()->SetActive(false);
    parts.hudStates->AddDialog(panel->gameObject());

    constexpr float kButtonSize = 104.0f;
    constexpr float kGap = 16.0f;
    // Being a child of the selfie button is what makes it come and go with it. The offset is -104
    // - 16 = -120, so a button 104 wide ends 16 short of the selfie button's left edge.
    engine::Button* open = ui::MakeButton("GalleryButton", parts.gamePlay->selfieButton->transform(),
                                          {ui::kLeft, {-kButtonSize - kGap, 0}, {kButtonSize, kButtonSize}},
                                          "PHOTOS", palette::kButtonDark, 20.0f);
    // A radius of half the side, 52 of 104, turns the square into a circle.
    open->GetComponent<engine::Image>()->cornerRadius = kButtonSize * 0.5f;
    open->onClick.AddListener([gallery] { gallery->Open(); });
    parts.onFootGuide->keepClearOf.push_back(open->GetComponent<engine::RectTransform>());
}

// One size for the four playback buttons. Their centres are 156 apart and they are 136 wide, which
// leaves a gap of 20 between neighbours.
engine::Button* MusicButton(std::string name, engine::Transform* parent, glm::vec2 position, std::string caption,
                            glm::vec4 color) {
    return ui::MakeButton(std::move(name), parent, {ui::kBottom, position, {136, 64}}, std::move(caption), color, 26.0f);
}

// The songs' own object: the source that the music button switches on with the panel, and the
// player that fills and plays it. It stays active, so a scan goes on while the panel is closed.
game::MusicPlayer* BuildMusicPlayer(GamePlayParts& parts) {
    // Created without a parent, apart from the panel, so hiding the panel does not switch the
    // player off.
    GameObject* go = GameObject::Create("musicPlayerScript");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetEnabled(false);
    auto* player = go->AddComponent<game::MusicPlayer>();
    player->songAudioSource = source;
    // The path is read once, here. A later SetMusicFolder call does not reach this player, so the
    // folder must be set before the scene is built.
    player->musicFolder = MusicFolder().string();
    parts.gamePlay->musicPlayerScript = player;
    return player;
}

// In the bottom-right corner, clear of the joystick: one of the walking controls.
void BuildMusicPanel(GamePlayParts& parts, game::MusicPlayer* player) {
    // Parented to the walking controls, so the panel is also hidden whenever they are, whatever
    // its own state.
    engine::Image* panel = ui::Panel("musicPlayer", parts.walkingControls, {ui::kBottomRight, {-24, 24}, {620, 250}},
                                     palette::kPanel);
    engine::Transform* t = panel->transform();
    ui::Label("Title", t, {ui::kTopLeft, {24, -14}, {300, 56}}, "My music", 30.0f, engine::UiTextAlign::MiddleLeft,
              palette::kAccent, true);
    ui::MakeButton("AllSong", t, {ui::kTopRight, {-18, -14}, {260, 56}}, "Find my songs", palette::kAccent, 24.0f)
        ->onClick.AddListener([player] { player->AllSong(); });
    player->text = ui::Label("text", t, {ui::kTop, {0, -76}, {580, 44}}, "", 28.0f, engine::UiTextAlign::MiddleCenter,
                             palette::kText);
    player->scanStatusText = ui::Label("scanStatusText", t, {ui::kTop, {0, -120}, {580, 30}}, "", 22.0f,
                                       engine::UiTextAlign::MiddleCenter, palette::kTextDim);
    player->scanStatusText->gameObject()->SetActive(false);

    MusicButton("PreviousSong", t, {-156, 18}, "Prev", palette::kButtonDark)
        ->onClick.AddListener([player] { player->PreviousSong(); });
    engine::Button* play = MusicButton("PlaySong", t, {0, 18}, "Play", palette::kGo);
    play->onClick.AddListener([player] { player->PlaySong(); });
    // Play and Pause share one spot. Pause starts hidden, so Play shows first, and the player gets
    // both objects below in order to swap them.
    engine::Button* pause = MusicButton("PauseSong", t, {0, 18}, "Pause", palette::kCalm);
    pause->onClick.AddListener([player] { player->PauseSong(); });
    pause->gameObject()->SetActive(false);
    MusicButton("NextSong", t, {156, 18}, "Next", palette::kButtonDark)
        ->onClick.AddListener([player] { player->NextSong(); });
    player->PlayButton = play->gameObject();
    player->pauseButton = pause->gameObject();

    panel->gameObject()->SetActive(false);
    parts.gamePlay->musicPlayer = panel->gameObject();
    parts.onFootGuide->keepClearOf.push_back(panel->rectTransform());
}

}  // namespace

// Needs the trainee, the walking controls, the HUD states, the on-foot guide and the controller's
// selfieButton to be in place already, as well as parts.dialogs, which BuildPanels sets. The music
// player is an argument of BuildMusicPanel, so it is complete before the panel wires its buttons
// to it.
void BuildMedia(GamePlayParts& parts) {
    BuildSelfieCamera(parts);
    BuildSelfiePreview(parts);
    BuildSelfieGallery(parts);
    BuildMusicPanel(parts, BuildMusicPlayer(parts));
}

}  // namespace scenes
