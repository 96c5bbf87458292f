/*
 * Checks the store links the helpers build and hand to Application to open. SetUp fixes the store
 * address and empties the list of opened addresses, so each test sees only its own.
 */
#include "game/menus/GameUtilities.h"

#include "engine/system/Application.h"
#include "engine/system/Settings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Application;
using engine::Settings;

class GameUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetToDefaults();
        Settings::Set("store.webAddress", "https://play.example.com");
        Application::ClearOpenedUrls();
    }
    // Settings are shared by the whole process, so the test address must not stay behind for later
    // tests.
    void TearDown() override { Settings::ResetToDefaults(); }
};

TEST_F(GameUtilitiesTest, RateUsOpensTheGamesDetailsPage) {
    GameUtilities::rateUsLink();
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0],
              "https://play.example.com/store/apps/details?id=com.quillmere.trevanto&hl=en");
}

TEST_F(GameUtilitiesTest, MoreAppsOpensTheMakersPage) {
    EXPECT_EQ(GameUtilities::MORE_APPS_URL(), "https://play.example.com/store/apps/developer?id=Quillmere");
    GameUtilities::moreAppsLink();
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], GameUtilities::MORE_APPS_URL());
}

TEST_F(GameUtilitiesTest, ThePrivacyLinkHandsOnItsEmptyAddress) {
    GameUtilities::PrivacyPolicyLink();
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], "");
}

TEST_F(GameUtilitiesTest, TheDefaultStoreAddressGivesAWellFormedLink) {
    Settings::ResetToDefaults();
    GameUtilities::rateUsLink();
    const std::string& url = Application::openedUrls().at(0);
    // The search starts three characters after the start of "://", past the scheme's own slashes.
    // Another "//" would mean that an address ending in a slash was joined to a path beginning
    // with one.
    EXPECT_EQ(url.find("//", url.find("://") + 3), std::string::npos) << url;
}

}  // namespace
}  // namespace game
