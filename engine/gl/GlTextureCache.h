// GlTextureCache: the GPU copy of each Texture2D the UI draws, uploaded once per texture id and
// revision and freed after it goes unused for a while.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const Texture2D& texture, uint64_t frame);
    void Trim(uint64_t frame, uint64_t idleFrames);

private:
    struct Entry {
        GLuint handle = 0;
        uint64_t revision = 0;
        uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> textures_;
};

}  // namespace engine
