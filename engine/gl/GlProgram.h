// GlProgram: a linked vertex + fragment shader pair, with its uniforms looked up by name once.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    // The sources start after the #version line, which is chosen for the current context
    // (GLSL 3.30 core, or GLSL ES 3.00); defines ("#define NAME\n" lines) come between the two, so
    // one source can be built as several specialised programs. Null with the compiler's or
    // linker's log in error.
    static std::unique_ptr<GlProgram> Build(const char* vertexSource, const char* fragmentSource,
                                            std::string& error, const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { gl.UseProgram(handle_); }
    // -1 for a uniform the shader lacks (or the compiler dropped), which GL then ignores.
    GLint Uniform(const char* name);

private:
    explicit GlProgram(GLuint handle) : handle_(handle) {}
    GLuint handle_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
