/*
 * Turns a list of UI elements into batched, indexed draw calls. Draw sets the GL state, drops what
 * can't be seen and passes the rest to AddShape or AddText, which stage quads between BeginElement
 * and EndElement. EndElement only notes which batch those quads belong to; Flush sorts the corners
 * into batch order, uploads them and has DrawBatch issue the calls. Flush runs at the end of the
 * list, and earlier when the glyph atlas fills up. The remembered look and scissor start afresh
 * with each Draw, the remembered texture with each Flush.
 */
#include "engine/gl/GlUiDrawer.h"

#include "engine/render/Texture2D.h"
#include "engine/text/UiTextBox.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// One full turn in radians. The fragment shader has the same value as TAU and compares its angles
// with the sweep AddShape computes from this one, so the two must agree.
constexpr float kTau = 6.28318530718f;

// Built once per look with the look's defines: TEXT, TEXTURED, FILL_HORIZONTAL, FILL_RADIAL.
const char* kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreenSize;
flat out vec4 vColor;
#if defined(TEXT) || defined(TEXTURED)
out vec2 vUv;
#endif
#ifndef TEXT
out vec2 vLocal;
flat out vec4 vShape;
#endif
void main() {
    vColor = aColor;
#if defined(TEXT) || defined(TEXTURED)
    vUv = aUv;
#endif
#ifndef TEXT
    vLocal = aLocal;
    vShape = aShape;
#endif
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures have no mip maps, so every lookup reads level 0 without working out a level first.
const char* kUiFragment = R"(flat in vec4 vColor;
#if defined(TEXT) || defined(TEXTURED)
in vec2 vUv;
#endif
#ifdef TEXT
uniform sampler2D uGlyphs;
#else
in vec2 vLocal;      // from the element's centre, in its unturned frame
flat in vec4 vShape; // half width, half height, corner radius, fill edge or signed sweep
#endif
#ifdef TEXTURED
uniform sampler2D uImage;
#endif
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
    vec4 color = vColor;
#ifdef TEXT
    color.a *= textureLod(uGlyphs, vUv, 0.0).r;
#else
#ifdef TEXTURED
    color *= textureLod(uImage, vUv, 0.0);
#endif
    float radius = vShape.z;
    vec2 q = abs(vLocal) - vShape.xy + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
#ifdef FILL_HORIZONTAL
    coverage *= clamp(vShape.w - vLocal.x + 0.5, 0.0, 1.0);
#endif
#ifdef FILL_RADIAL
    float angle = atan(vLocal.x, vLocal.y);  // from twelve o'clock, clockwise
    if (angle < 0.0) angle += TAU;
    if (vShape.w < 0.0) angle = TAU - angle;
    coverage *= clamp((abs(vShape.w) - angle) * length(vLocal) + 0.5, 0.0, 1.0);
#endif
    color.a *= coverage;
#endif
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

glm::vec4 ClipOf(const UiDraw& element) {
    return {element.clipMin.x, element.clipMin.y, element.clipMax.x, element.clipMax.y};
}

// The clip holds its lower corner in x, y and its upper corner in z, w. A box that merely touches
// an edge counts as outside.
bool OutsideClip(glm::vec2 min, glm::vec2 max, const glm::vec4& clip) {
    return max.x <= clip.x || max.y <= clip.y || min.x >= clip.z || min.y >= clip.w;
}

}  // namespace

