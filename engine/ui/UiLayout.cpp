// UiLayout: rectangles from anchors, sizes and pivots, parent first; graphics in hierarchy order.
#include "engine/ui/UiLayout.h"

#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float kNoClip = 1e9f;

struct LayoutState {
    std::vector<WeakRef<Canvas>> canvases;  // in the order they woke
    UiLayout::Result result;
    int64_t pass = 0;
};

LayoutState& L() {
    static LayoutState state;
    return state;
}

glm::mat4 LocalMatrix(const Transform* t) {
    return glm::translate(glm::mat4(1.0f), t->localPosition) * glm::mat4_cast(t->localRotation) *
           glm::scale(glm::mat4(1.0f), t->localScale);
}

// The screen bounding box of a local rectangle under `world`.
UiRect ScreenRect(const glm::mat4& world, glm::vec2 localMin, glm::vec2 localMax) {
    UiRect r{glm::vec2(kNoClip), glm::vec2(-kNoClip)};
    for (glm::vec2 corner : {localMin, localMax, glm::vec2(localMin.x, localMax.y), glm::vec2(localMax.x, localMin.y)}) {
        const glm::vec2 p = glm::vec2(world * glm::vec4(corner, 0.0f, 1.0f));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

}  // namespace

void UiLayout::Visit(Transform* node, const glm::mat4& world, glm::vec2 localMin, glm::vec2 localMax, UiRect clip,
                     Result& out) {
    GameObject* go = node->gameObject();
    const UiRect rect = ScreenRect(world, localMin, localMax);
    out.rects[go] = rect;
    const float pixelsPerUnit = glm::length(glm::vec2(world[1]));

    bool masks = false;
    for (const auto& c : go->components()) {
        if (c->destroyRequested()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            out.graphics.push_back({g, rect, clip, pixelsPerUnit});
        else if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
            out.selectables.push_back(s);
        else if (auto* m = dynamic_cast<RectMask*>(c.get()); m && m->isActiveAndEnabled())
            masks = true;
    }
    if (masks) clip = clip.Intersect(rect);

    for (Transform* child : node->children()) {
        GameObject* cgo = child->gameObject();
        if (!cgo->activeSelf() || cgo->destroyRequested()) continue;
        RectTransform* rt = cgo->GetComponent<RectTransform>();
        if (!rt) {
            // A plain object fills its parent's rectangle in its own space.
            Visit(child, world * LocalMatrix(child), localMin, localMax, clip, out);
            continue;
        }
        const glm::vec2 parentSize = localMax - localMin;
        const glm::vec2 anchorLow = localMin + rt->anchorMin * parentSize;
        const glm::vec2 anchorHigh = localMin + rt->anchorMax * parentSize;
        const glm::vec2 size = anchorHigh - anchorLow + rt->sizeDelta;

        // A move of the Transform since the last layout moves the anchored position.
        glm::vec3& local = child->localPosition;
        if (rt->written_) rt->anchoredPosition += glm::vec2(local) - rt->writtenLocalPosition_;
        const glm::vec2 pivotPosition = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
        local.x = pivotPosition.x;
        local.y = pivotPosition.y;
        rt->writtenLocalPosition_ = pivotPosition;
        rt->written_ = true;

        const glm::vec2 ownMin = -rt->pivot * size;
        const glm::vec2 ownMax = (glm::vec2(1.0f) - rt->pivot) * size;
        const glm::mat4 childWorld = world * LocalMatrix(child);
        rt->rectSize_ = size;
        rt->worldRect_ = ScreenRect(childWorld, ownMin, ownMax);
        rt->layoutPass_ = L().pass;
        Visit(child, childWorld, ownMin, ownMax, clip, out);
    }
}

void UiLayout::LayOutCanvas(Canvas* canvas, glm::vec2 screen, Result& out) {
    const float scale = std::min(screen.x / Canvas::referenceWidth, screen.y / Canvas::referenceHeight);
    canvas->scaleFactor_ = scale;
    Transform* t = canvas->transform();
    t->localPosition = glm::vec3(screen * 0.5f, 0.0f);
    t->localScale = glm::vec3(scale, scale, 1.0f);

    const glm::vec2 size = screen / scale;
    if (auto* rt = canvas->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->anchoredPosition = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->rectSize_ = size;
        rt->worldRect_ = UiRect{glm::vec2(0.0f), screen};
        rt->writtenLocalPosition_ = glm::vec2(t->localPosition);
        rt->written_ = true;
        rt->layoutPass_ = L().pass;
    }
    Visit(t, LocalMatrix(t), -size * 0.5f, size * 0.5f, UiRect{glm::vec2(-kNoClip), glm::vec2(kNoClip)}, out);
}

void UiLayout::Register(Canvas* canvas) { L().canvases.emplace_back(canvas); }

const UiLayout::Result& UiLayout::Run() {
    LayoutState& s = L();
    ++s.pass;
    std::erase_if(s.canvases, [](const WeakRef<Canvas>& c) { return c.get() == nullptr; });

    std::vector<Canvas*> roots;
    for (const WeakRef<Canvas>& ref : s.canvases) {
        Canvas* c = ref.get();
        if (c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    s.result.graphics.clear();
    s.result.selectables.clear();
    s.result.rects.clear();
    const glm::vec2 screen(Canvas::screenSize());
    for (Canvas* c : roots) LayOutCanvas(c, screen, s.result);
    return s.result;
}

const UiLayout::Result& UiLayout::Last() { return L().result; }

int64_t UiLayout::pass() { return L().pass; }

}  // namespace engine
