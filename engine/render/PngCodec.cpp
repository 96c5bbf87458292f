#include "engine/render/ImageCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine::ImageCodec {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// How many bytes of a sample of rows equal the same channel of their left neighbour.
double ShareOfRepeatedBytes(const uint8_t* pixels, int width, int height, int channels) {
    const int sampleRows = std::min(height, 16);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    size_t repeated = 0, total = 0;
    for (int i = 0; i < sampleRows; ++i) {
        const uint8_t* row = pixels + stride * static_cast<size_t>(i * height / sampleRows);
        for (size_t b = static_cast<size_t>(channels); b < stride; ++b) repeated += row[b] == row[b - channels];
        total += stride - static_cast<size_t>(channels);
    }
    return total ? static_cast<double>(repeated) / static_cast<double>(total) : 1.0;
}

}  // namespace

bool IsPng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }

    std::vector<uint8_t> out;
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = pixels + stride * static_cast<size_t>(height - 1 - y);

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Captures are encoded during play, so speed wins over size. A rendered frame's flat shading
    // and smooth gradients become runs of equal bytes under the "sub" filter, which run-length
    // matching packs at a fraction of the cost of a full match search (about 25 ms for 1080p).
    // Noisy pictures have no runs to find; plain Huffman coding after the cheaper "up" filter is
    // then the fastest zlib offers (about 65 ms instead of 75).
    const bool smooth = ShareOfRepeatedBytes(pixels, width, height, channels) >= 0.4;
    png_set_filter(png, PNG_FILTER_TYPE_BASE, smooth ? PNG_FILTER_SUB : PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, smooth ? Z_RLE : Z_HUFFMAN_ONLY);
    png_set_compression_buffer_size(png, 256 * 1024);
    out.reserve(stride * static_cast<size_t>(height) / 2);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("unreadable PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide)) {
        error = "PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels is larger than the engine takes";
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A negative stride asks libpng for the rows bottom first, the texture's own order.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        error = std::string("damaged PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = channels;
    out.pixels = std::move(pixels);
    png_image_free(&image);
    return true;
}

}  // namespace engine::ImageCodec
