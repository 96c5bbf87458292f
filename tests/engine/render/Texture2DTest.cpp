/*
 * Checks how textures hold, encode, decode and receive pixels. Textures keep the bottom row first
 * while PNG and JPEG files keep the top row first, so Coordinates gives pixels values that tell
 * their place, and two helpers decode the files with libpng and libjpeg directly, apart from the
 * engine's own loader. The ReadPixels tests copy from RenderTexture::active, or from the backend's
 * screen when that is null; both are global, so the fixture sets them up and clears them again.
 */
#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

using namespace engine;

namespace {

// A texture whose every pixel tells its place: red = x, green = y, blue = a pattern.
std::shared_ptr<Texture2D> Coordinates(int w, int h, TextureFormat format) {
    auto tex = std::make_shared<Texture2D>(w, h, format);
    // Dividing by 255 makes the stored byte equal the coordinate: pixel (3, 2) holds red 3, green
    // 2 and blue 3 * 7 + 2 * 3 = 27. Alpha alternates between full and half, so a lost or shifted
    // alpha channel shows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, {x / 255.0f, y / 255.0f, ((x * 7 + y * 3) % 256) / 255.0f, ((x + y) % 2 ? 0.5f : 1.0f)});
    return tex;
}

// Decoded by libpng directly, rows top first as the file holds them.
std::vector<uint8_t> ReadPngFileTopFirst(const std::vector<uint8_t>& bytes, int& w, int& h) {
    png_image image{};
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which works out the buffer from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return out;
}

// Decoded by libjpeg directly, rows top first.
std::vector<uint8_t> ReadJpegTopFirst(const std::vector<uint8_t>& bytes, int& w, int& h) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before the decompressor is created, since creating it
    // can already report errors. The standard one ends the process on a fatal error, so pass only
    // whole pictures.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header picks a default colour space, so the choice must come after it and before
    // decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // libjpeg advances output_scanline as it reads, so the row pointer is worked out afresh
        // for each line.
        JSAMPROW row = out.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

std::filesystem::path TempFile(const std::string& name) { return support::TempFolder("render") / name; }

}  // namespace

TEST(Texture2D, RawDataIsBottomRowFirstWithFormatStride) {
    auto rgb = Coordinates(4, 3, TextureFormat::RGB24);
    const std::vector<uint8_t> raw = rgb->GetRawTextureData();
    ASSERT_EQ(raw.size(), 4u * 3u * 3u);
    // Byte 0 is pixel (0, 0), the bottom-left; the next row starts after width * 3 bytes.
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[1], 0);
    // Byte 13 is the green of pixel (0, 1), so it holds y = 1. The next two checks read pixel (3,
    // 2), which starts at byte (2 * 4 + 3) * 3 = 33.
    EXPECT_EQ(raw[4 * 3 + 1], 1);
    EXPECT_EQ(raw[(2 * 4 + 3) * 3 + 0], 3);
    EXPECT_EQ(raw[(2 * 4 + 3) * 3 + 1], 2);

    auto rgba = Coordinates(4, 3, TextureFormat::RGBA32);
    EXPECT_EQ(rgba->GetRawTextureData().size(), 4u * 3u * 4u);
    EXPECT_EQ(rgba->GetRawTextureData()[3], 255);
    // The alpha of pixel (1, 0): 0.5 * 255 = 127.5, rounded up.
    EXPECT_EQ(rgba->GetRawTextureData()[7], 128);
}

TEST(Texture2D, NewTextureIsOpaqueBlackAndApplyRaisesRevision) {
    Texture2D tex(2, 2, TextureFormat::RGBA32);
    for (size_t i = 0; i < tex.pixels().size(); ++i) EXPECT_EQ(tex.pixels()[i], i % 4 == 3 ? 255 : 0);
    const uint64_t before = tex.revision();
    tex.Apply();
    EXPECT_GT(tex.revision(), before);
    EXPECT_NE(Texture2D(1, 1).id(), tex.id());
}

