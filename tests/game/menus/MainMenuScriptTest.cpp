/*
 * Tests the main menu: the values written on the first run, the figure slider, the sound toggles,
 * the exit dialog and the panels that take the menu's place. StartMenu wires a menu and runs its
 * first frame, so saved values and GameConstants flags have to be set before it. Slider and toggle
 * tests change the widget and let its listener call the menu, while the button tests call the
 * handlers directly. The sound choice lives in GameConstants::isSound and shows in both music
 * sources and in the listener volume.
 */
#include "game/state/CrossSceneFlags.h"
#include "game/menus/MainMenuScript.h"

#include "tests/game/menus/MenuFixture.h"

#include "game/state/SavedKeys.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace game::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class MainMenuScriptTest : public MenuFixture {
protected:
    // The menu as the scene wires it, started by the first frame.
    MainMenuScript* StartMenu() {
        menu = Object("MainMenu")->AddComponent<MainMenuScript>();
        menu->soundManager_Script = soundManager;
        menu->MainMenu_Objects = Object("MainMenu_Objects");
        menu->mainMenu_UI = Object("mainMenu_UI");
        menu->levelSelection_UI = Object("levelSelection_UI", false);
        // Created active, so that the first start can be seen to close it.
        menu->exit_Dialog = Object("exit_Dialog");
        menu->SettingPannel = Object("SettingPannel", false);
        menu->carSelection_UI = Object("carSelection_UI", false);
        menu->cashText = Label("cashText");
        menu->SoundEnableToggle = Object("SoundEnable")->AddComponent<engine::Toggle>();
        menu->SoundDisableToggle = Object("SoundDisable")->AddComponent<engine::Toggle>();
        // The two toggles start as a pair, with only the sound-on one set.
        menu->SoundDisableToggle->SetIsOnWithoutNotify(false);
        // The listener drops the new value, so the handler runs for on and off alike and has to
        // look at the toggle itself. The lambda keeps its own copy of the pointer: a later
        // StartMenu changes the member, but these widgets still call the menu they were built
        // with.
        menu->SoundEnableToggle->onValueChanged.AddListener([m = menu](bool) { m->SoundEnable(); });
        menu->SoundDisableToggle->onValueChanged.AddListener([m = menu](bool) { m->SoundDisable(); });
        menu->fatWoman = Object("fatWoman");
        menu->OkWoman = Object("OkWoman", false);
        menu->SmartWomanWoman = Object("SmartWomanWoman", false);
        menu->OverSmartWoman = Object("OverSmartWoman", false);
        menu->hat = Object("hat");
        menu->womanScrollbar = Object("WomanScrollBarOnValueChange")->AddComponent<engine::Slider>();
        menu->womanScrollbar->onValueChanged.AddListener([m = menu](float) { m->WomanScrollBarOnValueChange(); });
        Frames(1);
        return menu;
    }

    // The figure stage on show: 1 (fatWoman) to 4 (OverSmartWoman), 0 for none or several.
    int StageShown() const {
        // The order gives the stage number: index 0 is stage 1 and index 3 is stage 4.
        const std::vector<GameObject*> stages{menu->fatWoman, menu->OkWoman, menu->SmartWomanWoman,
                                              menu->OverSmartWoman};
        int shown = 0;
        for (size_t i = 0; i < stages.size(); ++i) {
            if (!stages[i]->activeSelf()) continue;
            // A second active figure gives 0, so a test expecting one stage also fails when the
            // previous figure was not hidden.
            if (shown != 0) return 0;
            shown = static_cast<int>(i) + 1;
        }
        return shown;
    }

    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuScriptTest, FirstStartWritesTheFirstRunValuesAndShowsTheCash) {
    StartMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kInitialValue), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kXpLevel), 500);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 1);
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kSteeringMode), "wheel");
    EXPECT_EQ(menu->cashText->text, "1000$");
    EXPECT_FALSE(menu->exit_Dialog->activeSelf());
}

