// GameUtilities: the game's identity on the app store and the store links. The store's own web
// address (scheme and host) is the setting "store.webAddress"; the paths and query keys after it
// are the store's and fixed.
// Depends on engine/system (settings, the address opener).
#pragma once

#include <string>

namespace game {

class GameUtilities {
public:
    // The game's display title.
    static inline const std::string GAME_NAME = "Trevanto";
    // The app's store package identifier.
    static inline const std::string PACKAGE_NAME = "com.quillmere.trevanto";
    // Empty: the game has no privacy page of its own.
    static inline const std::string PRIVACY_URL;

    // The maker's developer page: the store's address, "/store/apps/developer?id=", "Quillmere".
    // Built from the settings on each call; settings do not change during a run.
    static std::string MORE_APPS_URL();

    // Opens the game's details page, where the player rates it.
    static void rateUsLink();
    static void moreAppsLink();
    static void PrivacyPolicyLink();
};

}  // namespace game
