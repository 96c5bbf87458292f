// VehicleFollowCamera: the camera of a driven vehicle. After every frame's updates it sits
// `distance` metres behind its target and `height` above it, pitched down by `angle` degrees, its
// heading easing round to the vehicle's. The "c" key steps through the target's extra views
// (`cameraViews`: nodes on the vehicle, a bonnet or cockpit view) and back to the chase view.
//
// Its object also carries the engine Camera and AudioListener that go with it, and a slot for a
// Behaviour of the game's that belongs to this camera (the destination indicator); whoever switches
// to this camera switches those too.
//
// Depends on engine/core, engine/math, engine/input, engine/render, engine/audio.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class AudioListener;
class Camera;
}  // namespace engine

namespace pkg {

class VehicleFollowCamera : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    std::vector<engine::Transform*> cameraViews;
    float distance = 7.0f;
    float height = 2.8f;
    float angle = 12.0f;
    float headingDamping = 4.0f;  // per second; 0 snaps

    engine::Behaviour* destinationIndicator = nullptr;

    engine::Camera* camera() const;
    engine::AudioListener* audioListener() const;

    // 0 is the chase view; 1.. the entries of cameraViews.
    int viewIndex() const { return view_; }
    void NextView();

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    int view_ = 0;
    float yaw_ = 0.0f;
    engine::Transform* lastTarget_ = nullptr;
};

}  // namespace pkg
