// RenderTexture: an off-screen colour target (with a depth buffer) that a camera draws into.
// The null renderer paints its CPU pixels; the OpenGL backend keeps its framebuffer in
// backendHandle. Pixels are RGBA8, bottom row first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture {
public:
    // Sides below 1 are raised to 1; `depth` is the depth buffer's bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }

    // Makes the target's storage (opaque black); drawing into a target creates it when needed.
    bool Create();
    // Frees the CPU pixels and the backend's resources; the target can be created again.
    void Release();
    bool IsCreated() const { return created_; }

    // RGBA8 pixels, bottom row first, width * height * 4 bytes while created (empty otherwise).
    std::vector<uint8_t>& cpuPixels() { return cpuPixels_; }
    const std::vector<uint8_t>& cpuPixels() const { return cpuPixels_; }

    // The drawing backend's resources for this target (framebuffer, colour and depth storage). A
    // backend keeps whatever it needs here with a deleter that frees it; Release() drops it.
    std::shared_ptr<void> backendHandle;

    uint64_t id() const { return id_; }

    // The target ReadPixels reads from; null reads the screen. Reset when that target ends.
    static RenderTexture* active;

private:
    int width_;
    int height_;
    int depth_;
    bool created_ = false;
    std::vector<uint8_t> cpuPixels_;
    uint64_t id_;
};

}  // namespace engine
