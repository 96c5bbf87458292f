/*
 * Runs timed moves of local positions from one process-wide list. A started move is appended
 * there, and the handle given back holds only its id, so later calls look the entry up and do
 * nothing once it is gone. Advance steps the entries, drops the ended ones and then runs their
 * callbacks.
 */
#include "packages/tween/Tween.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace pkg {
namespace {

struct ActiveTween {
    uint64_t id = 0;
    engine::WeakRef<engine::GameObject> object;
    glm::vec3 start{0.0f};
    glm::vec3 target{0.0f};
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
};

std::vector<ActiveTween>& Tweens() {
    static std::vector<ActiveTween> tweens;
    return tweens;
}

uint64_t g_nextId = 1;

// The pointer is good only until the list grows or is erased from, so use it at once. Id 0 marks
// an ended entry and matches nothing.
ActiveTween* Find(uint64_t id) {
    if (id == 0) return nullptr;
    for (ActiveTween& t : Tweens())
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

Tween Tween::MoveLocal(engine::GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return Tween(0);
    ActiveTween t;
    t.id = g_nextId++;
    t.object = object;
    t.start = object->transform()->localPosition;
    t.target = target;
    t.duration = duration;
    t.ease = ease;
    Tweens().push_back(std::move(t));
    return Tween(Tweens().back().id);
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (ActiveTween* t = Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

bool Tween::isPlaying() const {
    const ActiveTween* t = Find(id_);
    return t && t->object.get() && !t->object.get()->destroyRequested();
}

void Tween::Advance(float deltaSeconds) {
    // Callbacks run after the list is settled, so one that starts a tween cannot disturb this pass.
    std::vector<std::function<void()>> finished;
    auto& tweens = Tweens();
    for (ActiveTween& t : tweens) {
        engine::GameObject* object = t.object.get();
        if (!object || object->destroyRequested()) {
            // Only marked here, because erasing would upset the loop; the sweep below removes it.
            t.id = 0;
            continue;
        }
        t.elapsed += deltaSeconds;
        // 0.1 s into a 0.5 s move gives 0.2. A zero duration skips the division and lands at once.
        const float progress = t.duration > 0.0f ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        engine::Transform* transform = object->transform();
        if (progress >= 1.0f) {
            transform->localPosition = t.target;
            // Moved out because the entry is erased before the callback runs.
            if (t.onComplete) finished.push_back(std::move(t.onComplete));
            t.id = 0;
        } else {
            const float k = Evaluate(t.ease, progress);
            transform->localPosition = t.start + (t.target - t.start) * k;
        }
    }
    std::erase_if(tweens, [](const ActiveTween& t) { return t.id == 0; });
    for (auto& callback : finished) callback();
}

}  // namespace pkg
