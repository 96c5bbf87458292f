#include "game/menus/LoadingScript.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// A full sweep of a ring takes 1 / 0.8 = 1.25 seconds of fixed-step time.
constexpr float kSweepsPerSecond = 0.8f;

}  // namespace

void LoadingScript::StartLoading() {
    loadingBg->SetActive(true);
    isLoadingStart = true;
}

void LoadingScript::StopLoading() {
    loadingBg->SetActive(false);
    isLoadingStart = false;
}

void LoadingScript::FixedUpdate() {
    if (!isLoadingStart) return;
    const float d = engine::Time::fixedDeltaTime * kSweepsPerSecond;
    engine::Image* outer = loading_OutterCircle_Image;
    engine::Image* inner = loading_InnerCircle_Image;
    engine::Image* shrinking = nullptr;
    if (outer->fillClockwise) {
        outer->SetFillAmount(outer->fillAmount() + d);
        shrinking = inner;
    } else {
        inner->SetFillAmount(inner->fillAmount() + d);
        shrinking = outer;
    }
    shrinking->SetFillAmount(shrinking->fillAmount() - d);
    // The fill amount is clamped, so the ends are reached exactly.
    if (outer->fillAmount() == 0.0f) {
        outer->fillClockwise = true;
    } else if (outer->fillAmount() == 1.0f) {
        outer->fillClockwise = false;
    }
}

}  // namespace game
