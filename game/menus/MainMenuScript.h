// MainMenuScript: the "MainMenu" scene's controller. On start it switches the menu's sound sources
// by the sound setting, writes the first-run values of the saved progress, shows the cash and opens
// the level selection at once when a level asked for it. Everything else answers the menu's
// buttons (the garage button opens the car shop), the two sound toggles, the trainee-figure slider
// and the back key (Escape).
// Depends on engine/core, engine/ui, engine/audio, engine/input, engine/prefs, engine/system,
// game/state, game/media (the sound player), game/menus (store links) and the ad package.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SoundManagerScript;

class MainMenuScript : public engine::Behaviour {
public:
    // Hidden while the exit dialog, the settings panel or the level selection is up.
    engine::GameObject* MainMenu_Objects = nullptr;
    engine::GameObject* mainMenu_UI = nullptr;
    engine::GameObject* levelSelection_UI = nullptr;
    engine::GameObject* exit_Dialog = nullptr;
    engine::GameObject* SettingPannel = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    engine::Text* cashText = nullptr;
    std::shared_ptr<engine::AudioClip> MainMenuClip;
    engine::Toggle* SoundEnableToggle = nullptr;
    engine::Toggle* MusicEnableToggle = nullptr;
    engine::Toggle* SoundDisableToggle = nullptr;
    engine::Toggle* MusicDisableToggle = nullptr;
    // The trainee figure's four stages, from unfit to athletic.
    engine::GameObject* fatWoman = nullptr;
    engine::GameObject* OkWoman = nullptr;
    engine::GameObject* SmartWomanWoman = nullptr;
    engine::GameObject* OverSmartWoman = nullptr;
    // Picks the figure's stage; its value is read as 0..1.
    engine::Slider* womanScrollbar = nullptr;
    // Taken off for good as soon as the slider moves.
    engine::GameObject* hat = nullptr;
    // The car shop, opened from the menu's garage button; it leaves by loading a scene.
    engine::GameObject* carSelection_UI = nullptr;

    void Start() override;
    // The back key opens the exit dialog, whatever is on screen.
    void Update() override;

    // First-run values of the saved progress (once per install), then the cash caption.
    void InitialValues();

    void PlayButton_OnClick();
    // Opens the car shop in place of the menu.
    void GarageButton_OnClick();
    void Exit_Button();
    void Yes_ExitButton_OnClick();
    void No_ExitButton_OnClick();
    void Setting_Button_Onclick();
    void SettingOK_Button_Onclick();
    // The sound on / sound off pair: each acts only when its own toggle is now on.
    void SoundEnable();
    void SoundDisable();
    // `i` is the address bound on the button in the scene.
    void MoreAppsButton_OnClick(const std::string& i);
    void RateUsButton_OnClick();
    void PrivateUrl(const std::string& i);
    void WomanScrollBarOnValueChange();

private:
    // Enables or disables the audio sources of "Audio Source22" and of the "soundmanager" object, and
    // puts the switch into effect for every other source (SoundSetting).
    static void SetMenuSoundSources(bool on);
    void PlayClick();
};

}  // namespace game
