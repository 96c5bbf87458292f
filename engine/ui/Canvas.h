// Canvas: the root of a screen-space overlay. Its object's children, laid out by their
// RectTransforms, are drawn over every camera and receive the pointer.
//
// Layouts are authored for a 1280×720 reference screen. The canvas scales them by
// min(screenWidth / 1280, screenHeight / 720): the whole reference area always fits and keeps its
// 16:9 proportions, and on a wider or taller screen the canvas gains room on that axis only
// (stretched anchors take it, corner-anchored elements stay in their corners).
//
// Root canvases lay out in the screen's safe area (Screen::safeArea): the reference area fits
// inside it, and anchors at its edges keep controls clear of a phone's notch and corners. A
// graphic that `coversScreenEdges` (a backdrop) still reaches the screen's edge on each side where
// it meets the safe area's.
//
// Canvases are drawn, and hit-tested in reverse, in ascending `sortingOrder`; equal orders keep
// their creation order. A Canvas below another canvas adds no scaling of its own and draws within
// its parent canvas. The layout writes the root object's Transform (position at the screen centre,
// scale by the canvas scale), so a UI node's world position is its pivot's screen position in pixels.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas : public Behaviour {
public:
    static constexpr float referenceWidth = 1280.0f;
    static constexpr float referenceHeight = 720.0f;

    int sortingOrder = 0;

    // Screen pixels per reference unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // A canvas with no Canvas above it: the one that lays out and scales its tree.
    bool isRootCanvas() const;

    // The size of the screen the canvases cover, in pixels: Screen's (engine/render/Screen.h), at
    // least 1×1.
    static glm::ivec2 screenSize();
    // The part of the screen the canvases lay out in: the screen less its safe-area insets, in
    // pixels (origin bottom-left). Insets that would leave less than a quarter of either side are
    // ignored.
    static UiRect safeArea();

    // Lays out every active canvas now (the UI phase does this every frame); for code that needs
    // rectangles right after building or moving UI.
    static void ForceUpdateCanvases();

    void Awake() override;

private:
    friend class UiLayout;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
