// Window: the SDL2 window with its OpenGL context and renderer, or, offscreen, the same context and
// renderer on SDL's "offscreen" driver (EGL on Mesa, no display needed) for pictures in tests and
// CI. The context is OpenGL 3.3 core, or OpenGL ES 3.0 as phones have it. The window is
// resizable; F11 toggles fullscreen. Fingers on a touchscreen come as pointers of their own beside
// the mouse, the mouse events SDL makes up from them left out.
#pragma once

#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlSurface.h"
#include "engine/window/Gamepads.h"
#include "engine/window/WindowEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;  // no window: draw on the offscreen surface
    std::string title = "Trevanto";
    int samples = 4;         // multisampling, 1 for none, GlRenderer::kSamplesForDriver for what suits the driver
    bool gles = false;       // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    bool vsync = true;       // windowed only; offscreen frames never wait
};

class Window final : public GlSurface {
public:
    // Null with a reason in error: no display to open a window on, no OpenGL 3.3 (or ES 3.0), or
    // the offscreen driver missing. The reason says which and names --headless / --offscreen.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every event since the last call to handler, in order. F11 also toggles fullscreen.
    void PollEvents(const std::function<void(const WindowEvent&)>& handler);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    bool offscreen() const { return offscreen_; }
    // On-screen keyboards and input methods follow this; desktop typing works either way.
    void SetTextInput(bool active);

    glm::ivec2 DrawableSize() const override;
    void Present() override;
    bool keepsPictureAfterPresent() const override;

    GlRenderer& renderer() { return *renderer_; }

private:
    Window() = default;
    void Translate(const void* sdlEvent, const std::function<void(const WindowEvent&)>& handler);
    glm::vec2 ToPixels(int x, int y) const;
    glm::vec2 FingerToPixels(float x, float y) const;
    // The pointer number of a finger: the lowest one free as it touches, kept until it lifts.
    int PointerOfFinger(int64_t finger, bool touches);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlRenderer> renderer_;
    Gamepads gamepads_;  // windowed only: pictures for tests take no pads
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool minimized_ = false;
    std::map<int64_t, int> fingerPointers_;  // SDL finger id -> pointer number, while down
};

// Reads "1280x720" (also "1280X720"); false for anything else or sides outside 1..16384.
bool ParseWindowSize(std::string_view text, int& width, int& height);

// The Input name of an SDL key code ("a", "escape", "left shift", ...); empty for keys without one.
std::string KeyName(int sdlKeycode);

}  // namespace engine
