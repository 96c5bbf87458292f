// Cost of the UI in one frame of a busy menu: 200 laid-out elements (20 panels, each with a title
// and 4 labelled buttons) under a scaled canvas, one click, and the draw list. Target: well under
// 1 ms, a small slice of a 16.7 ms frame.
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// Both anchors are the same point, so the element keeps the given size instead of stretching with
// its parent, and the position is an offset from that point.
RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rt = RectTransform::CreateObject(name, parent)->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// 20 panels × (panel, title, 4 × (button, label)) = 200 elements, every one drawn. Returns the
// button that gets clicked.
Button* BuildMenu(int& clicks) {
    GameObject* root = RectTransform::CreateObject("Canvas", nullptr);
    root->AddComponent<Canvas>();
    Button* target = nullptr;
    for (int p = 0; p < 20; ++p) {
        // Ten columns 120 apart from -540 to 540, in two rows. Panels are 110 by 280, which leaves
        // gaps of 10 and 20, so none covers another's buttons.
        const glm::vec2 at{-540.0f + 120.0f * static_cast<float>(p % 10), p < 10 ? 150.0f : -150.0f};
        RectTransform* panel = Rect("panel" + std::to_string(p), root->transform(), {0.5f, 0.5f}, at, {110, 280});
        panel->gameObject()->AddComponent<Image>()->cornerRadius = 8;
        Rect("title", panel->transform(), {0.5f, 1}, {0, -15}, {100, 20})->gameObject()->AddComponent<Text>()->text = "Level";
        for (int b = 0; b < 4; ++b) {
            RectTransform* br = Rect("button" + std::to_string(b), panel->transform(), {0.5f, 0}, {0, 30.0f + 50.0f * b}, {100, 40});
            br->gameObject()->AddComponent<Image>();
            Button* button = br->gameObject()->AddComponent<Button>();
            Text* label = Rect("label", br->transform(), {0.5f, 0.5f}, {0, 0}, {90, 20})->gameObject()->AddComponent<Text>();
            label->text = "Start";
            // The label lies over the middle of its button, just where the click goes; it is left
            // out of the hit test so the button's own image is found there.
            label->raycastTarget = false;
            if (p == 19 && b == 3) target = button;
        }
    }
    // The listener keeps a reference to the caller's counter, so that int must outlive the menu.
    // The benchmarks reset the runtime before theirs goes out of scope.
    target->onClick.AddListener([&clicks] { ++clicks; });
    return target;
}

void BM_UiFrameWith200ElementsAndOneClick(benchmark::State& state) {
    Runtime::Reset();
    Input::Reset();
    EventSystem::Reset();
    Screen::width = 1920;
    Screen::height = 1080;
    int clicks = 0;
    Button* target = BuildMenu(clicks);
    // Looked up once, since the menu doesn't move. The screen size must be set and the menu built
    // first, because the point depends on both.
    const glm::vec2 at = *EventSystem::ScreenCenterOf(target->gameObject());
    RenderFrame frame;
    for (auto _ : state) {
        // Press and release are both fed before BeginFrame, so a single Process call has to handle
        // the whole click.
        Input::FeedPointer(at, true);
        Input::FeedPointer(at, false);
        Input::BeginFrame();
        EventSystem::Process();
        // Without this the list would grow with each iteration, and the draws counter would no
        // longer be the count for one frame.
        frame.ui.clear();
        UiRenderer::AppendDrawList(frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    // One click per iteration is expected, so 1000 iterations must count 1000. A miss would skip
    // the button's work and make the time look too good.
    if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("the click did not land");
    state.counters["draws"] = static_cast<double>(frame.ui.size());
    Runtime::Reset();
}
BENCHMARK(BM_UiFrameWith200ElementsAndOneClick)->Unit(benchmark::kMicrosecond);

void BM_LayoutOf200Elements(benchmark::State& state) {
    Runtime::Reset();
    EventSystem::Reset();
    Screen::width = 1920;
    Screen::height = 1080;
    int clicks = 0;
    BuildMenu(clicks);
    // Nothing changes between the calls, so this is the cost of a forced layout of an unchanged
    // menu.
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Runtime::Reset();
}
BENCHMARK(BM_LayoutOf200Elements)->Unit(benchmark::kMicrosecond);

// A point on nothing: every element is tested, the worst case.
void BM_RaycastMissAmong200Elements(benchmark::State& state) {
    Runtime::Reset();
    EventSystem::Reset();
    Screen::width = 1920;
    Screen::height = 1080;
    int clicks = 0;
    BuildMenu(clicks);
    // Lays the menu out before timing starts, so the casts test elements that already have their
    // places.
    Canvas::ForceUpdateCanvases();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({5, 5}));
    Runtime::Reset();
}
BENCHMARK(BM_RaycastMissAmong200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