std::unique_ptr<GlUiDrawer> GlUiDrawer::Create(std::string& error) {
    std::unique_ptr<GlUiDrawer> drawer(new GlUiDrawer());
    // These are the only looks AddShape and AddText ask for; slots 6 and 7 of programs_, both
    // fills at once, stay empty. The unary plus turns the enumerators into plain unsigned, so the
    // braced list has a single type.
    for (unsigned look : {0u, +kTextured, +kFillHorizontal, kTextured | kFillHorizontal, +kFillRadial,
                          kTextured | kFillRadial, +kText}) {
        std::string defines;
        if (look & kTextured) defines += "#define TEXTURED\n";
        if (look & kFillHorizontal) defines += "#define FILL_HORIZONTAL\n";
        if (look & kFillRadial) defines += "#define FILL_RADIAL\n";
        if (look & kText) defines += "#define TEXT\n";
        LookProgram& built = drawer->programs_[look];
        built.program = GlProgram::Build(kUiVertex, kUiFragment, error, defines);
        // The half-built drawer is destroyed here with its buffer names still 0, which the GL
        // delete calls ignore.
        if (!built.program) return nullptr;
        built.program->Use();
        // Sampler units are stored in the program, so setting them once while it is in use is
        // enough. Draw keeps the atlas on unit 1 and leaves unit 0 active for images.
        if (look & kText) gl.Uniform1i(built.program->Uniform("uGlyphs"), 1);
        if (look & kTextured) gl.Uniform1i(built.program->Uniform("uImage"), 0);
        built.screenSize = built.program->Uniform("uScreenSize");
    }
    drawer->atlas_ = std::make_unique<GlGlyphAtlas>();

    gl.GenVertexArrays(1, &drawer->vertexArray_);
    gl.GenBuffers(1, &drawer->vertexBuffer_);
    gl.GenBuffers(1, &drawer->indexBuffer_);
    gl.BindVertexArray(drawer->vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, drawer->vertexBuffer_);
    // The vertex array remembers this binding, so Flush and DrawBatch reach the index buffer just
    // by having the vertex array bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, drawer->indexBuffer_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The position in this list is the attribute's location in the vertex shader, so both must
    // keep the same order.
    const Attribute attributes[] = {{2, offsetof(Vertex, position)},
                                    {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},
                                    {2, offsetof(Vertex, local)},
                                    {4, offsetof(Vertex, shape)}};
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
    // An empty list leaves the GL state and the stats untouched.
    if (list.empty()) return;
    target_ = {width, height};
    batchesDrawn_ = 0;
    quadsDrawn_ = 0;
    stateChanges_ = 0;
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Enable(GL_BLEND);
    // Colour blends over; alpha accumulates so the frame stays opaque for read-backs.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, atlas_->texture());
    // Unit 0 stays active from here on: DrawBatch binds its images without choosing a unit.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vertexArray_);
    // No look is -1, so the first batch has to select its program. The scissor starts as the whole
    // target, matching the disabled test above.
    usedLook_ = -1;
    boundScissor_ = {0, 0, width, height};
    nextLayout_ = 0;

    for (const UiDraw& element : list) {
        if (element.color.a <= 0.0f || element.max.x <= element.min.x || element.max.y <= element.min.y) continue;
        glm::vec2 screenMin, screenMax;
        // A turned element can reach beyond its own rectangle, so the clip is tested against the
        // box around its turned corners.
        UiTurn(element).Bounds(element.min, element.max, screenMin, screenMax);
        if (OutsideClip(screenMin, screenMax, ClipOf(element))) continue;
        switch (element.kind) {
            case UiDraw::Kind::Panel: AddShape(element, 0); break;
            case UiDraw::Kind::Image: {
                // An empty fill shows nothing, so it is dropped before Get, which would upload the
                // texture or keep it from going idle.
                if (element.fill != UiFill::None && element.fillAmount <= 0.0f) break;
                // An image without a texture gets 0 here and is drawn as a plain coloured shape,
                // still with its fill.
                const GLuint texture = element.texture ? textures_.Get(*element.texture, frame) : 0;
                AddShape(element, texture);
                break;
            }
            case UiDraw::Kind::Text: AddText(element); break;
        }
    }
    Flush();
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
    // Flush leaves these counters running, so they cover the whole list even when a full atlas
    // split it into several flushes.
    stats.drawCalls += batchesDrawn_;
    stats.uiQuads += quadsDrawn_;
    stats.triangles += 2LL * quadsDrawn_;
    stats.stateChanges += 7 + stateChanges_;  // the UI's pipeline set up, then what its batches changed
}

