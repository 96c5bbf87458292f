/*
 * Opens each style's font the first time it is asked for and hands out a pointer that the static
 * slots own, so callers must not delete it.
 */
#include "engine/text/Fonts.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct FontSlot {
    std::unique_ptr<Font> font;
    bool tried = false;
};

}  // namespace

const char* Fonts::PathOf(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font* Fonts::Get(FontStyle style) {
    static FontSlot slots[2];
    FontSlot& slot = slots[style == FontStyle::Bold ? 1 : 0];
    if (!slot.tried) {
        // Set before the attempt, so a font that fails to open is neither retried nor logged
        // again.
        slot.tried = true;
        std::string error;
        slot.font = Font::Open(PathOf(style), error);
        if (!slot.font) Debug::LogError("text: " + error + " (install fonts-dejavu-core); text will not show");
    }
    return slot.font.get();
}

}  // namespace engine
