// "MainMenu": the studio with the trainee figures, the menu's sound, the menu's screens, the level
// selection and the car shop. The menu's controller ends up wired to all of them.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "game/media/SoundManagerScript.h"
#include "game/menus/MainMenuScript.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/kit/SoundClips.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/kit/UiKit.h"
#include "scenes/menus/MainMenuParts.h"

namespace scenes {

using engine::GameObject;

namespace {

constexpr glm::vec4 kStudioSky{0.13f, 0.16f, 0.28f, 1.0f};
constexpr glm::vec4 kStudioFloor{0.24f, 0.27f, 0.38f, 1.0f};
constexpr glm::vec4 kStudioWall{0.30f, 0.34f, 0.52f, 1.0f};
constexpr glm::vec3 kCameraPosition{0.0f, 1.0f, -3.2f};
constexpr glm::vec4 kStudioGlow{0.40f, 0.45f, 0.66f, 1.0f};
constexpr glm::vec4 kStudioSkirting{0.20f, 0.23f, 0.36f, 1.0f};

void BuildStudio(MainMenuParts& parts) {
    GameObject* camera = kit::Node("Main Camera", nullptr, kCameraPosition);
    camera->tag = "MainCamera";
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = kStudioSky;
    GameObject* sun = kit::Node("Light", nullptr);
    sun->transform()->localRotation = engine::Euler(50.0f, 20.0f, 0.0f);
    sun->AddComponent<engine::Light>();

    parts.menu->MainMenu_Objects = GameObject::Create("MainMenu_Objects");
    engine::Transform* studio = parts.menu->MainMenu_Objects->transform();
    // Wide enough to fill the picture to its edges.
    kit::Box("Floor", studio, {0, -0.1f, 2.0f}, {20.0f, 0.2f, 10.0f}, kStudioFloor);
    kit::Box("Wall", studio, {0, 3.0f, 4.0f}, {20.0f, 6.0f, 0.2f}, kStudioWall);
    // A darker skirting along the foot of the wall, and a soft light on the wall that the camera
    // sees right behind the trainee; the right of the wall stays plain behind the menu.
    kit::Box("Skirting", studio, {0, 0.08f, 3.88f}, {20.0f, 0.16f, 0.05f}, kStudioSkirting);
    const float behind = (4.0f - kCameraPosition.z) / (parts.figureSpot.z - kCameraPosition.z);
    GameObject* glow = kit::Cylinder("Spotlight", studio, {parts.figureSpot.x * behind, 1.9f, 3.87f}, 3.4f, 0.02f,
                                     kStudioGlow);
    kit::LayAlongZ(glow);
}

// The sound player (tagged "soundmanager") plays the menu music on its own source; "Audio
// Source22" sounds a chime as the menu opens. Both fall silent while the sound is switched off.
void BuildSound(MainMenuParts& parts) {
    GameObject* player = GameObject::Create("SoundManager");
    player->tag = "soundmanager";
    auto* music = player->AddComponent<engine::AudioSource>();
    music->clip = engine::SynthClips::Shared().menuLoop;
    music->loop = true;
    parts.soundManager = player->AddComponent<game::SoundManagerScript>();
    AssignSoundClips(*parts.soundManager);
    for (auto [name, field] : {std::pair{"HornSource", &game::SoundManagerScript::hornAudioSource_Component},
                               std::pair{"GameOverSource", &game::SoundManagerScript::GameoverAudioSource_Component}}) {
        auto* source = GameObject::Create(name, player->transform())->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        parts.soundManager->*field = source;
    }
    parts.menu->soundManager_Script = parts.soundManager;
    parts.menu->MainMenuClip = engine::SynthClips::Shared().menuLoop;

    auto* chime = GameObject::Create("Audio Source22")->AddComponent<engine::AudioSource>();
    chime->clip = engine::SynthClips::Shared().selection;
}

}  // namespace

void BuildMainMenu() {
    MainMenuParts parts;
    parts.menu = GameObject::Create("MainMenu")->AddComponent<game::MainMenuScript>();
    parts.figureSpot = {-1.5f, 0.0f, 0.0f};
    BuildStudio(parts);
    BuildSound(parts);
    parts.canvas = ui::MakeCanvas("Canvas", 0)->transform();
    BuildTraineeFigures(parts);
    BuildMenuScreens(parts);
    BuildLevelSelection(parts);
    BuildCarSelection(parts);
}

}  // namespace scenes
