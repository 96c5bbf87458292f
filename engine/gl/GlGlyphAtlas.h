// GlGlyphAtlas: one single-channel texture holding every glyph bitmap drawn lately, packed in
// shelves. Glyphs go in the first time they are drawn; when it fills up it starts over, and the
// glyphs of the current text go in again.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <glm/vec2.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph;

class GlGlyphAtlas {
public:
    struct Slot {
        glm::vec2 uvMin{0};  // the bitmap's top-left texel corner
        glm::vec2 uvMax{0};  // its bottom-right
    };

    explicit GlGlyphAtlas(int size = 1024);
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    // Where the glyph's bitmap is, adding it if needed; null when there is no room left. Uploads
    // go through texture unit 1 and leave unit 0 active.
    const Slot* Place(const Glyph& glyph);
    void Clear();
    GLuint texture() const { return texture_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    int size_;
    GLuint texture_ = 0;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<const Glyph*, Slot> slots_;
};

}  // namespace engine
