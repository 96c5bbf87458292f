#include "engine/window/Window.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// Leaks inside libraries we call, where no caller can free them, are left out by library: Mesa's
// software rasteriser loses about a megabyte with every context it ends, and libdbus, which SDL
// starts for a desktop window, keeps about a kilobyte to the end. The sanitizer build's leak checker
// reads this hook; it lives here because any program that opens a window links this file.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libdbus-1.so\n";
}

namespace {

// A library SDL unloads (it swaps OpenGL's for OpenGL ES's when a run changes API) is gone by the
// time the leak checker runs, and its leaks can no longer be told by library: every library loaded
// with the driver stays loaded to the end of a sanitizer run.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace
#else
namespace {
void KeepGlDriverLoaded() {}
}  // namespace
#endif

namespace engine {

namespace {

constexpr const char* kHeadlessAdvice = "run with --offscreen to draw without a window, or --headless";

bool IsDisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The loaded driver library follows the profile asked for when it loads (libGLESv2 for ES).
void RequestApi(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
}

void RequestContextAttributes(bool offscreen, int samples, bool gles) {
    SDL_GL_ResetAttributes();
    RequestApi(gles);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // In a window the renderer draws (and multisamples) into its own targets and only copies the
    // finished picture here, so the window's framebuffer needs neither depth nor samples. The
    // offscreen surface is drawn into directly and needs both.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, offscreen ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, offscreen && samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, offscreen && samples > 1 ? samples : 0);
}

// Video and the GL driver stay up once started, for the rest of the process: Mesa keeps memory
// past its display's end that the sanitizer build's leak checker would report, and a game opens
// one window per run anyway. Only a later Open that needs the other kind of driver or API (a test
// switching between a window and the offscreen surface, or between OpenGL and OpenGL ES) restarts
// them.
bool StartVideo(bool offscreen, bool gles, std::string& error) {
    static bool loadedGles = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* running = SDL_GetCurrentVideoDriver();
        const bool fits = offscreen ? running && std::strcmp(running, "offscreen") == 0 : !IsDisplaylessDriver(running);
        if (fits && loadedGles == gles) return true;
        SDL_GL_UnloadLibrary();  // the load kept below, when the driver got that far
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (offscreen) {
        // Mesa's software rasteriser gives the same pixels on every machine, which is what
        // picture tests and screenshots compare; a caller that set the variable keeps its choice.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = offscreen ? std::string("the offscreen video driver could not start: ") + SDL_GetError() +
                                " (it needs SDL2 with EGL and Mesa; --headless runs without it)"
                          : std::string("no display to open a window on (") + SDL_GetError() + "); " + kHeadlessAdvice;
        return false;
    }
    if (!offscreen && IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display to open a window on; ") + kHeadlessAdvice;
        return false;
    }
    // A load never undone: closing the window then leaves the driver in place.
    SDL_GL_ResetAttributes();
    RequestApi(gles);
    loadedGles = gles;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL driver: ") + SDL_GetError() + "; " +
                (offscreen ? "--headless runs without OpenGL" : kHeadlessAdvice);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    window->offscreen_ = options.offscreen;
    if (!StartVideo(options.offscreen, options.gles, error)) return nullptr;

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    // A driver without multisampled surfaces still gets a picture, just with harder edges.
    for (int samples : {options.samples, 1}) {
        RequestContextAttributes(options.offscreen, samples, options.gles);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           width, height, flags);
        if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ || samples == 1) break;
        if (window->window_) SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (!window->window_) {
        error = std::string("could not open a window: ") + SDL_GetError() + "; " +
                (options.offscreen ? "--headless runs without one" : kHeadlessAdvice);
        return nullptr;
    }
    window->fullscreen_ = options.fullscreen && !options.offscreen;
    if (!window->context_) {
        error = std::string(options.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError() + "; " +
                (options.offscreen ? "--headless runs without OpenGL" : kHeadlessAdvice);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    KeepGlDriverLoaded();
    if (options.offscreen || !options.vsync) SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);

    window->renderer_ = GlRenderer::Create(*window, error, options.samples);
    if (!window->renderer_) {
        error = "the OpenGL renderer could not start: " + error + "; " +
                (options.offscreen ? "--headless runs without OpenGL" : kHeadlessAdvice);
        return nullptr;
    }
    Debug::Log(std::string("window: ") + (options.offscreen ? "offscreen " : "") + std::to_string(width) + "x" +
               std::to_string(height) + " on " + window->renderer_->driverName() + " (" +
               window->renderer_->versionName() + "), " +
               std::to_string(window->renderer_->samples()) + "x multisampling");
    if (!options.offscreen) window->gamepads_.Start();
    return window;
}

Window::~Window() {
    renderer_.reset();  // its GPU objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::keepsPictureAfterPresent() const { return offscreen_; }

void Window::SetFullscreen(bool fullscreen) {
    if (offscreen_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("window: fullscreen could not change: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetTextInput(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void Window::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(&event, handler);
}

glm::vec2 Window::ToPixels(int x, int y) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::ivec2 drawable = DrawableSize();
    const float scaleX = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(drawable.y) / static_cast<float>(std::max(1, windowHeight));
    return {(static_cast<float>(x) + 0.5f) * scaleX, static_cast<float>(drawable.y) - (static_cast<float>(y) + 0.5f) * scaleY};
}

glm::vec2 Window::FingerToPixels(float x, float y) const {
    const glm::vec2 drawable(DrawableSize());
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

int Window::PointerOfFinger(int64_t finger, bool touches) {
    if (auto it = fingerPointers_.find(finger); it != fingerPointers_.end()) return it->second;
    if (!touches) return 0;
    const auto taken = [&](int pointer) {
        return std::any_of(fingerPointers_.begin(), fingerPointers_.end(),
                           [&](const auto& entry) { return entry.second == pointer; });
    };
    int pointer = 1;
    while (taken(pointer)) ++pointer;
    fingerPointers_[finger] = pointer;
    return pointer;
}

void Window::Translate(const void* sdlEvent, const std::function<void(const WindowEvent&)>& handler) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    WindowEvent out;
    switch (e.type) {
        case SDL_QUIT: out.type = WindowEvent::Type::CloseRequested; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            out.key = KeyName(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            if (out.key.empty()) return;
            if (out.type == WindowEvent::Type::KeyDown && !out.repeat && out.key == "f11") SetFullscreen(!fullscreen_);
            break;
        case SDL_TEXTINPUT:
            out.type = WindowEvent::Type::TextInput;
            out.text = e.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a finger, which comes as itself
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
            out.position = ToPixels(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) out.button = 0;
            else if (e.button.button == SDL_BUTTON_RIGHT) out.button = 1;
            else if (e.button.button == SDL_BUTTON_MIDDLE) out.button = 2;
            else return;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.type = WindowEvent::Type::PointerMove;
            out.position = ToPixels(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, which comes as itself
            out.pointer = PointerOfFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (out.pointer == 0) return;  // a finger that was down before the window saw it
            if (e.type == SDL_FINGERUP) fingerPointers_.erase(e.tfinger.fingerId);
            out.type = e.type == SDL_FINGERDOWN   ? WindowEvent::Type::PointerDown
                       : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                                : WindowEvent::Type::PointerMove;
            out.position = FingerToPixels(e.tfinger.x, e.tfinger.y);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEvent::Type::FocusLost; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEvent::Type::FocusGained; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    out.type = WindowEvent::Type::Minimized;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Also sent when a maximised window goes back to normal; only a return from
                    // minimised is news to the game.
                    if (!minimized_) return;
                    minimized_ = false;
                    out.type = WindowEvent::Type::Restored;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = WindowEvent::Type::Resized;
                    out.size = DrawableSize();
                    break;
                default: return;
            }
            break;
        default:
            gamepads_.Translate(sdlEvent, handler);
            return;
    }
    handler(out);
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto parse = [](std::string_view part, int& value) {
        if (part.empty()) return false;
        const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        return failure == std::errc() && end == part.data() + part.size() && value >= 1 && value <= 16384;
    };
    int w = 0, h = 0;
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

std::string KeyName(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_AC_BACK: return "escape";  // a phone's back key reads as escape, as games expect
        case SDLK_KP_ENTER: return "enter";
        case SDLK_KP_0: return "[0]";
        default: break;
    }
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) {
        const char digit[] = {'[', static_cast<char>('1' + (sdlKeycode - SDLK_KP_1)), ']', '\0'};
        return digit;
    }
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    if (!name || !*name) return {};
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace engine
