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
#include <cmath>

namespace engine {
namespace {

constexpr float kNoClip = 1e9f;

// The UI parts of one object, found once and kept while its components stay the same: a layout
// visits every object every frame, and looking the parts up anew each time is most of its cost.
// Components are only ever appended, with fresh ids, so the count and the id of the last one tell
// whether the list changed.
struct NodeParts {
    uint64_t objectId = 0;
    size_t componentCount = 0;
    uint64_t lastComponentId = 0;
    RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
    std::vector<RectMask*> masks;
    UiRect laidOut;
    int64_t pass = -1;
};

struct LayoutState {
    std::vector<WeakRef<Canvas>> canvases;  // in the order they woke
    std::vector<Canvas*> roots;             // the latest layout's, kept for their storage
    UiLayout::Result result;
    int64_t pass = 0;
    size_t visited = 0;
    std::unordered_map<const GameObject*, NodeParts> parts;
    UiRect safeArea;  // of this layout
    glm::vec2 screen{0.0f};
};

LayoutState& L() {
    static LayoutState state;
    return state;
}

NodeParts& PartsOf(const GameObject* go) {
    NodeParts& p = L().parts[go];
    const auto& components = go->components();
    const uint64_t lastId = components.empty() ? 0 : components.back()->GetInstanceID();
    if (p.objectId == go->GetInstanceID() && p.componentCount == components.size() && p.lastComponentId == lastId)
        return p;
    p = NodeParts{};
    p.objectId = go->GetInstanceID();
    p.componentCount = components.size();
    p.lastComponentId = lastId;
    for (const auto& c : components) {
        Component* raw = c.get();
        if (auto* r = dynamic_cast<RectTransform*>(raw)) p.rect = r;
        else if (auto* g = dynamic_cast<Graphic*>(raw)) p.graphics.push_back(g);
        else if (auto* s = dynamic_cast<Selectable*>(raw)) p.selectables.push_back(s);
        else if (auto* m = dynamic_cast<RectMask*>(raw)) p.masks.push_back(m);
    }
    return p;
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

// A turn smaller than this is taken for none, so upright UI keeps exactly upright pixels when a
// parent's rotation leaves rounding dust in the matrix (a half turn about y, say).
constexpr float kLeastRoll = 1e-4f;

// The turn `world` gives a rectangle on the screen: the angle of its up direction, so a child of a
// parent turned half about y (mirrored) still stands the way its children's positions say.
float ScreenRoll(const glm::mat4& world) {
    const glm::vec2 up(world[1]);
    const float roll = std::atan2(-up.x, up.y);
    return std::abs(roll) < kLeastRoll ? 0.0f : roll;
}

// The local rectangle under `world` unturned: its scaled size about its centre's screen point.
UiRect UnturnedRect(const glm::mat4& world, glm::vec2 localMin, glm::vec2 localMax) {
    const glm::vec2 centre = glm::vec2(world * glm::vec4((localMin + localMax) * 0.5f, 0.0f, 1.0f));
    const glm::vec2 halfSize =
        (localMax - localMin) * 0.5f * glm::vec2(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
    return {centre - halfSize, centre + halfSize};
}

// A backdrop's rectangle carried on to the screen's edge on each side where it meets the safe
// area's edge, so a dimmed or opaque backdrop also covers a phone's cut-outs.
UiRect ToScreenEdges(UiRect rect, const UiRect& safe, glm::vec2 screen) {
    constexpr float kTouching = 0.5f;
    if (rect.min.x <= safe.min.x + kTouching) rect.min.x = std::min(rect.min.x, 0.0f);
    if (rect.min.y <= safe.min.y + kTouching) rect.min.y = std::min(rect.min.y, 0.0f);
    if (rect.max.x >= safe.max.x - kTouching) rect.max.x = std::max(rect.max.x, screen.x);
    if (rect.max.y >= safe.max.y - kTouching) rect.max.y = std::max(rect.max.y, screen.y);
    return rect;
}

}  // namespace

void UiLayout::Visit(Transform* node, const glm::mat4& world, glm::vec2 localMin, glm::vec2 localMax, UiRect clip,
                     Result& out) {
    NodeParts& parts = PartsOf(node->gameObject());
    const UiRect rect = ScreenRect(world, localMin, localMax);
    parts.laidOut = rect;
    parts.pass = L().pass;
    ++L().visited;
    const float pixelsPerUnit = glm::length(glm::vec2(world[1]));
    const float rotation = ScreenRoll(world);
    const UiRect drawRect = rotation == 0.0f ? rect : UnturnedRect(world, localMin, localMax);

    for (Graphic* g : parts.graphics) {
        if (!g->isActiveAndEnabled() || g->destroyRequested()) continue;
        if (g->coversScreenEdges && rotation == 0.0f) {
            const UiRect covering = ToScreenEdges(rect, L().safeArea, L().screen);
            out.graphics.push_back({g, covering, covering, rotation, clip, pixelsPerUnit});
        } else {
            out.graphics.push_back({g, rect, drawRect, rotation, clip, pixelsPerUnit});
        }
    }
    for (Selectable* s : parts.selectables)
        if (s->isActiveAndEnabled() && !s->destroyRequested()) out.selectables.push_back(s);
    for (RectMask* m : parts.masks)
        if (m->isActiveAndEnabled() && !m->destroyRequested()) clip = clip.Intersect(rect);

    for (Transform* child : node->children()) {
        GameObject* cgo = child->gameObject();
        if (!cgo->activeSelf() || cgo->destroyRequested()) continue;
        RectTransform* rt = PartsOf(cgo).rect;
        if (rt && rt->destroyRequested()) rt = nullptr;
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

void UiLayout::LayOutCanvas(Canvas* canvas, const UiRect& area, Result& out) {
    const glm::vec2 pixels = area.size();
    const float scale = std::min(pixels.x / Canvas::referenceWidth, pixels.y / Canvas::referenceHeight);
    canvas->scaleFactor_ = scale;
    Transform* t = canvas->transform();
    t->localPosition = glm::vec3(area.center(), 0.0f);
    t->localScale = glm::vec3(scale, scale, 1.0f);

    const glm::vec2 size = pixels / scale;
    if (auto* rt = canvas->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->anchoredPosition = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->rectSize_ = size;
        rt->worldRect_ = area;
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

    // By sorting order, canvases of one order in the order they woke.
    std::vector<Canvas*>& roots = s.roots;
    roots.clear();
    for (const WeakRef<Canvas>& ref : s.canvases) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled() || c->destroyRequested() || !c->isRootCanvas()) continue;
        roots.insert(std::upper_bound(roots.begin(), roots.end(), c,
                                      [](const Canvas* x, const Canvas* y) { return x->sortingOrder < y->sortingOrder; }),
                     c);
    }

    s.result.graphics.clear();
    s.result.selectables.clear();
    s.visited = 0;
    s.screen = glm::vec2(Canvas::screenSize());
    s.safeArea = Canvas::safeArea();
    for (Canvas* c : roots) LayOutCanvas(c, s.safeArea, s.result);
    // Objects gone or off every canvas leave the cache once they outnumber the laid-out ones.
    if (s.parts.size() > 2 * s.visited + 64)
        std::erase_if(s.parts, [pass = s.pass](const auto& entry) { return entry.second.pass != pass; });
    return s.result;
}

const UiLayout::Result& UiLayout::Last() { return L().result; }

int64_t UiLayout::pass() { return L().pass; }

std::optional<UiRect> UiLayout::RectOf(const GameObject* object) {
    auto it = L().parts.find(object);
    if (it == L().parts.end() || it->second.pass != L().pass || it->second.objectId != object->GetInstanceID())
        return std::nullopt;
    return it->second.laidOut;
}

}  // namespace engine
