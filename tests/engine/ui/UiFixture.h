// A headless UI stage: a clean runtime with Input and the event system installed, a 1280×720
// screen, and builders for the few element kinds the tests need.
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {

class UiFixture : public support::EngineTest {
protected:

    static void SetScreen(int width, int height) {
        Screen::width = width;
        Screen::height = height;
    }

    void Frame() { support::Frames(1); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = RectTransform::CreateObject(name, nullptr);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle anchored at one point of its parent.
    RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
        auto* rt = RectTransform::CreateObject(name, parent)->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    Image* MakePanel(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        return MakeRect(name, parent, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<Image>();
    }

    Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size = {200, 80}) {
        Image* image = MakePanel(name, parent, position, size);
        return image->gameObject()->AddComponent<Button>();
    }

    // Screen point of a position given in reference units from the screen centre (1280×720).
    static glm::vec2 Centre(glm::vec2 offset = {0, 0}) { return glm::vec2(640, 360) + offset; }

    void Click(glm::vec2 at) {
        Input::FeedPointer(at, true);
        Input::FeedPointer(at, false);
        Frame();
    }

    void ClickObject(GameObject* go) {
        auto at = EventSystem::ScreenCenterOf(go);
        ASSERT_TRUE(at.has_value()) << go->name;
        Click(*at);
    }
};

}  // namespace engine
