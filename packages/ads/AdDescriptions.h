// What the ad SDK tells its event handlers about an advert, a failure and a reward. Handlers
// usually only log them, hence ToString.
#pragma once

#include <string>

namespace pkg {

struct AdInfo {
    std::string adUnit;         // "interstitial" or "rewarded_video"
    std::string adNetwork = "house";
    std::string instanceId;     // counts the adverts of this run: "house-3"
    std::string creative;       // the title of the advert shown

    std::string ToString() const;
};

struct AdError {
    // The reasons the simulated network gives.
    static constexpr int kNotInitialised = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kNotReady = 520;
    static constexpr int kAlreadyShowing = 521;
    static constexpr int kFrequencyCapped = 522;

    int code = 0;
    std::string description;

    std::string ToString() const;
};

struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;

    std::string ToString() const;
};

}  // namespace pkg
