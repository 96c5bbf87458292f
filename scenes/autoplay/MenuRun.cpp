/*
 * Looks at the screen once per call of Act in a fixed order, loading image, lock dialog, level
 * selection and then the menu's own panels, and handles the first one shown. The members chosen_
 * and started_ carry progress from call to call, so picking the level and starting it take two
 * calls.
 */
#include "scenes/autoplay/MenuRun.h"

#include "scenes/autoplay/BotEyes.h"
#include "scenes/autoplay/BotHands.h"

namespace scenes::autoplay {

void MenuRun::Act(BotHands& hands) {
    if (hands.Busy() || blocked_) return;
    if (IsShown("loadingImage") || IsShown("loading_Image")) {
        doing_ = "waiting for the level to load";
        return;
    }
    if (IsShown("lockDialog")) {
        blocked_ = "level " + std::to_string(level_) + " is locked";
        hands.Do({"click", "Locked_OKBUtton_OnClick"});
        return;
    }
    if (IsShown("levelSelection_UI")) {
        // The selection can still be showing after the start click, and this keeps it from being
        // clicked again.
        if (started_) return;
        if (!chosen_) {
            doing_ = "choosing the level";
            hands.Do({"click", "PressedLeveButton_OnClick(" + std::to_string(level_) + ")"});
            chosen_ = true;
        } else {
            doing_ = "starting the level";
            hands.Do({"click", "StartButton_OnClick"});
            started_ = true;
        }
        return;
    }
    if (IsShown("exit_Dialog")) {
        doing_ = "staying in the game";
        hands.Do({"click", "No_ExitButton_OnClick"});
    } else if (IsShown("SettingPannel")) {
        doing_ = "closing the settings";
        hands.Do({"click", "SettingOK_Button_Onclick"});
    } else if (IsShown("PlayButton_OnClick")) {
        doing_ = "pressing play";
        hands.Do({"click", "PlayButton_OnClick"});
    }
}

}  // namespace scenes::autoplay