TEST_F(MainMenuScriptTest, LaterStartsOverwriteNothingEvenWithAllCashSpent) {
    StartMenu();
    // Empty cash looks like a fresh install, but the marker written by the first start is still 1,
    // and that is what has to decide.
    PlayerPrefs::SetInt(SavedKeys::kCash, 0);
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 6);
    // Called directly in place of another start. It writes no starting values now but still
    // refreshes the cash label.
    menu->InitialValues();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 6);
    EXPECT_EQ(menu->cashText->text, "0$");
}

TEST_F(MainMenuScriptTest, AnyMarkerButZeroCountsAsNotTheFirstRun) {
    // A marker that the first run doesn't write itself. It is not zero, so no starting values are
    // given: the cash reads 0 instead of 1000.
    PlayerPrefs::SetInt(SavedKeys::kInitialValue, 7);
    StartMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 0);
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kSteeringMode), "");
    EXPECT_EQ(menu->cashText->text, "0$");
}

// A slider position and the stage expected after it.
struct SliderCase {
    float value;
    int stage;  // 0: the figure as it was (stage 1 at start)
};

class FigureSliderTest : public MainMenuScriptTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(FigureSliderTest, TheHighestThresholdPassedPicksTheFigure) {
    StartMenu();
    menu->OverSmartWoman->SetActive(true);  // so "as it was" is told apart from stage 1
    menu->fatWoman->SetActive(false);
    // Goes through the slider's listener, as a drag would. The hat has to go at every position,
    // even where no figure is picked.
    menu->womanScrollbar->SetValue(GetParam().value);
    EXPECT_FALSE(menu->hat->activeSelf());
    // Stage 0 means no change, and the lines above left stage 4 on show, so 4 is what has to be
    // found.
    EXPECT_EQ(StageShown(), GetParam().stage == 0 ? 4 : GetParam().stage);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, FigureSliderTest,
                         ::testing::Values(SliderCase{0.05f, 0}, SliderCase{0.1f, 0}, SliderCase{0.11f, 1},
                                           SliderCase{0.3f, 1}, SliderCase{std::nextafter(0.3f, 1.0f), 2},
                                           SliderCase{0.6f, 2}, SliderCase{0.61f, 3}, SliderCase{0.9f, 3},
                                           SliderCase{0.95f, 4}, SliderCase{1.0f, 4}));

TEST_F(MainMenuScriptTest, SlidingBackDownToTheBottomKeepsTheLastFigure) {
    StartMenu();
    menu->womanScrollbar->SetValue(0.95f);
    // This is below the lowest threshold, so no figure is picked and stage 4 stays; the slider
    // doesn't lead back to stage 1.
    menu->womanScrollbar->SetValue(0.05f);
    EXPECT_EQ(StageShown(), 4);
    EXPECT_FALSE(menu->hat->activeSelf());
}

TEST_F(MainMenuScriptTest, SoundOffTurnsTheOnToggleOffAndDisablesBothSources) {
    StartMenu();
    // Each toggle switches the other one off. A toggle going off is ignored, as
    // AToggleTurnedOffDoesNothing checks, so the pair can't undo its own change.
    menu->SoundDisableToggle->SetIsOn(true);
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_FALSE(menu->SoundEnableToggle->isOn());
    EXPECT_FALSE(ambience->enabled());
    EXPECT_FALSE(menuMusic->enabled());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f) << "every other source falls silent too";

    menu->SoundEnableToggle->SetIsOn(true);
    EXPECT_TRUE(GameConstants::isSound);
    EXPECT_FALSE(menu->SoundDisableToggle->isOn());
    EXPECT_TRUE(ambience->enabled());
    EXPECT_TRUE(menuMusic->enabled());
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
}

