/*
 * Checks how the words of the render settings become a sample count and a choice of API, first
 * through the parsers alone, then from the settings store through ReadRenderSettings into a
 * LoopOptions. The store and the log outlive a test, so the last test empties both before it
 * starts and puts the defaults back when it ends.
 */
#include "engine/core/Debug.h"
#include "engine/gl/GlRenderer.h"
#include "engine/system/Settings.h"
#include "engine/platform/RenderSettings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderSettings, MsaaWordsAndCounts) {
    // An empty optional means the word is refused. The match is exact: 16 and 3 are numbers but
    // not accepted counts, and "Auto" and "4x" fail too.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"auto", GlRenderer::kSamplesForDriver}, {"off", 1}, {"0", 1}, {"1", 1}, {"2", 2}, {"4", 4}, {"8", 8},
        {"16", std::nullopt}, {"3", std::nullopt}, {"", std::nullopt}, {"Auto", std::nullopt}, {"4x", std::nullopt},
    };
    for (const auto& [text, samples] : cases) EXPECT_EQ(ParseMsaaSetting(text), samples) << '"' << text << '"';
}

TEST(RenderSettings, ApiNames) {
    // True picks GLES. An empty optional differs from false, so an unknown name can't pass for
    // "gl33".
    EXPECT_EQ(ParseRenderApiSetting("gl33"), false);
    EXPECT_EQ(ParseRenderApiSetting("gles3"), true);
    EXPECT_EQ(ParseRenderApiSetting("gles"), std::nullopt);
    EXPECT_EQ(ParseRenderApiSetting("vulkan"), std::nullopt);
}

TEST(RenderSettings, MultisamplingSuitsTheDriver) {
    EXPECT_EQ(GlRenderer::SamplesForDriver("llvmpipe (LLVM 15.0.6, 256 bits)"), 1);
    EXPECT_EQ(GlRenderer::SamplesForDriver("softpipe"), 1);
    EXPECT_EQ(GlRenderer::SamplesForDriver("Mali-G78"), 4);
    // This name mentions LLVM as well, yet gets 4 samples.
    EXPECT_EQ(GlRenderer::SamplesForDriver("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"), 4);
}

// A word the game doesn't know leaves the default and says so in the log.
TEST(RenderSettings, UnknownWordsKeepTheDefaultsAndAreLogged) {
    Settings::ResetToDefaults();
    Debug::ClearLines();
    Settings::Set("render.msaa", "lots");
    Settings::Set("render.api", "vulkan");
    LoopOptions loop;
    ReadRenderSettings(loop);
    EXPECT_EQ(loop.samples, GlRenderer::kSamplesForDriver);
    EXPECT_FALSE(loop.gles);
    EXPECT_TRUE(Debug::Contains("render.msaa \"lots\""));
    EXPECT_TRUE(Debug::Contains("render.api \"vulkan\""));

    Settings::Set("render.msaa", "off");
    Settings::Set("render.api", "gles3");
    // The same loop is read into again, so known words must replace the values already there.
    ReadRenderSettings(loop);
    EXPECT_EQ(loop.samples, 1);
    EXPECT_TRUE(loop.gles);
    Settings::ResetToDefaults();
}

}  // namespace
}  // namespace engine
