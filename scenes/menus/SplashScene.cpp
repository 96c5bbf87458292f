// The first scene: the title card with the splash sound, and the run's advertising (the SDK's
// start-up and the advert controller), which stays for the whole run from here.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsInitialization.h"
#include "game/menus/SplashSceen.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace scenes {

using engine::GameObject;

namespace {

constexpr glm::vec4 kCard{0.07f, 0.09f, 0.16f, 1.0f};

void BuildTitleCard() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = kCard;

    engine::Transform* card = ui::MakeCanvas("Canvas", 0)->transform();
    ui::Backdrop("Backdrop", card, kCard)->raycastTarget = false;
    // A dumbbell: two plates each side of a bar.
    engine::Transform* mark = ui::Rect("Dumbbell", card, {ui::kCenter, {0, 140}, {360, 120}})->transform();
    ui::Decoration("Bar", mark, {ui::kCenter, {0, 0}, {300, 18}}, palette::kSteel, 9.0f);
    for (float side : {-1.0f, 1.0f}) {
        ui::Decoration("Plate", mark, {ui::kCenter, {side * 120, 0}, {34, 110}}, palette::kAccent, 10.0f);
        ui::Decoration("Plate", mark, {ui::kCenter, {side * 160, 0}, {26, 80}}, palette::kAccent, 8.0f);
    }
    ui::Label("Title", card, {ui::kCenter, {0, 0}, {900, 130}}, "TREVANTO", 120.0f, engine::UiTextAlign::MiddleCenter,
              palette::kText, true);
    ui::Label("Tagline", card, {ui::kCenter, {0, -90}, {900, 50}}, "Train hard. Look good. Drive home.", 34.0f,
              engine::UiTextAlign::MiddleCenter, palette::kTextDim);
    ui::Label("Maker", card, {ui::kBottom, {0, 40}, {600, 40}}, "Quillmere", 28.0f, engine::UiTextAlign::MiddleCenter,
              palette::kAccent, true);
}

// Built in the first scene only, and the controller keeps its object across scene loads: one
// start-up and one controller for the whole run.
void BuildAdvertising() {
    GameObject* ads = GameObject::Create("Ads");
    ads->AddComponent<game::AdsInitialization>();
    ads->AddComponent<game::AdsController>();
}

}  // namespace

void BuildSplash() {
    BuildTitleCard();
    GameObject* splash = GameObject::Create("Splash");
    auto* sound = splash->AddComponent<engine::AudioSource>();
    sound->clip = engine::SynthClips::Shared().splash;
    sound->playOnAwake = false;
    splash->AddComponent<game::SplashSceen>();
    BuildAdvertising();
}

}  // namespace scenes
