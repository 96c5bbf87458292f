#include "tests/support/Engine.h"

#include "engine/core/Runtime.h"
#include "engine/platform/ResetForTests.h"
#include "game/state/CrossSceneFlags.h"
#include "game/state/GameConstants.h"
#include "packages/ads/Ads.h"
#include "packages/character/MovementInput.h"
#include "packages/vehicles/ControlManager.h"
#include "scenes/FrameSystems.h"

#include <unistd.h>

#include <vector>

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

namespace {

// The folders handed out, removed at the end of the program.
struct MadeFolders {
    std::vector<std::filesystem::path> folders;
    ~MadeFolders() {
        std::error_code ignored;
        for (const std::filesystem::path& folder : folders) std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

std::filesystem::path TempFolder(const std::string& purpose) {
    static MadeFolders made;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "trevanto-" + std::to_string(::getpid()) + "-";
    if (test) name += std::string(test->test_suite_name()) + "." + test->name() + "-";
    name += purpose;
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests name themselves "Suite/Case/0"
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    made.folders.push_back(folder);
    return folder;
}

void EngineTest::TearDown() { engine::Runtime::Reset(); }

}  // namespace support
