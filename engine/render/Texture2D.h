// Texture2D: a picture held on the CPU (and mirrored on the GPU by the backend that draws it).
// Rows are stored bottom row first, the order GPUs read pixels back in, so a read-back copies
// straight in and GetRawTextureData hands out that same order.
#pragma once

#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D {
public:
    // Sides below 1 are raised to 1. The pixels start opaque black. Mipmaps are not kept: the
    // argument exists so call sites read as they do in other engines.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    // Copies `source` (pixels, origin bottom left) of the active render target, or of the screen
    // when none is active, to (destX, destY) of this texture. Parts outside either side are left
    // out with a warning. The CPU copy changes at once; Apply() hands it to the GPU.
    void ReadPixels(const Rect& source, int destX, int destY);
    // Marks the CPU pixels as changed so backends upload them again.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // The pixel bytes, bottom row first, width * height * bytesPerPixel (a copy).
    std::vector<uint8_t> GetRawTextureData() const { return pixels_; }
    // The same bytes without copying, for backends and encoders.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Colours in 0..1; alpha reads 1 for RGB24. Out-of-range coordinates are clamped.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    // Every pixel set to one colour.
    void Fill(const glm::vec4& color);

    std::vector<uint8_t> EncodeToPNG() const;
    // Quality 1..100 (clamped); 75 is the usual choice.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    // Decodes a PNG or JPEG picture into this texture, taking its size (RGB24 for JPEG and opaque
    // PNG, RGBA32 for PNG with transparency). Bytes that are neither, or a damaged file, return
    // false with a warning in the log and leave the texture as it was.
    bool LoadImage(const std::vector<uint8_t>& data);

    // Unique for the process; with revision() lets a backend cache its GPU copy.
    uint64_t id() const { return id_; }
    uint64_t revision() const { return revision_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t revision_ = 1;
};

}  // namespace engine
