/*
 * Registers the script command "ad close"; when no advert is up it logs a line and returns the
 * same result as a successful close, not an error.
 */
#include "packages/ads/Ads.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"

namespace pkg {

void Ads::RegisterAutomation() {
    engine::ScriptRunner::RegisterCommand("ad", [](engine::CommandContext& ctx) {
        if (ctx.args.size() != 1 || ctx.args[0] != "close") return engine::CommandResult::Error("usage: ad close");
        if (!CloseAdvert()) engine::Debug::Log("ad close: no advert on screen");
        return engine::CommandResult::AfterFrame();
    }, engine::ScriptRunner::Replay::RunAgain);
}

}  // namespace pkg
