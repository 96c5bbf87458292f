/*
 * Adds a script command that saves the current render backend's picture as a PNG. Wrong usage or a
 * run without pictures gives an Error, a failed save gives a Fail.
 */
#include "engine/platform/ScreenshotCommand.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/gl/Screenshot.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void RegisterScreenshotCommand(bool picturesAvailable) {
    // The flag is captured by value because the command outlives this call; the backend is looked
    // up afresh at each use.
    ScriptRunner::RegisterCommand("screenshot", [picturesAvailable](CommandContext& ctx) {
        if (ctx.args.size() != 1) return CommandResult::Error("usage: screenshot FILE.png");
        if (!picturesAvailable || !RenderBackend::Current())
            return CommandResult::Error("screenshot needs real pictures: run with --offscreen or in a window");
        std::string error;
        if (!SaveScreenshotPng(*RenderBackend::Current(), ctx.args[0], error)) return CommandResult::Fail(error);
        return CommandResult::Next();
    });
}

}  // namespace engine
