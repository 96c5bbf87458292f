/*
 * Builds store addresses from the configured web address and passes them to the platform's address
 * opener.
 */
#include "game/menus/GameUtilities.h"

#include "engine/system/Application.h"
#include "engine/system/Settings.h"

namespace game {

namespace {

// The setting has to end without a slash, as the paths appended to it begin with one.
std::string StoreWebAddress() { return engine::Settings::GetString("store.webAddress"); }

}  // namespace

std::string GameUtilities::MORE_APPS_URL() { return StoreWebAddress() + "/store/apps/developer?id=" + "Quillmere"; }

void GameUtilities::rateUsLink() {
    engine::Application::OpenURL(StoreWebAddress() + "/store/apps/details?id=" + PACKAGE_NAME + "&hl=en");
}

void GameUtilities::moreAppsLink() { engine::Application::OpenURL(MORE_APPS_URL()); }

void GameUtilities::PrivacyPolicyLink() { engine::Application::OpenURL(PRIVACY_URL); }

}  // namespace game
