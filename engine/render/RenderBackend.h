// RenderBackend: what draws a RenderFrame. One backend is current for the process: the null
// renderer in headless runs, the OpenGL renderer in windowed and offscreen runs.
#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the frame to the screen (or the offscreen surface).
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    // Draws one view into its target texture now; the pixels are readable right after.
    virtual void DrawToTexture(const View& view, const DirectionalLight& light) = 0;
    // Copies the target's pixels, bottom row first, RGBA8, into out (width*height*4 bytes).
    virtual void ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) = 0;
    // The last frame drawn to the screen, bottom row first, RGBA8; empty where there is none.
    virtual bool ReadScreen(int& width, int& height, std::vector<unsigned char>& out) = 0;

    // Never null: the null renderer until a platform sets its own; SetCurrent(nullptr) returns to it.
    static RenderBackend* Current();
    static void SetCurrent(RenderBackend* backend);
};

}  // namespace engine
