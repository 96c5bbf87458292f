/*
 * Supplies frames either from a fixed time step alone or from a window. CreateFrameHost picks the
 * host; while it lives, its renderer is the current RenderBackend and Screen holds its size. Each
 * BeginFrame reports the frame's length, and in a window it first passes the waiting events on to
 * Input, Runtime and Screen, its result saying whether to go on. Both hosts write the same static
 * state, so one has to be gone before the next is made.
 */
#include "engine/platform/FrameHost.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/system/Application.h"
#include "engine/window/Window.h"

#include <chrono>

namespace engine {
namespace {

class HeadlessHost final : public FrameHost {
public:
    // The screen is as large as asked (--window): the UI lays out for it as it would on a window.
    HeadlessHost(double frameSeconds, int width, int height) : frameSeconds_(frameSeconds) {
        Screen::width = width;
        Screen::height = height;
        RenderBackend::SetCurrent(&renderer_);
        SceneRenderer::SetScreenEnabled(false);
    }
    // The body runs before renderer_ is destroyed, so the current backend is cleared while it
    // still points at a live one.
    ~HeadlessHost() override {
        SceneRenderer::SetScreenEnabled(true);
        RenderBackend::SetCurrent(nullptr);
    }
    bool BeginFrame(double& deltaSeconds) override {
        deltaSeconds = frameSeconds_;
        return true;
    }
    void EndFrame() override {}

private:
    double frameSeconds_;
    NullRenderer renderer_;
};

class WindowHost final : public FrameHost {
public:
    // The body uses window_, since the parameter has been moved from. Taking the time last keeps
    // the set-up before it out of the first frame.
    WindowHost(std::unique_ptr<Window> window, double fixedFrameSeconds, bool liveInput)
        : window_(std::move(window)), fixedFrameSeconds_(fixedFrameSeconds), liveInput_(liveInput) {
        RenderBackend::SetCurrent(&window_->renderer());
        UpdateScreenSize();
        last_ = std::chrono::steady_clock::now();
    }
    // Clears the backend while window_, through which the renderer was reached, still exists.
    ~WindowHost() override { RenderBackend::SetCurrent(nullptr); }

    bool BeginFrame(double& deltaSeconds) override {
        bool open = true;
        // Handle stands first so that events after a close request are still handled, while open,
        // once false, stays false.
        window_->PollEvents([&](const WindowEvent& e) { open = Handle(e) && open; });
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        // Offscreen pictures come from fixed frames, so a script's screenshots are the same each run.
        deltaSeconds = window_->offscreen() ? fixedFrameSeconds_ : real;
        return open;
    }

    // The renderer presents each frame as it draws it; a second swap here would show a stale buffer.
    void EndFrame() override {}

private:
    bool Handle(const WindowEvent& e) {
        // Drops only the player's events; closing, resizing and focus changes still get through
        // while a recording plays.
        if (!liveInput_ && IsPlayerInput(e.type)) return true;
        switch (e.type) {
            case WindowEvent::Type::KeyDown:
                // Repeats are dropped, so a key held down feeds one press.
                if (!e.repeat && Input::IsKeyName(e.key)) Input::FeedKey(e.key, true);
                break;
            case WindowEvent::Type::KeyUp:
                if (Input::IsKeyName(e.key)) Input::FeedKey(e.key, false);
                break;
            // The mouse is pointer 0 and presses with its left button; each finger is a pointer
            // of its own and is down from its touch until it lifts.
            case WindowEvent::Type::PointerDown:
                if (e.pointer != 0) Input::FeedPointer(e.position, true, e.pointer);
                else if (e.button == 0) Input::FeedPointer(e.position, mouseDown_ = true);
                break;
            case WindowEvent::Type::PointerUp:
                if (e.pointer != 0) Input::FeedPointer(e.position, false, e.pointer);
                else if (e.button == 0) Input::FeedPointer(e.position, mouseDown_ = false);
                break;
            case WindowEvent::Type::PointerMove:
                // A finger that moves is down by nature, while the mouse also moves with no button
                // held, so its last known state goes along.
                if (e.pointer != 0) Input::FeedPointer(e.position, true, e.pointer);
                else Input::FeedPointer(e.position, mouseDown_);
                break;
            case WindowEvent::Type::TextInput:
                Input::FeedText(e.text);
                break;
            case WindowEvent::Type::AxisMoved:
                Input::FeedAxis(e.key, e.value);
                break;
            case WindowEvent::Type::FocusLost:
            case WindowEvent::Type::Minimized:
                Runtime::SendApplicationPause(true);
                break;
            case WindowEvent::Type::FocusGained:
            case WindowEvent::Type::Restored:
                Runtime::SendApplicationPause(false);
                break;
            case WindowEvent::Type::Resized:
                UpdateScreenSize();
                break;
            case WindowEvent::Type::CloseRequested:
                // The one event that makes BeginFrame return false.
                return false;
        }
        return true;
    }

    static bool IsPlayerInput(WindowEvent::Type type) {
        switch (type) {
            case WindowEvent::Type::KeyDown:
            case WindowEvent::Type::KeyUp:
            case WindowEvent::Type::PointerDown:
            case WindowEvent::Type::PointerUp:
            case WindowEvent::Type::PointerMove:
            case WindowEvent::Type::TextInput:
            case WindowEvent::Type::AxisMoved: return true;
            default: return false;
        }
    }

    // Asks the window for its drawable size, so the constructor and a resize event share one path.
    void UpdateScreenSize() {
        const glm::ivec2 size = window_->DrawableSize();
        Screen::width = size.x;
        Screen::height = size.y;
    }

    std::unique_ptr<Window> window_;
    double fixedFrameSeconds_;
    bool liveInput_;  // false while a recording plays: the player's hands would change the run
    bool mouseDown_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

// Returns null only when the window does not open, with error handed to Window::Open for the
// reason; the headless host opens none and leaves error alone. Input is live only without a
// replay.
std::unique_ptr<FrameHost> CreateFrameHost(const LoopOptions& options, std::string& error) {
    if (options.backend == LoopOptions::Backend::Headless)
        return std::make_unique<HeadlessHost>(options.fixedFrameSeconds, options.width, options.height);
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.gles = options.gles;
    w.samples = options.samples;
    w.offscreen = options.backend == LoopOptions::Backend::Offscreen;
    std::unique_ptr<Window> window = Window::Open(w, error);
    if (!window) return nullptr;
    // Has to come before the next line, which moves the window away.
    Debug::Log("renderer: " + window->renderer().driverName());
    return std::make_unique<WindowHost>(std::move(window), options.fixedFrameSeconds, options.replay == nullptr);
}

}  // namespace engine