// Flat-shaded and busy pictures take different encoder settings; both must come back exactly.
TEST(Texture2D, PngRoundTripIsExactAndKeepsFormat) {
    for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        // At 37 pixels an RGB row takes 111 bytes, not a multiple of four, so any row padding
        // would upset the comparison.
        auto busy = Coordinates(37, 21, format);
        auto flat = std::make_shared<Texture2D>(37, 21, format);
        flat->Fill({0.2f, 0.4f, 0.6f, 0.8f});
        for (int x = 5; x < 20; ++x) flat->SetPixel(x, 10, {1, 1, 0, 1});
        for (const auto& source : {busy, flat}) {
            const std::vector<uint8_t> png = source->EncodeToPNG();
            Texture2D loaded(2, 2);
            ASSERT_TRUE(loaded.LoadImage(png));
            EXPECT_EQ(loaded.width(), 37);
            EXPECT_EQ(loaded.height(), 21);
            EXPECT_EQ(loaded.format(), format);
            EXPECT_EQ(loaded.pixels(), source->pixels());
        }
    }
}

TEST(Texture2D, PngFileHoldsTopRowFirst) {
    auto source = Coordinates(5, 4, TextureFormat::RGB24);
    int w = 0, h = 0;
    const std::vector<uint8_t> top = ReadPngFileTopFirst(source->EncodeToPNG(), w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 4);
    EXPECT_EQ(top[1], 3);  // the file's first pixel is the picture's top-left, y = 3
    // Byte 46 is the green of the first pixel in the file's last row, which is the texture's row y
    // = 0.
    EXPECT_EQ(top[(3 * 5) * 3 + 1], 0);
}

TEST(Texture2D, JpegIsTopRowFirstAndCloseToTheSource) {
    Texture2D source(64, 32, TextureFormat::RGB24);
    source.Fill({0, 0, 1, 1});
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 64; ++x) source.SetPixel(x, y, {1, 0, 0, 1});  // red top half, blue bottom
    const std::vector<uint8_t> jpg = source.EncodeToJPG(75);
    int w = 0, h = 0;
    const std::vector<uint8_t> top = ReadJpegTopFirst(jpg, w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    EXPECT_GT(top[0], 200);  // top-left is red
    EXPECT_LT(top[2], 60);

    Texture2D loaded(2, 2);
    ASSERT_TRUE(loaded.LoadImage(jpg));
    EXPECT_EQ(loaded.format(), TextureFormat::RGB24);
    EXPECT_EQ(loaded.width(), 64);
    // Row 2 is near the bottom again after loading, so it must be blue; the bounds are loose
    // because JPEG is lossy.
    const glm::vec4 bottom = loaded.GetPixel(10, 2);
    EXPECT_GT(bottom.b, 0.8f);
    EXPECT_LT(bottom.r, 0.25f);
}

TEST(Texture2D, JpegQualityChangesSizeAndIsClamped) {
    auto source = Coordinates(128, 128, TextureFormat::RGBA32);
    const size_t low = source->EncodeToJPG(10).size();
    const size_t high = source->EncodeToJPG(95).size();
    EXPECT_LT(low, high);
    // Qualities above 100 count as 100, so the bytes match exactly.
    EXPECT_EQ(source->EncodeToJPG(500), source->EncodeToJPG(100));
    EXPECT_FALSE(source->EncodeToJPG(-3).empty());
}

TEST(Texture2D, EncodedFilesReadBackByImageMagickAtTheirSize) {
    const char* identify = "/usr/bin/identify";
    if (!std::filesystem::exists(identify)) GTEST_SKIP() << "ImageMagick is not installed";
    auto source = Coordinates(320, 180, TextureFormat::RGB24);
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string magick;
    } files[] = {{"a.png", source->EncodeToPNG(), "PNG"}, {"a.jpg", source->EncodeToJPG(75), "JPEG"}};
    for (const auto& file : files) {
        const auto path = TempFile(file.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the command reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()),
                                                    static_cast<std::streamsize>(file.bytes.size()));
        // Error text joins the output, so a failure shows its reason in the comparison below.
        const std::string command = std::string(identify) + " -format '%w %h %m' '" + path.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[256] = {};
        const size_t n = fread(line, 1, sizeof line - 1, pipe);
        // Waits for the command to finish, so the file is not removed while it is being read.
        pclose(pipe);
        std::filesystem::remove(path);
        EXPECT_EQ(std::string(line, n), "320 180 " + file.magick) << file.name;
    }
}

