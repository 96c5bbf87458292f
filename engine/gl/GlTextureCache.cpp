/*
 * Creates, refreshes and frees the GL textures behind the UI's images. Get stamps an entry with
 * the frame it is asked in, and Trim measures idleness from that stamp, so both need the same
 * frame counter.
 */
#include "engine/gl/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : textures_) gl.DeleteTextures(1, &entry.handle);
}

GLuint GlTextureCache::Get(const Texture2D& texture, uint64_t frame) {
    // A new id gets a zeroed entry, and handle 0 marks it as having no GL texture yet.
    Entry& entry = textures_[texture.id()];
    entry.lastUsedFrame = frame;
    if (entry.handle != 0 && entry.revision == texture.revision()) return entry.handle;
    if (entry.handle == 0) {
        gl.GenTextures(1, &entry.handle);
        gl.BindTexture(GL_TEXTURE_2D, entry.handle);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl.BindTexture(GL_TEXTURE_2D, entry.handle);
    }
    // Bottom row first on both sides, so the rows go up unchanged.
    const bool rgb = texture.format() == TextureFormat::RGB24;
    // RGB rows are packed: 3 pixels take 9 bytes, where GL's default alignment of 4 would read 12.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, texture.width(), texture.height(), 0,
                  rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    entry.revision = texture.revision();
    return entry.handle;
}

void GlTextureCache::Trim(uint64_t frame, uint64_t idleFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With idleFrames 60, a texture last used in frame 100 survives frame 160 and goes in 161.
        if (frame - it->second.lastUsedFrame > idleFrames) {
            gl.DeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