void GlUiDrawer::AddShape(const UiDraw& element, GLuint texture) {
    const glm::vec2 centre = (element.min + element.max) * 0.5f;
    const glm::vec2 halfSize = (element.max - element.min) * 0.5f;
    unsigned look = texture ? kTextured : 0u;
    float fillEdge = 0.0f;  // the bar's end from the centre, or the sweep (negative: counter-clockwise)
    if (element.kind == UiDraw::Kind::Image && element.fill != UiFill::None) {
        const float fill = std::clamp(element.fillAmount, 0.0f, 1.0f);
        if (element.fill == UiFill::Horizontal) {
            look |= kFillHorizontal;
            // Measured from the centre, as the shader's vLocal is. A bar from x 100 to 300 at fill
            // 0.25 ends at 100 + 50 - 200 = -50, so the shader keeps what lies left of -50.
            fillEdge = element.min.x + fill * 2.0f * halfSize.x - centre.x;
        } else if (fill < 1.0f) {
            // A full sweep goes without the mask, whose soft edge would leave a faint seam at
            // twelve o'clock. A quarter fill gives 1.57, or -1.57 when counter-clockwise.
            look |= kFillRadial;
            fillEdge = element.fillClockwise ? fill * kTau : -fill * kTau;
        }
    }
    Vertex common{};
    common.color = element.color;
    // A radius beyond half the shorter side would break the distance formula: a 200 x 40 box
    // asking for 30 gets 20, which makes its ends half circles.
    const float radius = std::min(std::max(0.0f, element.cornerRadius), std::min(halfSize.x, halfSize.y));
    common.shape = {halfSize, radius, fillEdge};
    // uvRect is an origin in x, y and a size in z, w, so the far corner is their sum.
    const glm::vec2 uvMin{element.uvRect.x, element.uvRect.y};
    BeginElement();
    AddQuad(element.min, element.max, uvMin, uvMin + glm::vec2(element.uvRect.z, element.uvRect.w), common,
            UiTurn(element));
    EndElement(look, texture, element);
}

void GlUiDrawer::AddText(const UiDraw& element) {
    // Empty text must not reach LayoutOf: a fresh kept entry has empty text too and could pass for
    // a match.
    if (element.text.empty()) return;
    const TextLayout& layout = LayoutOf(element);

    BeginElement();
    Vertex common{};
    common.color = element.color;
    const glm::vec4 clip = ClipOf(element);
    const UiTurn turn(element);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const glm::vec2 min = placed.position;
        const glm::vec2 max = min + glm::vec2(placed.glyph->width, placed.glyph->height);
        glm::vec2 screenMin, screenMax;
        turn.Bounds(min, max, screenMin, screenMax);
        // Glyphs outside the clip are skipped before Place, so long clipped text takes no atlas
        // room for what isn't seen.
        if (OutsideClip(screenMin, screenMax, clip)) continue;
        const GlGlyphAtlas::Slot* slot = atlas_->Place(*placed.glyph);
        if (!slot) {
            // Full: draw what is queued against the old atlas, then start it afresh.
            EndElement(kText, 0, element);
            // Queued quads hold coordinates into the present atlas, so they must be drawn before
            // Clear gives those places to other glyphs. Flush also empties the staging lists,
            // which is why the element has to begin again after it.
            Flush();
            atlas_->Clear();
            BeginElement();
            slot = atlas_->Place(*placed.glyph);
            // A glyph that finds no room even in a cleared atlas is left out, and the rest of the
            // text goes on.
            if (!slot) continue;
        }
        // Bitmaps are stored top row first, so the quad's top edge takes the slot's first row.
        AddQuad(min, max, {slot->uvMin.x, slot->uvMax.y}, {slot->uvMax.x, slot->uvMin.y}, common, turn);
    }
    EndElement(kText, 0, element);
}

