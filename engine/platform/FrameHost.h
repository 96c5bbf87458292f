// FrameHost: what the game loop runs on. Headless hosts advance fixed frames with no picture; window
// hosts poll the window's events into the engine and present each frame.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct LoopOptions;

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Polls input for the coming frame and says how long it lasts; false when the player closed
    // the window.
    virtual bool BeginFrame(double& deltaSeconds) = 0;
    // Shows what the frame drew.
    virtual void EndFrame() = 0;
};

// The host for the options' backend, or null with a reason a player can act on.
std::unique_ptr<FrameHost> CreateFrameHost(const LoopOptions& options, std::string& error);

}  // namespace engine
