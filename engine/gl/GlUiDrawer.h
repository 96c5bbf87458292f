// GlUiDrawer: the screen-space UI list over the finished views. Panels are rounded rectangles
// cut by a distance field in the fragment shader; images add a texture and a fill mask (horizontal
// bar, or a radial sweep from twelve o'clock); text samples the glyph atlas. One shader source is
// built as a program per look (text, or a shape with or without a texture and with its fill),
// each holding only the work its elements need: a software rasteriser runs every branch of a
// shader for every pixel, so one program for all would pay for the atlas, the image and the sweep
// everywhere. The list goes into one vertex stream in batches of one look, image and clip; an
// element joins an earlier batch of its kind when nothing drawn since overlaps it, so a HUD of
// buttons and labels costs a draw call for the buttons and one for the labels. A clip is the
// scissor, not a test per pixel. A turned element's corners are turned on the way in while the
// shader cuts its shape and fill in the element's own unturned frame (Vertex::local); clipping
// stays upright on the screen.
#pragma once

#include "engine/gl/GlFrameStats.h"
#include "engine/gl/GlGlyphAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiTurn.h"
#include "engine/text/TextLayout.h"

#include <array>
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
        glm::vec2 local;  // the same corner in the element's unturned rectangle, from its centre
        glm::vec4 shape;  // half width, half height, corner radius, fill edge or signed sweep
    };

private:
    // What a program draws; its index in programs_. Text stands alone, shapes combine a texture
    // with one fill.
    enum Look : unsigned { kTextured = 1, kFillHorizontal = 2, kFillRadial = 4, kText = 8, kLooks = 9 };
    struct LookProgram {
        std::unique_ptr<GlProgram> program;
        GLint screenSize = -1;
        glm::ivec2 screenSizeSet{-1};
    };
    // The pixels a clip keeps, as a scissor box; the whole target needs no scissor.
    struct ScissorBox {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ScissorBox&) const = default;
    };
    struct Batch {
        unsigned look = 0;
        GLuint texture = 0;  // textured looks only
        ScissorBox scissor;
        glm::vec2 min{0}, max{0};  // the screen box around everything it draws
        uint32_t quads = 0;
        uint32_t firstQuad = 0;  // where its quads start in the uploaded stream
        uint32_t placed = 0;
    };

    GlUiDrawer() = default;
    void AddShape(const UiDraw& element, GLuint texture);
    void AddText(const UiDraw& element);
    // An element's quads are staged between these two; the end gives them to a batch.
    void BeginElement();
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Vertex& common,
                 const UiTurn& turn);
    void EndElement(unsigned look, GLuint texture, const UiDraw& element);
    ScissorBox ScissorOf(const UiDraw& element) const;
    void Flush();
    void DrawBatch(const Batch& batch);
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

    std::array<LookProgram, kLooks> programs_;
    std::unique_ptr<GlGlyphAtlas> atlas_;
    GlTextureCache textures_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    uint32_t indexedQuads_ = 0;  // quads the index buffer holds: its pattern never changes, only grows
    glm::ivec2 target_{0};
    // What the draws of this list left bound, so a batch changes only what differs.
    int usedLook_ = -1;
    GLuint boundTexture_ = 0;
    ScissorBox boundScissor_;
    int batchesDrawn_ = 0;
    int quadsDrawn_ = 0;
    int stateChanges_ = 0;
    glm::vec2 elementMin_{0}, elementMax_{0};
    size_t elementFirstQuad_ = 0;
    std::vector<Vertex> staged_;       // four corners a quad, in list order
    std::vector<uint32_t> quadBatch_;  // the batch of each staged quad
    std::vector<Vertex> vertices_;     // the staged quads in batch order, as uploaded
    std::vector<Batch> batches_;
    std::vector<KeptLayout> layouts_;  // the text draws of the latest list, in its order
    size_t nextLayout_ = 0;
};

}  // namespace engine
