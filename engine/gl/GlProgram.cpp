/*
 * Turns shader source into a linked program, or into a log when a step fails. Build compiles both
 * stages through Compile, which puts the dialect header and the defines ahead of the source, and
 * then links them. The header depends on gl.es, so the function table has to be loaded first. Each
 * failure path deletes the GL objects made up to that point.
 */
#include "engine/gl/GlProgram.h"

#include <vector>

namespace engine {

namespace {

// The shaders are written in the common ground of GLSL 3.30 and GLSL ES 3.00; only the first
// lines differ. ES fragment shaders have no default float precision, and high precision keeps the
// sky's ray and the UI's distance field as exact as on the desktop.
const char* HeaderFor(GLenum stage) {
    if (!gl.es) return "#version 330 core\n";
    return stage == GL_FRAGMENT_SHADER ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(GLenum stage, const char* source, const std::string& defines, std::string& error) {
    const GLuint shader = gl.CreateShader(stage);
    // The order matters: GLSL wants #version before anything else, and the defines must precede
    // the source that tests them.
    const char* parts[] = {HeaderFor(stage), defines.c_str(), source};
    gl.ShaderSource(shader, 3, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator. At least one zero byte is kept, so an absent
    // log still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    // GL never names a shader 0, so Build can take it as failure.
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const char* vertexSource, const char* fragmentSource,
                                            std::string& error, const std::string& defines) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vertex) return nullptr;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fragment) {
        gl.DeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Deleting an attached shader only marks it; GL releases it together with the program, so
    // neither needs tracking after this.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        gl.DeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { gl.DeleteProgram(handle_); }

GLint GlProgram::Uniform(const char* name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    const GLint location = gl.GetUniformLocation(handle_, name);
    // A location of -1 is stored too, so an absent uniform is asked for only once. Stored
    // locations stay valid because the program is never linked again.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
