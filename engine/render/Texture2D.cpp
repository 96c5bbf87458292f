/*
 * Holds picture bytes on the CPU and changes them by pixel writes, read-backs from the render
 * backend, or decoding an image file. ReadPixels takes its source from RenderTexture::active, or
 * from the screen when that is null, so the caller sets the target first. Pixel writes and
 * read-backs leave the revision alone; Apply raises it once the edits are done, which tells a
 * backend that its copy is out of date. LoadImage raises it itself.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

std::atomic<uint64_t> nextTextureId{1};

// Zero bytes are already black, so only four-channel pixels need a second pass to set alpha, at
// bytes 3, 7, 11 and so on.
std::vector<uint8_t> OpaqueBlack(int width, int height, int channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                static_cast<size_t>(channels), 0);
    if (channels == 4)
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// bytesPerPixel() reads format_, so format_ and both sides must stay declared before pixels_ in
// the class: members are initialised in declaration order.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format),
      pixels_(OpaqueBlack(width_, height_, bytesPerPixel())), id_(nextTextureId++) {}

void Texture2D::Apply(bool, bool) { ++revision_; }

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    // The read-back buffer is kept between calls: a capture every frame should not allocate.
    static thread_local std::vector<uint8_t> readBack;
    int srcWidth = 0;
    int srcHeight = 0;
    RenderBackend* backend = RenderBackend::Current();
    if (RenderTexture* target = RenderTexture::active) {
        // A target that was never drawn into is created here, so it has storage to read from.
        if (!target->IsCreated()) target->Create();
        backend->ReadTarget(*target, readBack);
        srcWidth = target->width();
        srcHeight = target->height();
    } else if (!backend->ReadScreen(srcWidth, srcHeight, readBack)) {
        Debug::LogWarning("Texture2D.ReadPixels: nothing has been drawn to the screen yet");
        return;
    }
    // The row copies below trust srcWidth and srcHeight, so a shorter buffer would be read past
    // its end.
    if (readBack.size() < static_cast<size_t>(srcWidth) * static_cast<size_t>(srcHeight) * 4) {
        Debug::LogWarning("Texture2D.ReadPixels: the backend returned fewer pixels than the target holds");
        return;
    }

    // The corner is rounded down and the size to the nearest whole pixel, so x 2.7 with width 10.4
    // reads 10 columns from column 2.
    const int x0 = static_cast<int>(std::floor(source.x));
    const int y0 = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    // Clip against the source, then against this texture, moving both corners together.
    const int left = std::max({0, -x0, -destX});
    // These limits are offsets within the requested rectangle, used for source and destination
    // alike. With x0 -10, w 100, destX 0, a 200-pixel-wide source and a 64-pixel-wide texture,
    // left is 10 and right is 64: source columns 0 to 53 land in columns 10 to 63.
    const int bottom = std::max({0, -y0, -destY});
    const int right = std::min({w, srcWidth - x0, width_ - destX});
    const int top = std::min({h, srcHeight - y0, height_ - destY});
    if (left != 0 || bottom != 0 || right != w || top != h)
        Debug::LogWarning("Texture2D.ReadPixels: the rectangle reaches outside the source or the texture; "
                          "only the overlap is read");
    // With no overlap, right - left could be negative, and the copy would turn it into a huge
    // size_t.
    if (right <= left || top <= bottom) return;

    const int channels = bytesPerPixel();
    const int count = right - left;
    for (int row = bottom; row < top; ++row) {
        // The read-back has four bytes a pixel whatever this texture's format, so the two row
        // addresses use different strides.
        const uint8_t* src = readBack.data() +
                             (static_cast<size_t>(y0 + row) * static_cast<size_t>(srcWidth) +
                              static_cast<size_t>(x0 + left)) * 4;
        uint8_t* dst = pixels_.data() +
                       (static_cast<size_t>(destY + row) * static_cast<size_t>(width_) +
                        static_cast<size_t>(destX + left)) * static_cast<size_t>(channels);
        if (channels == 4) {
            std::memcpy(dst, src, static_cast<size_t>(count) * 4);
        } else {
            // An RGB24 texture drops the source's alpha, so the pixels are copied one by one.
            for (int i = 0; i < count; ++i, src += 4, dst += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const int channels = bytesPerPixel();
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                         static_cast<size_t>(x)) * static_cast<size_t>(channels);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const int channels = bytesPerPixel();
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                   static_cast<size_t>(x)) * static_cast<size_t>(channels);
    // Writes as many components as the format has, so alpha is ignored for RGB24.
    for (int c = 0; c < channels; ++c) p[c] = ToByte(color[c]);
}

void Texture2D::Fill(const glm::vec4& color) {
    const int channels = bytesPerPixel();
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Steps a whole pixel at a time and copies the first three or four prepared bytes, converting
    // the colour only once.
    for (size_t i = 0; i < pixels_.size(); i += static_cast<size_t>(channels))
        std::memcpy(pixels_.data() + i, bytes, static_cast<size_t>(channels));
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(pixels_.data(), width_, height_, bytesPerPixel());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(pixels_.data(), width_, height_, bytesPerPixel(), quality);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& data) {
    DecodedImage image;
    std::string error;
    // Decoding goes into a local image, and the members change only after it succeeds; that is
    // what keeps the old picture on failure.
    if (!ImageCodec::Decode(data, image, error)) {
        Debug::LogWarning("Texture2D.LoadImage: " + error + " (" + std::to_string(data.size()) + " bytes)");
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    format_ = image.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_ = std::move(image.pixels);
    // The id stays the same while size and format may change, so a backend that sees a new
    // revision must check those too.
    ++revision_;
    return true;
}

}  // namespace engine
