/*
 * Keeps one list of animators and one of animations and steps both in each Update, animators
 * first. Register adds a pointer at most once and Unregister erases it. The lists own nothing, and
 * each frame builds weak references from the raw pointers, so an object must be unregistered
 * before it is destroyed.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Animator*>& Animators() {
    static std::vector<Animator*> list;
    return list;
}

std::vector<Animation*>& Animations() {
    static std::vector<Animation*> list;
    return list;
}

// Event handlers may enable, disable or destroy animators while the list is walked, so a frame
// walks a copy; the copy's storage is kept for the next frame.
template <class T>
void AdvanceEach(const std::vector<T*>& list, float deltaSeconds) {
    static std::vector<WeakRef<T>> kept;
    std::vector<WeakRef<T>> snapshot;
    // Taking the buffer out leaves kept empty while handlers run, so a nested walk of the same
    // type would fill its own snapshot and not overwrite this one.
    snapshot.swap(kept);
    snapshot.assign(list.begin(), list.end());
    for (const WeakRef<T>& ref : snapshot) {
        T* item = ref.get();
        // Checked right before the step, since an earlier handler this frame may have disabled
        // this item. One registered during the walk waits for the next frame.
        if (item && item->isActiveAndEnabled() && !item->destroyRequested()) item->Advance(deltaSeconds);
    }
    snapshot.clear();
    kept.swap(snapshot);
}

}  // namespace

void AnimatorSystem::Update(float deltaSeconds) {
    AdvanceEach(Animators(), deltaSeconds);
    AdvanceEach(Animations(), deltaSeconds);
}

void AnimatorSystem::Register(Animator* animator) {
    if (std::find(Animators().begin(), Animators().end(), animator) == Animators().end())
        Animators().push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) { std::erase(Animators(), animator); }

void AnimatorSystem::Register(Animation* animation) {
    if (std::find(Animations().begin(), Animations().end(), animation) == Animations().end())
        Animations().push_back(animation);
}

void AnimatorSystem::Unregister(Animation* animation) { std::erase(Animations(), animation); }

}  // namespace engine