TEST_F(MainMenuScriptTest, SoundOffIsKeptForTheRunOnlyAndNeverSaved) {
    StartMenu();
    // A copy of all saved entries taken before the switch, so that the comparison catches a new
    // key as well as a changed one.
    const std::vector<engine::PrefEntry> saved = PlayerPrefs::Keys();
    menu->SoundDisableToggle->SetIsOn(true);
    ASSERT_FALSE(GameConstants::isSound);
    EXPECT_TRUE(PlayerPrefs::Keys() == saved);

    // The flag is the only place the choice is kept, so resetting it brings the sound back, and
    // the new menu has to enable both sources again.
    GameConstants::ResetToAppStart();  // the next start of the app
    StartMenu();
    EXPECT_TRUE(GameConstants::isSound);
    EXPECT_TRUE(ambience->enabled());
    EXPECT_TRUE(menuMusic->enabled());
}

TEST_F(MainMenuScriptTest, AToggleTurnedOffDoesNothing) {
    StartMenu();
    // Switching sound on off is not the same as switching sound off: the flag, the other toggle
    // and the music all stay as they were.
    menu->SoundEnableToggle->SetIsOn(false);
    EXPECT_TRUE(GameConstants::isSound);
    EXPECT_FALSE(menu->SoundDisableToggle->isOn());
    EXPECT_TRUE(menuMusic->enabled());
}

TEST_F(MainMenuScriptTest, StartsWithTheSourcesSwitchedByTheSoundFlag) {
    // Set before the start, because it is the start that applies the flag to the sources and the
    // volume.
    GameConstants::isSound = false;
    StartMenu();
    EXPECT_FALSE(ambience->enabled());
    EXPECT_FALSE(menuMusic->enabled());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    // The toggles show what the scene gave them.
    EXPECT_TRUE(menu->SoundEnableToggle->isOn());
}

TEST_F(MainMenuScriptTest, AskedForTheLevelSelectionItOpensThereOnce) {
    GameConstants::goingToLevelSelection = true;
    StartMenu();
    EXPECT_TRUE(menu->levelSelection_UI->activeSelf());
    EXPECT_FALSE(menu->mainMenu_UI->activeSelf());
    EXPECT_FALSE(menu->MainMenu_Objects->activeSelf());
    // The request is used up by the start that serves it. Left raised, it would send every later
    // visit to the menu on to the level selection.
    EXPECT_FALSE(GameConstants::goingToLevelSelection);

    StartMenu();  // "MainMenu" loaded again
    EXPECT_FALSE(menu->levelSelection_UI->activeSelf());
    EXPECT_TRUE(menu->mainMenu_UI->activeSelf());
}

TEST_F(MainMenuScriptTest, StartLowersNeedToShow) {
    game::CrossSceneFlags::needToShow = true;
    StartMenu();
    EXPECT_FALSE(game::CrossSceneFlags::needToShow);
}

TEST_F(MainMenuScriptTest, PlayOpensTheLevelSelectionWithAClick) {
    StartMenu();
    menu->PlayButton_OnClick();
    EXPECT_EQ(ClicksPlaying(), 1);
    EXPECT_FALSE(menu->MainMenu_Objects->activeSelf());
    EXPECT_FALSE(menu->mainMenu_UI->activeSelf());
    EXPECT_TRUE(menu->levelSelection_UI->activeSelf());
}

TEST_F(MainMenuScriptTest, TheGarageButtonOpensTheCarShopInPlaceOfTheMenu) {
    StartMenu();
    menu->GarageButton_OnClick();
    EXPECT_EQ(ClicksPlaying(), 1);
    EXPECT_FALSE(menu->MainMenu_Objects->activeSelf());
    EXPECT_FALSE(menu->mainMenu_UI->activeSelf());
    EXPECT_TRUE(menu->carSelection_UI->activeSelf());
}

