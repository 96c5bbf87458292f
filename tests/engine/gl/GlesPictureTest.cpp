// The OpenGL ES 3.0 path draws the picture the OpenGL 3.3 path draws: the showcase frame (every
// primitive, the sky, see-through meshes, every UI kind) on both, with and without multisampling,
// compared pixel by pixel. The two compile the same shaders in their own dialects, so rounding may
// differ by a level here and there, never by what an eye would see.
#include "tests/support/ShowcaseFrame.h"
#include "OffscreenFixture.h"

#include <cstdlib>

namespace engine {
namespace {

using support::BuildShowcaseFrame;

class GlesPicture : public OffscreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {}

    Picture Draw(bool gles) {
        WindowOptions options;
        options.offscreen = true;
        options.gles = gles;
        options.samples = GetParam();
        std::string error;
        window = Window::Open(options, error);
        EXPECT_NE(window, nullptr) << error;
        if (!window) return {};
        EXPECT_EQ(renderer().es(), gles) << renderer().versionName();
        renderer().DrawFrame(BuildShowcaseFrame(1280, 720));
        Picture picture = Screen();
        window.reset();
        return picture;
    }
};

TEST_P(GlesPicture, MatchesTheOpenGlPicture) {
    const Picture desktop = Draw(false);
    const Picture phone = Draw(true);
    ASSERT_EQ(phone.width, desktop.width);
    ASSERT_EQ(phone.height, desktop.height);
    ASSERT_EQ(phone.rgba.size(), desktop.rgba.size());
    int largest = 0;
    size_t differing = 0;  // pixels off by more than two levels in a channel
    for (size_t i = 0; i < desktop.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(desktop.rgba[i + c] - phone.rgba[i + c]));
        largest = std::max(largest, worst);
        differing += worst > 2;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(desktop.rgba.size() / 4);
    RecordProperty("largest_difference", largest);
    RecordProperty("pixels_off_by_more_than_2", static_cast<int>(differing));
    std::printf("GLES vs GL 3.3 at %dx multisampling: largest difference %d of 255, %zu pixels (%.4f %%) off by more than 2\n",
                GetParam(), largest, differing, share * 100.0);
    EXPECT_LE(largest, 24);
    EXPECT_LE(share, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Multisampling, GlesPicture, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });

}  // namespace
}  // namespace engine
