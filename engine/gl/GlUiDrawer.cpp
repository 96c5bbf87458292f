#include "engine/gl/GlUiDrawer.h"

#include "engine/render/Texture2D.h"
#include "engine/text/UiTextBox.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Element kinds and fill modes as the shader reads them from Vertex::params.
constexpr float kKindShape = 0;
constexpr float kKindTexturedShape = 1;
constexpr float kKindText = 2;
constexpr float kFillNone = 0;
constexpr float kFillHorizontal = 1;
constexpr float kFillRadialClockwise = 2;
constexpr float kFillRadialCounterClockwise = 3;

const char* kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec2 aLocal;
uniform vec2 uScreenSize;
out vec2 vPixel;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vRect;
flat out vec4 vParams;
flat out vec4 vClip;
void main() {
    vPixel = aPosition;
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vRect = aRect;
    vParams = aParams;
    vClip = aClip;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(in vec2 vPixel;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vRect;
flat in vec4 vParams;
flat in vec4 vClip;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) discard;
    float kind = vParams.x;
    vec4 color = vColor;
    if (kind > 1.5) {
        color.a *= texture(uGlyphs, vUv).r;
    } else {
        if (kind > 0.5) color *= texture(uImage, vUv);
        vec2 center = (vRect.xy + vRect.zw) * 0.5;
        vec2 halfSize = (vRect.zw - vRect.xy) * 0.5;
        float radius = min(vParams.y, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal - center) - halfSize + radius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float coverage = clamp(0.5 - distance, 0.0, 1.0);
        float fill = vParams.z;
        float mode = vParams.w;
        if (mode > 0.5 && mode < 1.5) {
            coverage *= clamp(vRect.x + fill * 2.0 * halfSize.x - vLocal.x + 0.5, 0.0, 1.0);
        } else if (mode > 1.5 && fill < 1.0) {
            vec2 p = vLocal - center;
            float angle = atan(p.x, p.y);  // from twelve o'clock, clockwise
            if (angle < 0.0) angle += TAU;
            if (mode > 2.5) angle = TAU - angle;
            coverage *= clamp((fill * TAU - angle) * length(p) + 0.5, 0.0, 1.0);
        }
        color.a *= coverage;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

float FillMode(const UiDraw& element) {
    switch (element.fill) {
        case UiFill::Horizontal: return kFillHorizontal;
        case UiFill::Radial360: return element.fillClockwise ? kFillRadialClockwise : kFillRadialCounterClockwise;
        case UiFill::None: break;
    }
    return kFillNone;
}

glm::vec4 ClipOf(const UiDraw& element) {
    return {element.clipMin.x, element.clipMin.y, element.clipMax.x, element.clipMax.y};
}

bool OutsideClip(glm::vec2 min, glm::vec2 max, const glm::vec4& clip) {
    return max.x <= clip.x || max.y <= clip.y || min.x >= clip.z || min.y >= clip.w;
}

}  // namespace

std::unique_ptr<GlUiDrawer> GlUiDrawer::Create(std::string& error) {
    std::unique_ptr<GlUiDrawer> drawer(new GlUiDrawer());
    drawer->program_ = GlProgram::Build(kUiVertex, kUiFragment, error);
    if (!drawer->program_) return nullptr;
    GlProgram& program = *drawer->program_;
    program.Use();
    gl.Uniform1i(program.Uniform("uImage"), 0);
    gl.Uniform1i(program.Uniform("uGlyphs"), 1);
    drawer->screenSizeUniform_ = program.Uniform("uScreenSize");
    drawer->atlas_ = std::make_unique<GlGlyphAtlas>();

    gl.GenVertexArrays(1, &drawer->vertexArray_);
    gl.GenBuffers(1, &drawer->vertexBuffer_);
    gl.GenBuffers(1, &drawer->indexBuffer_);
    gl.BindVertexArray(drawer->vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, drawer->vertexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, drawer->indexBuffer_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    const Attribute attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},    {4, offsetof(Vertex, rect)},
                                    {4, offsetof(Vertex, params)},   {4, offsetof(Vertex, clip)},
                                    {2, offsetof(Vertex, local)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               reinterpret_cast<const void*>(attributes[i].offset));
    }
    gl.BindVertexArray(0);
    return drawer;
}

GlUiDrawer::~GlUiDrawer() {
    gl.DeleteVertexArrays(1, &vertexArray_);
    gl.DeleteBuffers(1, &vertexBuffer_);
    gl.DeleteBuffers(1, &indexBuffer_);
}

