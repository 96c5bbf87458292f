/*
 * Looks up scene objects by path and feeds pointer input at a control's place on screen, through
 * the same input and event code the running frame uses.
 */
#include "tests/support/SceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

namespace support {

// Walks the runtime's list and stops at the first match, so with duplicate names the list's order
// decides; no match gives null.
engine::GameObject* Find(const std::string& path) {
    for (engine::GameObject* g : engine::Runtime::AllObjects())
        if (g->MatchesPath(path)) return g;
    return nullptr;
}

// A failed ASSERT returns from this function only: the test is marked as failed, but its own code
// goes on after the call.
void Tap(engine::GameObject* control) {
    ASSERT_NE(control, nullptr);
    const auto at = engine::EventSystem::ScreenCenterOf(control);
    ASSERT_TRUE(at.has_value()) << control->name;
    // Press and release are both queued ahead of the single frame, so that one frame has to handle
    // the whole tap.
    engine::Input::FeedPointer(*at, true);
    engine::Input::FeedPointer(*at, false);
    Frames(1);
}

}  // namespace support
