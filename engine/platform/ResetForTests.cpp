/*
 * Calls the reset of one static service after another, then puts the screen's fields back by hand.
 * A new service with static state needs its own line here, or its state leaks into the next test.
 */
#include "engine/platform/ResetForTests.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/system/Application.h"
#include "engine/system/Settings.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ResetForTests() {
    Runtime::Reset();
    PhysicsWorld::Get().ForgetDeadContacts();
    Input::Reset();
    AudioSystem::Reset();
    EventSystem::Reset();
    SceneManager::ClearRegistry();
    Settings::ResetToDefaults();
    Application::ClearOpenedUrls();
    Application::ClearQuitRequest();
    // Comes after the service resets, so lines they log are dropped too.
    Debug::ClearLines();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Screen::safeArea = {};
}

}  // namespace engine
