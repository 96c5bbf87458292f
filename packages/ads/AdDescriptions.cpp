/*
 * Builds one-line texts for logging adverts, errors and rewards, as labelled fields in fixed
 * order; an empty string leaves its label standing.
 */
#include "packages/ads/AdDescriptions.h"

namespace pkg {

std::string AdInfo::ToString() const {
    return "adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceId: " + instanceId +
           ", creative: " + creative;
}

std::string AdError::ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }

std::string AdPlacement::ToString() const {
    return "placement: " + name + ", reward: " + std::to_string(rewardAmount) + " " + rewardName;
}

}  // namespace pkg
