#include "scenes/FrameSystems.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "packages/ads/Ads.h"
#include "packages/tween/Tween.h"

namespace scenes {

void InstallFrameSystems() {
    using engine::Runtime;
    using engine::Time;
    using Phase = Runtime::Phase;

    // This frame's keys, pointers and touches, from the window or the automation.
    Runtime::AddSystem(Phase::Input, "input", &engine::Input::BeginFrame);
    // Every fixed step, after every FixedUpdate: bodies move, contacts resolve, triggers call back.
    Runtime::AddSystem(Phase::Physics, "physics", [] { engine::Physics::Simulate(Time::fixedDeltaTime); });
    // After Update and the coroutines: animation events first, so a sound they start is heard at once.
    Runtime::AddSystem(Phase::Animate, "animation", [] { engine::AnimatorSystem::Update(Time::deltaTime); });
    Runtime::AddSystem(Phase::Animate, "tweens", [] { pkg::Tween::Advance(Time::deltaTime); });
    Runtime::AddSystem(Phase::Animate, "audio", [] { engine::AudioSystem::Update(Time::unscaledDeltaTime); });
    // After LateUpdate, so the UI sees where the cameras ended up: layout, pointer events, callbacks.
    Runtime::AddSystem(Phase::UI, "ui", &engine::EventSystem::Process);
    // The cameras' pictures, then the screen: the scene with the UI drawn over it.
    engine::SceneRenderer::AddContributor("UI", &engine::UiRenderer::AppendDrawList);
    Runtime::AddSystem(Phase::Render, "render", &engine::SceneRenderer::Render);
    // After deferred destruction and the scene switch: the advert events of this frame, then every
    // saved key changed in it (a reward included) written in one transaction.
    Runtime::AddSystem(Phase::EndOfFrame, "ads", &pkg::Ads::Tick);
    Runtime::AddSystem(Phase::EndOfFrame, "prefs", &engine::PlayerPrefs::EndFrame);
}

}  // namespace scenes
