// GlProgram: a linked vertex + fragment shader pair, with its uniforms looked up by name once.
#pragma once

#include "engine/gl/GlFunctions.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    // Null with the compiler's or linker's log in error.
    static std::unique_ptr<GlProgram> Build(const char* vertexSource, const char* fragmentSource,
                                            std::string& error);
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