TEST_F(MainMenuScriptTest, BackKeyOpensTheExitDialogAndAgainLeavesItOpen) {
    StartMenu();
    engine::Input::FeedKey("escape", true);
    // The menu sees the key while a frame runs, so the key has to be down before the frame and
    // released only after it.
    Frames(1);
    engine::Input::FeedKey("escape", false);
    EXPECT_TRUE(menu->exit_Dialog->activeSelf());
    EXPECT_FALSE(menu->MainMenu_Objects->activeSelf());
    EXPECT_EQ(ClicksPlaying(), 1);

    // A frame with the key up, so that the key going down again counts as a new press and not as
    // the old one held.
    Frames(1);
    engine::Input::FeedKey("escape", true);
    Frames(1);
    EXPECT_TRUE(menu->exit_Dialog->activeSelf());
    // The second press clicks again but doesn't act as a switch; the dialog closes through its No
    // button.
    EXPECT_EQ(ClicksPlaying(), 2);

    menu->No_ExitButton_OnClick();
    EXPECT_FALSE(menu->exit_Dialog->activeSelf());
    EXPECT_TRUE(menu->MainMenu_Objects->activeSelf());
}

TEST_F(MainMenuScriptTest, ExitShowsAReadyInterstitialFirst) {
    // Shortens the load so that the half second waited below is more than enough.
    engine::Settings::Set("ads.loadDelaySeconds", "0.1");
    pkg::Ads::Init("3f07ae261");
    Frames(1);
    pkg::Ads::LoadInterstitial();
    Seconds(0.5);
    // Stops the test here if no advert is ready, since Exit_Button would then only open the
    // dialog.
    ASSERT_TRUE(pkg::Ads::IsInterstitialReady());
    StartMenu();
    menu->Exit_Button();
    EXPECT_TRUE(pkg::Ads::isAdvertShowing());
    // The dialog opens in the same call, so it is already there when the advert closes.
    EXPECT_TRUE(menu->exit_Dialog->activeSelf());
}

TEST_F(MainMenuScriptTest, ExitWithoutAnAdvertJustOpensTheDialog) {
    StartMenu();
    menu->Exit_Button();
    EXPECT_FALSE(pkg::Ads::isAdvertShowing());
    EXPECT_TRUE(menu->exit_Dialog->activeSelf());
}

TEST_F(MainMenuScriptTest, YesQuitsTheApplication) {
    StartMenu();
    menu->Yes_ExitButton_OnClick();
    EXPECT_TRUE(engine::Debug::Contains("*** Application Quit ***"));
    // Quitting is only recorded as a request here, so the test can go on and read it.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenuScriptTest, SettingsPanelOpensAndClosesOverTheMenu) {
    StartMenu();
    menu->Setting_Button_Onclick();
    EXPECT_TRUE(menu->SettingPannel->activeSelf());
    // The panel takes the place of the menu objects, so OK has to bring them back as well as close
    // the panel.
    EXPECT_FALSE(menu->MainMenu_Objects->activeSelf());
    menu->SettingOK_Button_Onclick();
    EXPECT_FALSE(menu->SettingPannel->activeSelf());
    EXPECT_TRUE(menu->MainMenu_Objects->activeSelf());
    EXPECT_TRUE(engine::Debug::Contains("*** Setting Button ***"));
}

TEST_F(MainMenuScriptTest, StoreButtonsOpenTheirAddresses) {
    StartMenu();
    menu->MoreAppsButton_OnClick("https://example.org/more");
    menu->PrivateUrl("https://example.org/privacy");
    menu->RateUsButton_OnClick();
    ASSERT_EQ(engine::Application::openedUrls().size(), 3u);
    EXPECT_EQ(engine::Application::openedUrls()[0], "https://example.org/more");
    EXPECT_EQ(engine::Application::openedUrls()[1], "https://example.org/privacy");
    // The rate link begins with the store address from the settings, which this fixture doesn't
    // set in view, so only the path and query are compared. The two links before it are passed on
    // unchanged and compared in full.
    EXPECT_NE(engine::Application::openedUrls()[2].find("/store/apps/details?id=com.quillmere.trevanto&hl=en"),
              std::string::npos);
    EXPECT_EQ(ClicksPlaying(), 3);
}

}  // namespace
}  // namespace game::testing
