// ImageCodec: PNG and JPEG pictures to and from 8-bit pixels. Pixels are held bottom row first, as
// textures store them; the files hold the top row first, so rows are walked in reverse on the way
// in and out (no copy is made for it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;                 // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;      // bottom row first, width * height * channels bytes
};

namespace ImageCodec {

// Largest side a decoded picture may have; larger claims are treated as damaged files rather than
// letting a few header bytes ask for gigabytes.
inline constexpr int kMaxSide = 16384;

// `pixels`: bottom row first, `channels` 3 or 4. Both return empty on an encoder failure.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality);

bool IsPng(const std::vector<uint8_t>& bytes);
bool IsJpeg(const std::vector<uint8_t>& bytes);

// Decode into `out` (RGBA when the PNG has transparency, RGB otherwise). On failure `out` is
// untouched and `error` says why.
bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);
// Either of the two, by the file's signature.
bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);

}  // namespace ImageCodec
}  // namespace engine
