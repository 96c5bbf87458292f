/*
 * Fills the shared table of GL entry points from the current context and notes whether that
 * context is OpenGL ES.
 */
#include "engine/gl/GlFunctions.h"

#include <SDL.h>

#include <string_view>

namespace engine {

GlFunctions gl;

bool GlFunctions::Load(std::string& error) {
// The return sits inside the expansion, so the first missing name ends Load and the entries after
// it are not fetched.
#define TREVANTO_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));             \
    if (!name) {                                                                  \
        error = "the OpenGL driver lacks gl" #name;                               \
        return false;                                                             \
    }
    TREVANTO_GL_FUNCTIONS(TREVANTO_GL_LOAD)
#undef TREVANTO_GL_LOAD
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    // A null version string counts as desktop GL.
    es = version && std::string_view(version).starts_with("OpenGL ES");
    return true;
}

}  // namespace engine
