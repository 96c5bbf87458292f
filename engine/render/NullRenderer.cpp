/*
 * Records each frame and texture view it is handed, and turns views into RGBA8 bytes on the CPU.
 * Drawing a frame just stores a copy; the painting waits until the screen is read back, when the
 * stored views and then the UI entries are laid over one buffer in order. A draw to a texture
 * paints at once into the target's own pixels, through the same Paint. Boxes are clipped before
 * they reach the fill helpers, which write without bounds checks of their own.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/UiTurn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

struct PixelBox {
    int x0, y0, x1, y1;  // half-open
};

// Boxes that don't overlap come out inverted: x 5..8 against 0..4 gives 5..4. The fill helpers
// treat x1 <= x0 or y1 <= y0 as empty, so callers need no test of their own.
PixelBox Clip(PixelBox b, const PixelBox& bounds) {
    return {std::max(b.x0, bounds.x0), std::max(b.y0, bounds.y0), std::min(b.x1, bounds.x1),
            std::min(b.y1, bounds.y1)};
}

void ToBytes(const glm::vec4& c, unsigned char out[4]) {
    // The clamp comes first because a value past 255 would wrap in the cast; 0.5 becomes 127.5 and
    // rounds to 128.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

void FillBox(std::vector<unsigned char>& pixels, int width, const PixelBox& box, const glm::vec4& color) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    unsigned char rgba[4];
    ToBytes(color, rgba);
    for (int y = box.y0; y < box.y1; ++y) {
        unsigned char* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) +
                                            static_cast<size_t>(box.x0)) * 4;
        for (int x = box.x0; x < box.x1; ++x, p += 4) std::memcpy(p, rgba, 4);
    }
}

// Alpha-blends over what is there, for the UI's translucent panels.
void BlendBox(std::vector<unsigned char>& pixels, int width, const PixelBox& box, const glm::vec4& color) {
    if (color.a >= 1.0f) return FillBox(pixels, width, box, color);
    if (box.x1 <= box.x0 || box.y1 <= box.y0 || color.a <= 0.0f) return;
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = box.y0; y < box.y1; ++y) {
        unsigned char* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) +
                                            static_cast<size_t>(box.x0)) * 4;
        // Only the three colour bytes are mixed; the alpha byte keeps its value. At a = 0.25,
        // white over 100 gives 75 + 63.75, stored as 139.
        for (int x = box.x0; x < box.x1; ++x, p += 4)
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(std::lround(p[c] * (1.0f - a) + std::clamp(color[c], 0.0f, 1.0f) * 255.0f * a));
    }
}

// Blends a turned UI entry over what is there: each pixel whose centre its rectangle covers.
void BlendTurned(std::vector<unsigned char>& pixels, int width, const PixelBox& bounds, const UiDraw& ui) {
    const UiTurn turn(ui);
    glm::vec2 lo, hi;
    turn.Bounds(ui.min, ui.max, lo, hi);
    // Clipping happens in screen space, before the turn is undone, so the clip rectangle itself
    // stays upright.
    lo = glm::max(lo, glm::vec2(ui.clipMin));
    hi = glm::min(hi, glm::vec2(ui.clipMax));
    const PixelBox box = Clip({static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                               static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y))},
                              bounds);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Turning the pixel centre back lets the test below use the entry's unturned min and
            // max.
            const glm::vec2 p = turn.Undo({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (p.x >= ui.min.x && p.y >= ui.min.y && p.x < ui.max.x && p.y < ui.max.y)
                BlendBox(pixels, width, {x, y, x + 1, y + 1}, ui.color);
        }
}

// Shading ignores normals: a fixed 0.65 of the light is added to the ambient, capped at 1. Ambient
// 0.2 with white light of intensity 1 gives 0.85.
glm::vec4 Lit(const glm::vec4& color, const DirectionalLight& light) {
    const glm::vec3 shade = glm::min(light.ambient + light.color * (0.65f * light.intensity), glm::vec3(1.0f));
    return {glm::vec3(color) * shade, 1.0f};
}

struct ProjectedDraw {
    float depth;
    PixelBox box;
    glm::vec4 color;
};

}  // namespace

void NullRenderer::Paint(const View& view, const DirectionalLight& light, int width, int height,
                         std::vector<unsigned char>& pixels) {
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // A buffer already of the right size keeps its contents, so several views can share it, each
    // replacing just its own viewport.
    if (pixels.size() != size) {
        pixels.assign(size, 0);
        for (size_t i = 3; i < size; i += 4) pixels[i] = 255;
    }
    const PixelBox all{0, 0, width, height};
    const float vx = view.viewport.x * static_cast<float>(width), vy = view.viewport.y * static_cast<float>(height);
    const float vw = view.viewport.z * static_cast<float>(width), vh = view.viewport.w * static_cast<float>(height);
    // Edges are rounded rather than sizes, so neighbouring viewports meet: split in half at width
    // 101, both put the shared edge at 51.
    const PixelBox port = Clip({static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy)),
                                static_cast<int>(std::lround(vx + vw)), static_cast<int>(std::lround(vy + vh))},
                               all);
    if (port.x1 <= port.x0 || port.y1 <= port.y0) return;

    for (int y = port.y0; y < port.y1; ++y) {
        // Sampled at row centres: four rows give 0.125, 0.375, 0.625 and 0.875, from the horizon
        // colour up.
        const float t = (static_cast<float>(y - port.y0) + 0.5f) / static_cast<float>(port.y1 - port.y0);
        const glm::vec4 color = view.clearSky ? glm::mix(view.skyHorizon, view.skyTop, t) : view.clearColor;
        FillBox(pixels, width, {port.x0, y, port.x1, y + 1}, glm::vec4(glm::vec3(color), 1.0f));
    }

    std::vector<ProjectedDraw> projected;
    projected.reserve(view.draws.size());
    const float focal = view.projection[1][1];
    for (const MeshDraw& draw : view.draws) {
        if (!draw.mesh) continue;
        // model[3] is the translation column, so the mesh's origin alone decides whether it is
        // drawn. Testing w first also keeps the division below away from zero.
        const glm::vec4 clip = view.projection * (view.view * draw.model[3]);
        if (clip.w <= 0.0f || std::abs(clip.z) > clip.w) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const float scale = std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                                      glm::length(glm::vec3(draw.model[2]))});
        // Takes the mesh as 0.5 in radius before scaling. With scale 2, focal 1, w 10 and a
        // viewport 200 high this gives 10 pixels; the floor of 1 keeps distant meshes visible.
        const float radius = std::max(1.0f, 0.5f * scale * focal / clip.w * 0.5f * vh);
        const float cx = vx + (ndc.x * 0.5f + 0.5f) * vw, cy = vy + (ndc.y * 0.5f + 0.5f) * vh;
        const PixelBox box{static_cast<int>(std::lround(cx - radius)), static_cast<int>(std::lround(cy - radius)),
                           static_cast<int>(std::lround(cx + radius)), static_cast<int>(std::lround(cy + radius))};
        projected.push_back({clip.w, Clip(box, port), Lit(draw.color, light)});
    }
    // Far to near, so nearer boxes overwrite farther ones; the stable sort leaves equal depths in
    // submission order.
    std::stable_sort(projected.begin(), projected.end(),
                     [](const ProjectedDraw& a, const ProjectedDraw& b) { return a.depth > b.depth; });
    for (const ProjectedDraw& p : projected) FillBox(pixels, width, p.box, p.color);
}

void NullRenderer::DrawFrame(const RenderFrame& frame) {
    lastFrame_ = frame;
    ++framesDrawn_;
}

void NullRenderer::DrawToTexture(const View& view, const DirectionalLight& light) {
    if (!view.target) return;
    RenderTexture& target = *view.target;
    // Must precede Paint, which writes into the target's pixels.
    if (!target.IsCreated()) target.Create();
    Paint(view, light, target.width(), target.height(), target.cpuPixels());
    lastTextureView_ = view;
    ++textureDraws_;
}

void NullRenderer::ReadTarget(const RenderTexture& target, std::vector<unsigned char>& out) {
    if (target.IsCreated()) {
        out.assign(target.cpuPixels().begin(), target.cpuPixels().end());
        return;
    }
    // A target not yet created reads as opaque black at its full size, and stays uncreated.
    out.assign(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()) * 4, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

bool NullRenderer::ReadScreen(int& width, int& height, std::vector<unsigned char>& out) {
    if (framesDrawn_ == 0) return false;
    width = std::max(1, lastFrame_.width);
    height = std::max(1, lastFrame_.height);
    // Sized here so that Paint finds a matching buffer and doesn't clear it between views.
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    for (const View& view : lastFrame_.views) Paint(view, lastFrame_.light, width, height, out);
    const PixelBox all{0, 0, width, height};
    for (const UiDraw& ui : lastFrame_.ui) {
        if (ui.kind == UiDraw::Kind::Text) continue;
        if (ui.rotation != 0.0f) {
            BlendTurned(out, width, all, ui);
            continue;
        }
        const glm::vec2 lo = glm::max(ui.min, glm::vec2(ui.clipMin)), hi = glm::min(ui.max, glm::vec2(ui.clipMax));
        const PixelBox box{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                           static_cast<int>(std::lround(hi.x)), static_cast<int>(std::lround(hi.y))};
        BlendBox(out, width, Clip(box, all), ui.color);
    }
    return true;
}

}  // namespace engine
