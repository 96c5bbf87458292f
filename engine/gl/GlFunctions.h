// GlFunctions: the entry points the renderer calls, fetched through SDL once a context is current.
// Only what both OpenGL 3.3 core and OpenGL ES 3.0 have is listed, so one renderer runs on either;
// `gl.Clear(...)` reads like the C API.
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace engine {

// Each row pairs a function pointer type with a GL name minus its "gl" prefix, and X is whichever
// two-argument macro the user passes in. GlFunctions expands the list to declare its members and
// Load expands it to fetch them, so one new row makes a call available and the two cannot drift
// apart. Every row is required: a function that only one of the two GL flavours offers would make
// Load fail on the other. The list is one logical line joined by backslashes, so a // comment
// between rows would swallow all the rows after it.
#define TREVANTO_GL_FUNCTIONS(X)                                           \
    X(PFNGLGETSTRINGPROC, GetString)                                       \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
    X(PFNGLGETERRORPROC, GetError)                                         \
    X(PFNGLENABLEPROC, Enable)                                             \
    X(PFNGLDISABLEPROC, Disable)                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                         \
    X(PFNGLSCISSORPROC, Scissor)                                           \
    X(PFNGLCLEARPROC, Clear)                                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
    X(PFNGLCULLFACEPROC, CullFace)                                         \
    X(PFNGLFRONTFACEPROC, FrontFace)                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
    X(PFNGLCOLORMASKPROC, ColorMask)                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                     \
    X(PFNGLFINISHPROC, Finish)                                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
    X(PFNGLBUFFERDATAPROC, BufferData)                                     \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                       \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                     \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)             \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                         \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                   \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                   \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                           \
    X(PFNGLFENCESYNCPROC, FenceSync)                                       \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                             \
    X(PFNGLDELETESYNCPROC, DeleteSync)

// A table of plain pointers that owns nothing in the driver. The pointers are null until Load has
// run with a context current, and calling through a null one is undefined behaviour, so Load has
// to succeed before a texture, program, buffer or framebuffer wrapper is created. Those wrappers
// also call through the table in their destructors, so they must be gone before the context is. On
// some platforms the addresses belong to the context they were fetched from, so a new context
// needs a new Load.
struct GlFunctions {
// A row such as X(PFNGLCLEARPROC, Clear) becomes the member `PFNGLCLEARPROC Clear = nullptr;`. The
// semicolon belongs to the macro because the rows have no separator between them.
#define TREVANTO_GL_DECLARE(type, name) type name = nullptr;
    // Members come out in the order of the list. The helper macro is undefined straight after, so
    // it does not leak into the files that include this header.
    TREVANTO_GL_FUNCTIONS(TREVANTO_GL_DECLARE)
#undef TREVANTO_GL_DECLARE

    // Fetches every entry point from the current context. False names the first one missing.
    bool Load(std::string& error);

    // The current context is OpenGL ES (found by Load): shaders then need the ES dialect.
    bool es = false;
};

// The one table shared by the GL code, defined in GlFunctions.cpp. Nothing guards it with a lock,
// so Load must finish before another thread reads it, and a GL call still needs a context current
// on the thread that makes it.
extern GlFunctions gl;

}  // namespace engine