TEST(Texture2D, LoadImageRefusesBadBytesAndKeepsTheTexture) {
    // Big enough that the cuts and damage below land in the picture data, past the headers.
    auto good = Coordinates(96, 64, TextureFormat::RGB24);
    const std::vector<uint8_t> png = good->EncodeToPNG();
    const std::vector<uint8_t> jpg = good->EncodeToJPG(75);
    std::vector<uint8_t> pngBadCrc = png;
    pngBadCrc[png.size() / 2] ^= 0x5A;
    std::vector<uint8_t> jpgCorrupt = jpg;
    // In JPEG data 0xFF introduces a marker, so this run cannot pass for ordinary picture data.
    for (size_t i = jpg.size() * 3 / 4; i < jpg.size() * 3 / 4 + 40; ++i) jpgCorrupt[i] = 0xFF;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png truncated", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png damaged", pngBadCrc},
        {"jpeg marker only", {0xFF, 0xD8, 0xFF}},
        {"jpeg truncated", std::vector<uint8_t>(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() * 3 / 4))},
        {"jpeg damaged", jpgCorrupt},
        {"ppm", {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 1, 2, 3}},
    };
    for (const auto& c : cases) {
        Texture2D tex(2, 2, TextureFormat::RGBA32);
        tex.SetPixel(1, 1, {1, 0, 0, 1});
        const std::vector<uint8_t> before = tex.pixels();
        const uint64_t revision = tex.revision();
        // Otherwise the message from the case before would satisfy the check at the end of the
        // loop.
        Debug::ClearLines();
        // libjpeg by itself only warns about many cut or damaged streams and fills in the rest, so
        // the loader has to count such warnings as failure.
        EXPECT_FALSE(tex.LoadImage(c.bytes)) << c.name;
        EXPECT_EQ(tex.width(), 2) << c.name;
        EXPECT_EQ(tex.format(), TextureFormat::RGBA32) << c.name;
        EXPECT_EQ(tex.pixels(), before) << c.name;
        EXPECT_EQ(tex.revision(), revision) << c.name;
        EXPECT_TRUE(Debug::Contains("Texture2D.LoadImage")) << c.name;
    }
}

TEST(Texture2D, LoadImageRefusesPicturesClaimingHugeSizes) {
    // A valid 1 x 1 PNG whose header is rewritten to claim 100000 x 100000 pixels (CRC fixed).
    auto tiny = Coordinates(1, 1, TextureFormat::RGB24);
    std::vector<uint8_t> png = tiny->EncodeToPNG();
    const uint32_t side = 100000;
    // Width and height follow the 8-byte signature, the chunk length and its type, so they start
    // at bytes 16 and 20. They are big-endian: 100000 becomes 00 01 86 A0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(side >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(side >> (24 - 8 * i));
    }
    // The checksum covers the chunk's 4-byte type and 13 bytes of data, and is stored right after
    // them at byte 29. Without it the file could be refused for a bad checksum and the size never
    // tested.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    Texture2D tex(2, 2);
    // Even at three bytes a pixel the claimed picture would take 30,000,000,000 bytes.
    EXPECT_FALSE(tex.LoadImage(png));
    EXPECT_EQ(tex.width(), 2);
}

class ReadPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderBackend::SetCurrent(&backend);
        target.Create();
        // Target pixel (x, y) holds red = x, green = y.
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                uint8_t* p = target.cpuPixels().data() + (y * target.width() + x) * 4;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = 7;
            }
        RenderTexture::active = &target;
    }
    void TearDown() override {
        RenderTexture::active = nullptr;
        RenderBackend::SetCurrent(nullptr);
    }
    // Declared before the target, so it is destroyed after it.
    NullRenderer backend;
    RenderTexture target{8, 6, 24};
};

