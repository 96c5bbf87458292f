/*
 * Manages an off-screen target's CPU pixels and lifetime: Create makes the storage, Release drops
 * it, and the id stays the same if it is created again.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

RenderTexture* RenderTexture::active = nullptr;

namespace {
std::atomic<uint64_t> nextRenderTextureId{1};
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth), id_(nextRenderTextureId++) {}

RenderTexture::~RenderTexture() {
    // Otherwise ReadPixels would follow a pointer to a destroyed target.
    if (active == this) active = nullptr;
}

bool RenderTexture::Create() {
    // A repeated call leaves the existing pixels alone.
    if (created_) return true;
    cpuPixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    for (size_t i = 3; i < cpuPixels_.size(); i += 4) cpuPixels_[i] = 255;
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    cpuPixels_.clear();
    // clear() alone would keep the capacity allocated.
    cpuPixels_.shrink_to_fit();
    backendHandle.reset();
    created_ = false;
}

}  // namespace engine
