// GlUiDrawer: the screen-space UI list over the finished views. Panels are rounded rectangles
// cut by a distance field in the fragment shader; images add a texture and a fill mask (horizontal
// bar, or a radial sweep from twelve o'clock); text samples the glyph atlas. Everything goes into
// one vertex stream and is drawn in list order, broken into a new batch only when an image brings
// its own texture, so a full HUD costs a handful of draw calls. A turned element's corners are
// turned on the way in while the shader cuts its shape and fill in the element's own unturned
// frame (Vertex::local); clipping stays upright on the screen.
#pragma once

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlGlyphAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiTurn.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlUiDrawer {
public:
    static std::unique_ptr<GlUiDrawer> Create(std::string& error);
    ~GlUiDrawer();

    // Draws into the bound framebuffer, which is width x height pixels, and adds what it cost to stats.
    void Draw(const std::vector<UiDraw>& list, int width, int height, uint64_t frame, GlFrameStats& stats);
    GlTextureCache& textures() { return textures_; }

    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 rect;    // the element's rectangle: min x, min y, max x, max y
        glm::vec4 params;  // kind, corner radius, fill amount, fill mode
        glm::vec4 clip;    // min x, min y, max x, max y
        glm::vec2 local;   // the same corner in the element's unturned rectangle
    };

private:
    GlUiDrawer() = default;
    void AddShape(const UiDraw& element, GLuint texture);
    void AddText(const UiDraw& element);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Vertex& common,
                 const UiTurn& turn);
    void UseTexture(GLuint texture);
    void Flush();
    // The layout of a text draw: the one kept from the frame before when the same text was drawn
    // in the same place and style at this point of the list, so a steady frame lays out nothing.
    const TextLayout& LayoutOf(const UiDraw& element);

    struct KeptLayout {
        std::string text;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        float fontSize = 0.0f;
        bool bold = false;
        UiTextAlign align = UiTextAlign::MiddleCenter;
        TextLayout layout;
    };

    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlGlyphAtlas> atlas_;
    GlTextureCache textures_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint screenSizeUniform_ = -1;
    GLuint batchTexture_ = 0;
    int batches_ = 0;  // draw calls of the list being drawn
    int quads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<KeptLayout> layouts_;  // the text draws of the latest list, in its order
    size_t nextLayout_ = 0;
};

}  // namespace engine
