#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace engine::ImageCodec {

namespace {

// libjpeg ends the process on an error unless told otherwise: jump back to the caller instead, and
// keep the message so the caller can say what was wrong with the file.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (a file cut short, bad data in a segment) are counted by libjpeg; keeping the first
// message lets the decoder turn them into a clear failure instead of a half-grey picture.
void KeepFirstWarning(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0) {
        if (cinfo->err->num_warnings == 0) (*cinfo->err->format_message)(cinfo, err->message);
        cinfo->err->num_warnings++;
    }
}

void InstallErrorManager(ErrorManager& err) {
    jpeg_std_error(&err.base);
    err.base.error_exit = JumpOnError;
    err.base.emit_message = KeepFirstWarning;
    err.message[0] = '\0';
}

}  // namespace

bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = &err.base;
    InstallErrorManager(err);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The file's first scanline is the picture's top row, our last.
        JSAMPROW row = const_cast<JSAMPROW>(
            pixels + stride * static_cast<size_t>(height - 1 - static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

namespace {

// The libjpeg calls that may jump back on an error, kept apart from every C++ object with a
// destructor: a longjmp over one would skip it or leave it torn.
bool ReadHeader(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data, size_t size) {
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    return true;
}

// Fills `pixels` (height rows of `stride` bytes, bottom row first) with the picture as RGB.
bool ReadRows(jpeg_decompress_struct& cinfo, ErrorManager& err, uint8_t* pixels, size_t stride, int height) {
    if (setjmp(err.jump)) return false;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + stride * static_cast<size_t>(height - 1 - static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "empty JPEG";
        return false;
    }
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = &err.base;
    InstallErrorManager(err);
    if (!ReadHeader(cinfo, err, bytes.data(), bytes.size())) {
        error = std::string("damaged JPEG: ") + err.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.image_width > static_cast<JDIMENSION>(kMaxSide) ||
        cinfo.image_height > static_cast<JDIMENSION>(kMaxSide)) {
        error = "JPEG of " + std::to_string(cinfo.image_width) + "x" + std::to_string(cinfo.image_height) +
                " pixels is larger than the engine takes";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    DecodedImage decoded;
    decoded.width = static_cast<int>(cinfo.image_width);
    decoded.height = static_cast<int>(cinfo.image_height);
    decoded.channels = 3;
    const size_t stride = static_cast<size_t>(decoded.width) * 3;
    decoded.pixels.resize(stride * static_cast<size_t>(decoded.height));
    const bool read = ReadRows(cinfo, err, decoded.pixels.data(), stride, decoded.height);
    const bool damaged = !read || cinfo.err->num_warnings > 0;
    jpeg_destroy_decompress(&cinfo);
    if (damaged) {
        error = std::string("damaged JPEG: ") + err.message;
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    if (IsPng(bytes)) return DecodePng(bytes, out, error);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error);
    error = bytes.empty() ? "no bytes" : "neither a PNG nor a JPEG picture";
    return false;
}

}  // namespace engine::ImageCodec
