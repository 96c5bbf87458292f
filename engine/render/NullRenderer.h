// NullRenderer: the backend of headless runs. It draws nothing on a screen but keeps what it was
// given for tests, and paints render targets with a cheap deterministic picture of the view: the
// sky (or clear colour), then each mesh as a square of its lit colour where its centre projects,
// nearest on top. Equal frames give equal bytes, and no byte is ever left unset.
#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace engine {

class NullRenderer final : public RenderBackend {
public:
    void DrawFrame(const RenderFrame& frame) override;
    void DrawToTexture(const View& view, const DirectionalLight& light) override;
    void ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) override;
    // The last frame painted the way targets are (views, then UI panels and images as flat
    // rectangles, turned ones turned); false before the first frame.
    bool ReadScreen(int& width, int& height, std::vector<unsigned char>& out) override;

    const RenderFrame& lastFrame() const { return lastFrame_; }
    int framesDrawn() const { return framesDrawn_; }
    const View& lastTextureView() const { return lastTextureView_; }
    int textureDraws() const { return textureDraws_; }

    // Paints `view` into `pixels` (RGBA8, bottom row first, width x height) inside its viewport.
    static void Paint(const View& view, const DirectionalLight& light, int width, int height,
                      std::vector<unsigned char>& pixels);

private:
    RenderFrame lastFrame_;
    int framesDrawn_ = 0;
    View lastTextureView_;
    int textureDraws_ = 0;
};

}  // namespace engine
