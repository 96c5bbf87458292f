/*
 * Turns the text of two settings into LoopOptions fields. The parsers match whole words exactly
 * and return nullopt for the rest, which ReadRenderSettings answers with a warning.
 */
#include "engine/platform/RenderSettings.h"

#include "engine/core/Debug.h"
#include "engine/gl/GlRenderer.h"
#include "engine/system/Settings.h"

#include <string>

namespace engine {

std::optional<int> ParseMsaaSetting(std::string_view text) {
    if (text == "auto") return GlRenderer::kSamplesForDriver;
    // The text "0" means one sample, like "off"; it is not the 0 of LoopOptions::samples.
    if (text == "off" || text == "1" || text == "0") return 1;
    for (const auto& [name, samples] : {std::pair{"2", 2}, std::pair{"4", 4}, std::pair{"8", 8}})
        if (text == name) return samples;
    return std::nullopt;
}

std::optional<bool> ParseRenderApiSetting(std::string_view text) {
    if (text == "gl33") return false;
    if (text == "gles3") return true;
    return std::nullopt;
}

// An unknown word leaves the field untouched, so the fallbacks named in the warnings hold when
// `loop` comes in with its defaults.
void ReadRenderSettings(LoopOptions& loop) {
    const std::string msaa = Settings::GetString("render.msaa");
    if (auto samples = ParseMsaaSetting(msaa)) loop.samples = *samples;
    else Debug::LogWarning("settings: render.msaa \"" + msaa + "\" is none of auto, off, 1, 2, 4, 8; auto it is");
    const std::string api = Settings::GetString("render.api");
    if (auto gles = ParseRenderApiSetting(api)) loop.gles = *gles;
    else Debug::LogWarning("settings: render.api \"" + api + "\" is neither gl33 nor gles3; gl33 it is");
}

}  // namespace engine
