/*
 * Packs glyph bitmaps into a square texture in rows and remembers where each one went. Place
 * answers from the slot map if it can, and otherwise picks or opens a shelf, uploads the bitmap
 * and records its texture coordinates. Slots are keyed by the glyph's address, so a glyph has to
 * stay where it is while its slot is in use.
 */
#include "engine/gl/GlGlyphAtlas.h"

#include "engine/text/Font.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // empty texels between glyphs so filtering never bleeds a neighbour in
}

GlGlyphAtlas::GlGlyphAtlas(int size) : size_(size) {
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<unsigned char> blank(static_cast<size_t>(size) * size, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlGlyphAtlas::~GlGlyphAtlas() { gl.DeleteTextures(1, &texture_); }

// The texture itself is kept, and new uploads overwrite it. Pointers returned by Place dangle
// after this call.
void GlGlyphAtlas::Clear() {
    shelves_.clear();
    slots_.clear();
    nextShelfY_ = 0;
}

const GlGlyphAtlas::Slot* GlGlyphAtlas::Place(const Glyph& glyph) {
    if (auto found = slots_.find(&glyph); found != slots_.end()) return &found->second;
    const int w = glyph.width + kGap;
    const int h = glyph.height + kGap;
    if (w > size_ || h > size_) return nullptr;

    // A shelf a little taller than the glyph wastes less than opening a new one.
    Shelf* chosen = nullptr;
    for (Shelf& shelf : shelves_) {
        // The height limit keeps small glyphs from wasting tall shelves: with h = 20, shelves 20
        // to 27 texels high are accepted.
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w <= size_) {
            chosen = &shelf;
            break;
        }
    }
    if (!chosen) {
        if (nextShelfY_ + h > size_) return nullptr;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        chosen = &shelves_.back();
    }
    const int x = chosen->x;
    const int y = chosen->y;
    chosen->x += w;

    // The atlas lives on texture unit 1 while the UI draws; unit 0 belongs to images.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    // Coverage rows are packed bytes; the default alignment of 4 would skew a glyph 5 texels wide.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE,
                     glyph.coverage.data());
    gl.ActiveTexture(GL_TEXTURE0);
    const float scale = 1.0f / static_cast<float>(size_);
    Slot slot{glm::vec2(x, y) * scale, glm::vec2(x + glyph.width, y + glyph.height) * scale};
    // Map nodes do not move when the map grows, so this pointer stays valid until Clear.
    return &slots_.emplace(&glyph, slot).first->second;
}

}  // namespace engine
