/*
 * Brings the engine, the packages and the game's statics to their starting values, then installs
 * the frame systems, so tests that share one process start alike. The fixture runs this before a
 * test and resets the runtime after it.
 */
#include "tests/support/Engine.h"

#include "engine/core/Runtime.h"
#include "engine/platform/ResetForTests.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "packages/ads/Ads.h"
#include "packages/character/MovementInput.h"
#include "packages/vehicles/ControlManager.h"
#include "scenes/FrameSystems.h"

namespace support {

void FreshEngine() {
    engine::ResetForTests();
    pkg::Ads::Reset();
    pkg::MovementInput::ClearInjected();
    pkg::ControlManager::drivingRequest = false;
    game::GameConstants::ResetToAppStart();
    game::CrossSceneFlags::comingFromLS = true;
    game::CrossSceneFlags::needToShow = true;
    scenes::InstallFrameSystems();
}

void EngineTest::TearDown() { engine::Runtime::Reset(); }

}  // namespace support
