/*
 * Registers the script command "move", which injects a movement direction that stays until another
 * command replaces or clears it.
 */
#include "scenes/automation/MoveCommand.h"

#include "engine/automation/ScriptRunner.h"
#include "packages/character/MovementInput.h"

namespace scenes {

void RegisterMoveCommand() {
    engine::ScriptRunner::RegisterCommand("move", [](engine::CommandContext& ctx) {
        double x = 0, y = 0;
        // The count is checked first, so the arguments are read only when both exist.
        if (ctx.args.size() != 2 || !engine::ParseNumber(ctx.args[0], x) || !engine::ParseNumber(ctx.args[1], y) ||
            x < -1 || x > 1 || y < -1 || y > 1)
            return engine::CommandResult::Error("usage: move X Y (each -1..1)");
        // Zero on both axes removes the injected input instead of injecting a standstill.
        if (x == 0 && y == 0) pkg::MovementInput::ClearInjected();
        else pkg::MovementInput::SetInjected({static_cast<float>(x), static_cast<float>(y)});
        return engine::CommandResult::AfterFrame();
    });
}

}  // namespace scenes