TEST_F(ReadPixelsTest, CopiesTheActiveTargetKeepingRowOrder) {
    Texture2D tex(8, 6, TextureFormat::RGB24);
    tex.ReadPixels(Rect(0, 0, 8, 6), 0, 0);
    EXPECT_EQ(tex.GetRawTextureData()[0], 0);
    // With the rows flipped, green here would be 1 instead of 4.
    const glm::vec4 p = tex.GetPixel(5, 4);
    EXPECT_EQ(std::lround(p.r * 255), 5);
    EXPECT_EQ(std::lround(p.g * 255), 4);
    EXPECT_EQ(std::lround(p.b * 255), 7);
}

TEST_F(ReadPixelsTest, SubRectangleLandsAtTheDestination) {
    Texture2D tex(4, 4, TextureFormat::RGBA32);
    // Source pixels (2, 1) to (3, 2) land on (1, 1) to (2, 2), so red at (1, 1) is the source's x
    // = 2 and green at (2, 2) its y = 2.
    tex.ReadPixels(Rect(2, 1, 2, 2), 1, 1);
    EXPECT_EQ(tex.GetPixel(0, 0), glm::vec4(0, 0, 0, 1));  // untouched
    EXPECT_EQ(std::lround(tex.GetPixel(1, 1).r * 255), 2);
    EXPECT_EQ(std::lround(tex.GetPixel(2, 2).g * 255), 2);
    EXPECT_EQ(tex.GetPixel(3, 3), glm::vec4(0, 0, 0, 1));
}

TEST_F(ReadPixelsTest, OutsideTheSourceIsClippedWithAWarning) {
    Texture2D tex(4, 4, TextureFormat::RGB24);
    Debug::ClearLines();
    // Only columns 6 and 7 and rows 4 and 5 exist in the 8 x 6 target, so a 2 x 2 corner is copied
    // and (1, 1) comes from (7, 5).
    tex.ReadPixels(Rect(6, 4, 4, 4), 0, 0);
    EXPECT_TRUE(Debug::Contains("Texture2D.ReadPixels"));
    EXPECT_EQ(std::lround(tex.GetPixel(1, 1).r * 255), 7);
    EXPECT_EQ(std::lround(tex.GetPixel(1, 1).g * 255), 5);
    EXPECT_EQ(tex.GetPixel(2, 2), glm::vec4(0, 0, 0, 1));
}

TEST_F(ReadPixelsTest, WithoutActiveTargetReadsTheScreen) {
    RenderTexture::active = nullptr;
    Texture2D tex(4, 4, TextureFormat::RGB24);
    Debug::ClearLines();
    tex.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_TRUE(Debug::Contains("nothing has been drawn"));

    RenderFrame frame;
    frame.width = 4;
    frame.height = 4;
    View view;
    view.clearSky = false;
    view.clearColor = {0, 1, 0, 1};
    frame.views.push_back(view);
    backend.DrawFrame(frame);
    // The same call that only gave a message before now finds a drawn frame to copy.
    tex.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(tex.GetPixel(3, 3), glm::vec4(0, 1, 0, 1));
}

TEST(RenderTexture, ActiveIsClearedWhenTheTargetEnds) {
    {
        RenderTexture target(4, 4);
        EXPECT_FALSE(target.IsCreated());
        EXPECT_TRUE(target.Create());
        EXPECT_EQ(target.cpuPixels().size(), 64u);
        RenderTexture::active = &target;
        // Frees the pixels while the object lives on; by the end of the scope active must no
        // longer point at it.
        target.Release();
        EXPECT_FALSE(target.IsCreated());
        EXPECT_TRUE(target.cpuPixels().empty());
    }
    EXPECT_EQ(RenderTexture::active, nullptr);
}
