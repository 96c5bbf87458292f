// Tween: moves a scene object to a local position over a time, then calls back. The level
// selection pages its strip of level buttons with it.
//
//   Tween::MoveLocal(strip, target, 0.5f, Ease::Linear).OnComplete([this] { makeReadyToClick(); });
//
// Tweens advance once a frame in the Animate phase by the frame's scaled time, so a paused game
// (timeScale 0) holds them. The start is the object's local position when MoveLocal is called; the
// last step lands exactly on the target and the callback runs once, after it. A tween whose object
// is destroyed ends quietly, without its callback. Callbacks may start new tweens; those advance
// from the next frame. Several tweens on one object all run; the one started last writes last.
//
// Depends on engine/core.
#pragma once

#include "packages/tween/Ease.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

namespace pkg {

class Tween {
public:
    // Starts a move of `object`'s localPosition to `target` over `duration` seconds (0 or less:
    // lands on the next advance). A null object gives a tween that is already over.
    static Tween MoveLocal(engine::GameObject* object, glm::vec3 target, float duration, Ease ease = Ease::Linear);

    // Runs `callback` once when the move has landed; replaces an earlier callback. Ignored on a
    // tween that is over.
    Tween& OnComplete(std::function<void()> callback);

    // Whether the move is still under way (not landed, not ended with its object).
    bool isPlaying() const;

    // One advance of every tween by `deltaSeconds` (the frame's tween system, with Time::deltaTime).
    static void Advance(float deltaSeconds);

private:
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace pkg
