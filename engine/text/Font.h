// Font: one TrueType face rasterised by FreeType at whole pixel sizes. Glyphs are rendered once per
// size and kept, so measuring and drawing the same text twice costs a lookup. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    float advance = 0;   // pen movement to the next glyph, pixels
    int bearingX = 0;    // left edge of the bitmap from the pen, pixels
    int bearingY = 0;    // top edge of the bitmap above the baseline, pixels
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;  // width*height, top row first, 0..255
    uint32_t glyphIndex = 0;              // the face's own glyph number (kerning, caches)
    int pixelSize = 0;
};

struct LineMetrics {
    float ascender = 0;    // above the baseline, pixels
    float descender = 0;   // below the baseline, pixels (positive)
    float lineHeight = 0;  // baseline to baseline, pixels
};

class Font {
public:
    // Opens a font file; null with a reason in error when it can't be read as a font.
    static std::unique_ptr<Font> Open(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Sizes are clamped to 1..512 pixels; a character the face lacks draws as its missing-glyph box.
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    LineMetrics Metrics(int pixelSize);
    float Kerning(const Glyph& left, const Glyph& right);
    const std::string& path() const { return path_; }

private:
    struct Library;
    static std::shared_ptr<Library> SharedLibrary(std::string& error);
    Font(std::shared_ptr<Library> library, void* face, std::string path);
    bool SelectSize(int pixelSize);

    std::shared_ptr<Library> library_;
    void* face_;  // FT_Face, kept opaque so users needn't see FreeType
    std::string path_;
    int selectedSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

int ClampFontPixelSize(float fontSize);

}  // namespace engine
