/*
 * Draws a house advert and decides when it ends. Show() makes a canvas object, stores the kind and
 * callback, then has Build() create the widgets for that kind. Update() adds up real time in
 * elapsed_, which drives the countdown, the close button and the timeout. The button, the timers
 * and outside callers all finish through End(), where ended_ lets only the first ending through.
 */
#include "packages/ads/HouseAdvert.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pkg {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A UI child placed by anchors (all in 0..1 of the parent) and a size in reference units.
GameObject* Place(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 offset = glm::vec2(0.0f)) {
    // Both anchors sit on one point, so nothing stretches: sizeDelta is the full size and the
    // offset counts from that point.
    GameObject* go = RectTransform::CreateObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = offset;
    return go;
}

engine::Text* AddLabel(GameObject* go, const std::string& text, float size, bool bold) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = engine::UiTextAlign::MiddleCenter;
    label->color = glm::vec4(1.0f);
    // The cross label is stretched over the close button, so labels must let the press through to
    // the button's own image.
    label->raycastTarget = false;
    return label;
}

}  // namespace

HouseAdvert* HouseAdvert::Show(Kind kind, const std::string& title, const std::string& tagline,
                               std::function<void(Ending)> onEnded) {
    GameObject* root = GameObject::Create("HouseAdvert");
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    HouseAdvert* advert = root->AddComponent<HouseAdvert>();
    // Set before Build(), which picks the card's colour and the widgets by kind.
    advert->kind_ = kind;
    advert->onEnded_ = std::move(onEnded);
    advert->Build(title, tagline);
    return advert;
}

void HouseAdvert::Build(const std::string& title, const std::string& tagline) {
    engine::Transform* root = transform();

    // The backdrop catches every press, so nothing of the game behind can be touched.
    GameObject* backdrop = RectTransform::CreateObject("AdvertBackdrop", root);
    backdrop->GetComponent<RectTransform>()->Stretch();
    auto* backdropImage = backdrop->AddComponent<engine::Image>();
    backdropImage->color = glm::vec4(0.05f, 0.06f, 0.10f, 0.96f);
    backdropImage->coversScreenEdges = true;

    GameObject* card = Place("AdvertCard", root, glm::vec2(0.5f), glm::vec2(780, 440));
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->color = kind_ == Kind::Interstitial ? glm::vec4(0.93f, 0.45f, 0.16f, 1.0f)
                                                   : glm::vec4(0.20f, 0.55f, 0.85f, 1.0f);
    cardImage->cornerRadius = 28.0f;
    AddLabel(Place("AdvertTitle", card->transform(), glm::vec2(0.5f, 0.7f), glm::vec2(700, 90)), title, 54, true);
    AddLabel(Place("AdvertTagline", card->transform(), glm::vec2(0.5f, 0.4f), glm::vec2(680, 120)), tagline, 30,
             false);
    AddLabel(Place("AdvertInstall", card->transform(), glm::vec2(0.5f, 0.14f), glm::vec2(300, 50)),
             "Get it now", 28, true);

    AddLabel(Place("AdvertNotice", root, glm::vec2(0.0f, 1.0f), glm::vec2(260, 40), glm::vec2(140, -30)),
             "Advertisement", 22, false);

    if (kind_ == Kind::RewardedVideo) {
        countdown_ = AddLabel(Place("AdvertCountdown", root, glm::vec2(1.0f, 1.0f), glm::vec2(320, 50),
                                    glm::vec2(-170, -35)),
                              "", 28, true);
        countdown_->text = "Reward in " + std::to_string(secondsLeft());
        // No close button is made here: closeButton_ stays null and closeButtonShown() reads false
        // for a rewarded video.
        return;
    }
    closeButton_ = Place("AdvertCloseButton", root, glm::vec2(1.0f, 1.0f), glm::vec2(76, 76), glm::vec2(-56, -56));
    auto* closeImage = closeButton_->AddComponent<engine::Image>();
    closeImage->color = glm::vec4(0.15f, 0.15f, 0.18f, 0.9f);
    closeImage->cornerRadius = 38.0f;
    closeButton_->AddComponent<engine::Button>()->onClick.AddListener([this] { Close(); });
    GameObject* cross = RectTransform::CreateObject("AdvertCloseLabel", closeButton_->transform());
    cross->GetComponent<RectTransform>()->Stretch();
    AddLabel(cross, "X", 36, true);
    // Hidden, not absent: Update() shows it once two seconds have passed.
    closeButton_->SetActive(false);
}

bool HouseAdvert::closeButtonShown() const { return closeButton_ && closeButton_->activeSelf(); }

int HouseAdvert::secondsLeft() const {
    // The 1e-6 matches Passed() and absorbs rounding in the summed frame times: at 2.9999999
    // seconds this gives 2, where a bare ceil of 2.0000001 would give 3.
    return static_cast<int>(std::ceil(std::max(0.0, kRewardedVideoSeconds - elapsed_ - 1e-6)));
}

// Does not look at the close button, so a call works during the first two seconds as well.
void HouseAdvert::Close() { End(Ending::Closed); }

void HouseAdvert::Update() {
    if (ended_ || timersHeld) return;
    elapsed_ += engine::Time::unscaledDeltaTime;
    if (kind_ == Kind::RewardedVideo) {
        countdown_->text = "Reward in " + std::to_string(secondsLeft());
        if (Passed(kRewardedVideoSeconds)) End(Ending::Rewarded);
        // A rewarded video leaves here, so the timeout below applies to interstitials only.
        return;
    }
    if (Passed(kCloseButtonDelaySeconds) && closeButton_ && !closeButton_->activeSelf())
        closeButton_->SetActive(true);
    if (Passed(kSafetyTimeoutSeconds)) End(Ending::TimedOut);
}

void HouseAdvert::End(Ending ending) {
    if (ended_) return;
    // Set before the callback runs, so a callback that calls Close() stops at the check above and
    // onEnded_ is not called twice.
    ended_ = true;
    engine::Object::Destroy(gameObject());
    if (onEnded_) onEnded_(ending);
}

}  // namespace pkg