void GlUiDrawer::Draw(const std::vector<UiDraw>& list, int width, int height, uint64_t frame, GlFrameStats& stats) {
    if (list.empty()) return;
    batches_ = 0;
    quads_ = 0;
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Enable(GL_BLEND);
    // Colour blends over; alpha accumulates so the frame stays opaque for read-backs.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    gl.Uniform2f(screenSizeUniform_, static_cast<float>(width), static_cast<float>(height));
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, atlas_->texture());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vertexArray_);
    batchTexture_ = 0;
    nextLayout_ = 0;

    for (const UiDraw& element : list) {
        if (element.color.a <= 0.0f || element.max.x <= element.min.x || element.max.y <= element.min.y) continue;
        glm::vec2 screenMin, screenMax;
        UiTurn(element).Bounds(element.min, element.max, screenMin, screenMax);
        if (OutsideClip(screenMin, screenMax, ClipOf(element))) continue;
        switch (element.kind) {
            case UiDraw::Kind::Panel: AddShape(element, 0); break;
            case UiDraw::Kind::Image: {
                if (element.fill != UiFill::None && element.fillAmount <= 0.0f) break;
                const GLuint texture = element.texture ? textures_.Get(*element.texture, frame) : 0;
                AddShape(element, texture);
                break;
            }
            case UiDraw::Kind::Text: AddText(element); break;
        }
    }
    Flush();
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
    stats.drawCalls += batches_;
    stats.uiQuads += quads_;
    stats.triangles += 2LL * quads_;
    stats.stateChanges += 8 + batches_;  // the UI's pipeline set up, then a texture bind per batch
}

void GlUiDrawer::AddShape(const UiDraw& element, GLuint texture) {
    if (texture) UseTexture(texture);
    Vertex common{};
    common.color = element.color;
    common.rect = {element.min, element.max};
    const float fill = element.kind == UiDraw::Kind::Image ? std::clamp(element.fillAmount, 0.0f, 1.0f) : 1.0f;
    const float fillMode = element.kind == UiDraw::Kind::Image ? FillMode(element) : kFillNone;
    common.params = {texture ? kKindTexturedShape : kKindShape, std::max(0.0f, element.cornerRadius), fill, fillMode};
    common.clip = ClipOf(element);
    const glm::vec2 uvMin{element.uvRect.x, element.uvRect.y};
    AddQuad(element.min, element.max, uvMin, uvMin + glm::vec2(element.uvRect.z, element.uvRect.w), common,
            UiTurn(element));
}

void GlUiDrawer::AddText(const UiDraw& element) {
    if (element.text.empty()) return;
    const TextLayout& layout = LayoutOf(element);

    Vertex common{};
    common.color = element.color;
    common.rect = {element.min, element.max};
    common.params = {kKindText, 0, 1, kFillNone};
    common.clip = ClipOf(element);
    const UiTurn turn(element);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const glm::vec2 min = placed.position;
        const glm::vec2 max = min + glm::vec2(placed.glyph->width, placed.glyph->height);
        glm::vec2 screenMin, screenMax;
        turn.Bounds(min, max, screenMin, screenMax);
        if (OutsideClip(screenMin, screenMax, common.clip)) continue;
        const GlGlyphAtlas::Slot* slot = atlas_->Place(*placed.glyph);
        if (!slot) {
            // Full: draw what is queued against the old atlas, then start it afresh.
            Flush();
            atlas_->Clear();
            slot = atlas_->Place(*placed.glyph);
            if (!slot) continue;
        }
        // Bitmaps are stored top row first, so the quad's top edge takes the slot's first row.
        AddQuad(min, max, {slot->uvMin.x, slot->uvMax.y}, {slot->uvMax.x, slot->uvMin.y}, common, turn);
    }
}

const TextLayout& GlUiDrawer::LayoutOf(const UiDraw& element) {
    if (nextLayout_ == layouts_.size()) layouts_.emplace_back();
    KeptLayout& kept = layouts_[nextLayout_++];
    if (kept.text != element.text || kept.min != element.min || kept.max != element.max ||
        kept.fontSize != element.fontSize || kept.bold != element.bold || kept.align != element.align) {
        kept.text = element.text;
        kept.min = element.min;
        kept.max = element.max;
        kept.fontSize = element.fontSize;
        kept.bold = element.bold;
        kept.align = element.align;
        kept.layout =
            LayoutText(element.text, UiTextBox(element.min, element.max, element.fontSize, element.align, element.bold));
    }
    return kept.layout;
}

void GlUiDrawer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Vertex& common,
                         const UiTurn& turn) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    const auto corner = [&](glm::vec2 local, glm::vec2 uv) {
        Vertex v = common;
        v.local = local;
        v.position = turn.Apply(local);
        v.uv = uv;
        vertices_.push_back(v);
    };
    corner(min, uvMin);
    corner({max.x, min.y}, {uvMax.x, uvMin.y});
    corner(max, uvMax);
    corner({min.x, max.y}, {uvMin.x, uvMax.y});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void GlUiDrawer::UseTexture(GLuint texture) {
    if (texture == batchTexture_) return;
    // The cache may have bound the new texture while uploading it; what is queued wants the old one.
    gl.BindTexture(GL_TEXTURE_2D, batchTexture_);
    Flush();
    batchTexture_ = texture;
    gl.BindTexture(GL_TEXTURE_2D, texture);
}

void GlUiDrawer::Flush() {
    if (indices_.empty()) return;
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                  indices_.data(), GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    ++batches_;
    quads_ += static_cast<int>(indices_.size() / 6);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
