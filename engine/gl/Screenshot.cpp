/*
 * Reads the backend's last frame, drops its alpha, encodes it as PNG and writes it out, stopping
 * at the first step that fails with the reason in error.
 */
#include "engine/gl/Screenshot.h"

#include "engine/render/ImageCodec.h"

#include <fstream>
#include <vector>

namespace engine {

bool SaveScreenshotPng(RenderBackend& backend, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    if (!backend.ReadScreen(width, height, rgba) || rgba.empty()) {
        error = "no frame has been drawn yet";
        return false;
    }
    // The screen is opaque; three channels make the file a quarter smaller.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Pixel 2 is read from byte 8 and written to byte 6.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    const std::vector<uint8_t> png = ImageCodec::EncodePng(rgb.data(), width, height, 3);
    if (png.empty()) {
        error = "the PNG encoder failed";
        return false;
    }
    // Opened only once the encoding has succeeded, so an earlier failure leaves an existing file
    // alone.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // Stream errors stick, so this one test after close covers opening, writing and flushing.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
