// Fonts: the game's two faces, DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core),
// opened on first use and kept for the run.
#pragma once

#include "engine/text/Font.h"

namespace engine {

enum class FontStyle { Regular, Bold };

class Fonts {
public:
    // Null when the font file can't be opened; that is logged once per style, and text then
    // measures as empty and draws nothing rather than stopping the game.
    static Font* Get(FontStyle style);
    static const char* PathOf(FontStyle style);
};

}  // namespace engine