const TextLayout& GlUiDrawer::LayoutOf(const UiDraw& element) {
    // Entries are matched by their turn among the text draws that pass the clip, not by identity.
    // A label added or hidden early in the list shifts those behind it, and they are laid out
    // again where they differ. The returned reference holds only until the next call, which may
    // grow the vector.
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
        kept.layout = LayoutText(element.text,
                                 UiTextBox(element.min, element.max, element.fontSize, element.align, element.bold));
    }
    return kept.layout;
}

void GlUiDrawer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Vertex& common,
                         const UiTurn& turn) {
    // Every corner carries the common colour and shape. The element's box grows by the turned
    // position, because batches are compared by what they cover on the screen.
    const auto corner = [&](glm::vec2 local, glm::vec2 uv) {
        Vertex v = common;
        v.local = local - turn.centre;
        v.position = turn.Apply(local);
        v.uv = uv;
        staged_.push_back(v);
        elementMin_ = glm::min(elementMin_, v.position);
        elementMax_ = glm::max(elementMax_, v.position);
    };
    // The corners go round the rectangle, as the index pattern in Flush expects: 0, 1, 2 and 0, 2,
    // 3 share the diagonal from min to max.
    corner(min, uvMin);
    corner({max.x, min.y}, {uvMax.x, uvMin.y});
    corner(max, uvMax);
    corner({min.x, max.y}, {uvMin.x, uvMax.y});
    // The 0 is a placeholder that EndElement overwrites. One entry per four staged corners keeps
    // the two lists in step.
    quadBatch_.push_back(0);
}

void GlUiDrawer::BeginElement() {
    elementFirstQuad_ = quadBatch_.size();
    // An inside-out box, so the first corner sets both ends.
    elementMin_ = glm::vec2(1e30f);
    elementMax_ = glm::vec2(-1e30f);
}

// The element joins the latest batch of its look, image and clip unless something drawn after
// that batch overlaps it: elements that share no pixel may swap their order, those that do keep it.
void GlUiDrawer::EndElement(unsigned look, GLuint texture, const UiDraw& element) {
    const auto quads = static_cast<uint32_t>(quadBatch_.size() - elementFirstQuad_);
    if (quads == 0) return;
    const ScissorBox scissor = ScissorOf(element);
    size_t chosen = batches_.size();
    // Walks back from the newest batch. The match is tested before the overlap because quads in
    // one batch keep their list order, so joining it is right even when they overlap. For button,
    // label, button, label with the buttons clear of the labels before them, the second button
    // passes the label batch and joins batch 0, and the second label joins batch 1.
    for (size_t i = batches_.size(); i-- > 0;) {
        const Batch& batch = batches_[i];
        if (batch.look == look && batch.texture == texture && batch.scissor == scissor) {
            chosen = i;
            break;
        }
        const bool overlaps = batch.min.x < elementMax_.x && elementMin_.x < batch.max.x &&
                              batch.min.y < elementMax_.y && elementMin_.y < batch.max.y;
        if (overlaps) break;
    }
    if (chosen == batches_.size()) batches_.push_back({look, texture, scissor, elementMin_, elementMax_});
    Batch& batch = batches_[chosen];
    // The joined batch covers more now, and later elements must test against the larger box.
    batch.min = glm::min(batch.min, elementMin_);
    batch.max = glm::max(batch.max, elementMax_);
    batch.quads += quads;
    std::fill(quadBatch_.begin() + static_cast<std::ptrdiff_t>(elementFirstQuad_), quadBatch_.end(),
              static_cast<uint32_t>(chosen));
}

// A pixel is drawn when its centre lies inside the clip, edges included.
GlUiDrawer::ScissorBox GlUiDrawer::ScissorOf(const UiDraw& element) const {
    // Pixel n has its centre at n + 0.5. A clip from 10.5 to 20.5 starts at ceil(10) = 10 and ends
    // before floor(20) + 1 = 21, which keeps 11 pixels; a start of 10.6 gives 11.
    const auto first = [](float edge, int size) {
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), 0.0f, static_cast<float>(size)));
    };
    const auto pastLast = [](float edge, int size) {
        return static_cast<int>(std::clamp(std::floor(edge - 0.5f) + 1.0f, 0.0f, static_cast<float>(size)));
    };
    const int x = first(element.clipMin.x, target_.x), y = first(element.clipMin.y, target_.y);
    const int right = pastLast(element.clipMax.x, target_.x), top = pastLast(element.clipMax.y, target_.y);
    // An inverted clip, or one off the target, becomes an empty box, since GL rejects a negative
    // scissor size.
    return {x, y, std::max(0, right - x), std::max(0, top - y)};
}

