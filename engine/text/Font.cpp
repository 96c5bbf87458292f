/*
 * Opens font files with FreeType and turns characters into coverage bitmaps, line metrics and
 * kerning in pixels. The face has one current size, so GetGlyph, Metrics and Kerning go through
 * SelectSize before asking FreeType for anything scaled. Glyphs stay in glyphs_, keyed by size and
 * character, and are handed out by reference. Each Font shares ownership of the FreeType library,
 * which must outlive its faces.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

struct Font::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

namespace {

// FreeType gives these lengths in 64ths of a pixel: 832 becomes 13.0.
float FromFixed26(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// The FreeType library is shared by every font and lives as long as the last of them.
std::shared_ptr<Font::Library> Font::SharedLibrary(std::string& error) {
    static std::weak_ptr<Font::Library> shared;
    if (auto existing = shared.lock()) return existing;
    auto library = std::make_shared<Font::Library>();
    if (FT_Init_FreeType(&library->handle) != 0) {
        // Cleared so that ~Library does not shut down a library that never started.
        library->handle = nullptr;
        error = "FreeType could not start";
        return nullptr;
    }
    shared = library;
    return library;
}

int ClampFontPixelSize(float fontSize) {
    // Infinity and NaN have no whole number for lround to give, so they are caught first. 13.5
    // rounds to 14; 0.2 rounds to 0 and is raised to 1.
    if (!std::isfinite(fontSize)) return 1;
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
    auto library = SharedLibrary(error);
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, path.c_str(), 0, &face) != 0) {
        error = "cannot open font " + path;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        error = "font " + path + " is not scalable";
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(library), face, path));
}

Font::Font(std::shared_ptr<Library> library, void* face, std::string path)
    : library_(std::move(library)), face_(face), path_(std::move(path)) {}

// Members are destroyed after the destructor's body, so library_ still holds the library while the
// face is released.
Font::~Font() { FT_Done_Face(static_cast<FT_Face>(face_)); }

bool Font::SelectSize(int pixelSize) {
    // selectedSize_ starts at 0, which no clamped size equals, so the first clamped size reaches
    // FreeType.
    if (selectedSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    selectedSize_ = pixelSize;
    return true;
}

const Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size fills the upper 32 bits and the character the lower 32, so no two pairs share a
    // key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | character;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    // Stored before rendering: if a step below fails, the blank glyph stays in the map and later
    // calls return it without trying again. References into an unordered_map survive later
    // insertions, which lets a layout keep pointers to glyphs.
    Glyph& glyph = glyphs_[key];
    glyph.pixelSize = pixelSize;
    auto face = static_cast<FT_Face>(face_);
    if (!SelectSize(pixelSize)) return glyph;
    glyph.glyphIndex = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, glyph.glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return glyph;

    const FT_GlyphSlot slot = face->glyph;
    glyph.advance = FromFixed26(slot->advance.x);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        // pitch is the byte distance between rows and can exceed the width, so each row is copied
        // on its own into the tightly packed coverage. A copy is needed because the next
        // FT_Load_Glyph reuses the slot.
        const unsigned char* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + row * glyph.width);
    }
    return glyph;
}

LineMetrics Font::Metrics(int pixelSize) {
    LineMetrics metrics;
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (!SelectSize(pixelSize)) return metrics;
    const FT_Size_Metrics& size = static_cast<FT_Face>(face_)->size->metrics;
    metrics.ascender = FromFixed26(size.ascender);
    // FreeType's descender is negative below the baseline; the sign is turned to give a positive
    // depth, so -256 becomes 4.0.
    metrics.descender = -FromFixed26(size.descender);
    metrics.lineHeight = FromFixed26(size.height);
    return metrics;
}

float Font::Kerning(const Glyph& left, const Glyph& right) {
    auto face = static_cast<FT_Face>(face_);
    if (!FT_HAS_KERNING(face) || left.pixelSize != right.pixelSize || !SelectSize(left.pixelSize)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, left.glyphIndex, right.glyphIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return FromFixed26(delta.x);
}

}  // namespace engine
