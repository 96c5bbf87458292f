// CrossSceneFlags: the two flags one scene raises for another that are not GameConstants members.
// Nothing the player sees depends on them; they live here, below both menus and gameplay, so that
// writing them ties neither folder to the other.
#pragma once

namespace game {

struct CrossSceneFlags {
    // Raised by the level selection whenever it opens.
    static inline bool comingFromLS = true;
    // True when the app starts; the gameplay scene raises it before it loads the menu, the menu's
    // start lowers it.
    static inline bool needToShow = true;
};

}  // namespace game