void GlUiDrawer::Flush() {
    const auto quads = static_cast<uint32_t>(quadBatch_.size());
    if (quads > indexedQuads_) {
        // Quad k is the corners 4k..4k+3; the pattern only ever grows, so steady frames upload no indices.
        indexedQuads_ = std::max(quads, 2 * indexedQuads_);
        std::vector<uint32_t> indices;
        indices.reserve(6 * static_cast<size_t>(indexedQuads_));
        for (uint32_t first = 0; first < 4 * indexedQuads_; first += 4)
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                      indices.data(), GL_STATIC_DRAW);
    }
    if (quads > 0) {
        // Running totals give each batch its own stretch of the stream: batches of 3, 2 and 4
        // quads start at quads 0, 3 and 5.
        uint32_t next = 0;
        for (Batch& batch : batches_) {
            batch.firstQuad = next;
            next += batch.quads;
        }
        vertices_.resize(staged_.size());
        // Quads are taken in staged order, so those of one batch keep the order of the list. With
        // the starts above, the second quad of the second batch lands at vertex 4 * (3 + 1) = 16.
        for (size_t quad = 0; quad < quads; ++quad) {
            Batch& batch = batches_[quadBatch_[quad]];
            std::copy_n(staged_.begin() + static_cast<std::ptrdiff_t>(4 * quad), 4,
                        vertices_.begin() + 4 * static_cast<std::ptrdiff_t>(batch.firstQuad + batch.placed++));
        }
        // The vertex array does not keep the GL_ARRAY_BUFFER binding, so it has to be made again
        // before the upload.
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                      GL_STREAM_DRAW);
        // The texture cache may have bound other textures while uploading since the last batch drew.
        boundTexture_ = 0;
        for (const Batch& batch : batches_)
            DrawBatch(batch);
    }
    staged_.clear();
    quadBatch_.clear();
    batches_.clear();
}

void GlUiDrawer::DrawBatch(const Batch& batch) {
    if (usedLook_ != static_cast<int>(batch.look)) {
        LookProgram& look = programs_[batch.look];
        look.program->Use();
        // A uniform stays with its program, so the size is sent only when this look last drew to
        // another target size. It must follow Use, because it goes to the program in use.
        if (look.screenSizeSet != target_) {
            gl.Uniform2f(look.screenSize, static_cast<float>(target_.x), static_cast<float>(target_.y));
            look.screenSizeSet = target_;
        }
        usedLook_ = static_cast<int>(batch.look);
        ++stateChanges_;
    }
    if ((batch.look & kTextured) && batch.texture != boundTexture_) {
        gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        boundTexture_ = batch.texture;
        ++stateChanges_;
    }
    if (batch.scissor != boundScissor_) {
        // A clip covering the whole target cuts nothing, so the test is switched off instead of
        // being given a box.
        if (batch.scissor == ScissorBox{0, 0, target_.x, target_.y}) {
            gl.Disable(GL_SCISSOR_TEST);
        } else {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
        }
        boundScissor_ = batch.scissor;
        ++stateChanges_;
    }
    // The offset is in bytes: a batch starting at quad 3 begins at 6 * 4 * 3 = 72. The indices
    // count from the start of the stream, so no base vertex is needed.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * batch.quads), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(6 * sizeof(uint32_t) * batch.firstQuad));
    ++batchesDrawn_;
    quadsDrawn_ += static_cast<int>(batch.quads);
}

}  // namespace engine
