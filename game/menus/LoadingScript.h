// LoadingScript: the loading indicator shown while a scene is on its way. Two concentric rings
// fill and empty in turn: while the outer ring fills clockwise it grows and the inner ring
// shrinks; once the outer ring is full it turns anticlockwise and the inner ring grows instead,
// until the outer ring is empty again. The outer ring's direction is the animation's phase.
// The rings advance on fixed steps, so the indicator moves at the same pace at any frame rate.
// Depends on engine/core and engine/ui.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class LoadingScript : public engine::Behaviour {
public:
    engine::GameObject* loadingBg = nullptr;
    // Radial fills; the outer ring's fillClockwise is the phase.
    engine::Image* loading_OutterCircle_Image = nullptr;
    engine::Image* loading_InnerCircle_Image = nullptr;
    bool isLoadingStart = false;

    void StartLoading();
    void StopLoading();
    void FixedUpdate() override;

private:
    float loadingCircleFillamount = 0.0f;
};

}  // namespace game
