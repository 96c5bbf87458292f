/*
 * Tests the level selection screen: locks and highlight, paging, the level unlocked by a video,
 * and the ways on to the game or back to the menu. OpenScreen wires a screen and runs its first
 * frame, which takes up the saved unlock count and GameConstants::levelNo, so both have to be set
 * before it. Level numbers count from 1, but pages and the button and lock lists count from 0.
 * Page moves, the reward text and scene loads take time, so tests advance the clock and look
 * shortly before and after the moment of change.
 */
#include "game/state/CrossSceneFlags.h"
#include "game/menus/LevelSelectionScript.h"

#include "tests/game/menus/MenuFixture.h"

#include "game/gameplay/GamePlayScript.h"
#include "game/state/SavedKeys.h"

#include "engine/ui/Button.h"

#include <cstdint>
#include <limits>

namespace game::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

constexpr int kLevels = 10;

class LevelSelectionScriptTest : public MenuFixture {
protected:
    // The screen as the scene wires it, opened (first shown) and started by the next frame.
    LevelSelectionScript* OpenScreen(bool frame = true) {
        GameObject* ui = Object("levelSelection_UI");
        screen = ui->AddComponent<LevelSelectionScript>();
        screen->soundManager_Script = soundManager;
        screen->loadingImage = Object("loadingImage", false);
        screen->mainMenu_Objects = Object("MainMenu_Objects", false);
        screen->mainMenu_UI = Object("mainMenu_UI", false);
        // The screen is its own panel: hiding levelSelection_UI deactivates the object that
        // carries this component.
        screen->levelSelection_UI = ui;
        // Created active, so that a test can see the start close it.
        screen->lockDialog = Object("lockDialog");
        screen->levelImage_Child = Object("levelImage_Child");
        // n is the level number passed to the button handler, while the lists fill from 0: level 4
        // has its button and lock at index 3.
        for (int n = 1; n <= kLevels; ++n) {
            GameObject* button = Object("PressedLeveButton_OnClick(" + std::to_string(n) + ")");
            screen->levelButton.push_back(button->AddComponent<engine::Button>());
            screen->locked_Images.push_back(engine::GameObject::Create("locked_Images", button->transform()));
        }
        screen->prevLevel_Button = Arrow("prevLevel_Button");
        screen->nextLevel_Button = Arrow("nextLevel_Button");
        screen->cheatButtonText = Object("cheatButtonText", false);
        screen->CheatDayButton = Object("CheatDayButton", false);
        screen->cashText = Label("cashText");
        if (frame) Frames(1);
        return screen;
    }

    // Counts by each lock's own flag. With u levels unlocked, u from 0 to 10, the result is
    // kLevels - u.
    int LocksShown() const {
        int shown = 0;
        for (GameObject* lock : screen->locked_Images) shown += lock->activeSelf() ? 1 : 0;
        return shown;
    }

    LevelSelectionScript* screen = nullptr;
};

TEST_F(LevelSelectionScriptTest, OpensOnLevelOneWithTheUnlockedLevelsFree) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 4);
    PlayerPrefs::SetInt(SavedKeys::kCash, 1000);
    // Lowered first, so that the true found below can only come from opening the screen.
    game::CrossSceneFlags::comingFromLS = false;
    OpenScreen();
    EXPECT_EQ(screen->selectedLevel(), 1);
    EXPECT_EQ(screen->unlockedLevel(), 4);
    EXPECT_EQ(screen->cashText->text, "1000$");
    EXPECT_EQ(LocksShown(), kLevels - 4);
    // Index 3 is level 4, the last one unlocked; index 4 is level 5, the first one locked.
    EXPECT_FALSE(screen->locked_Images[3]->activeSelf());
    EXPECT_TRUE(screen->locked_Images[4]->activeSelf());
    // The highlight marks the highest unlocked level, which isn't the selected level: that is
    // still 1 here.
    EXPECT_TRUE(screen->levelButton[3]->isSelected());
    EXPECT_EQ(ColourOf(screen->prevLevel_Button), kGrey);
    EXPECT_FALSE(screen->lockDialog->activeSelf());
    EXPECT_TRUE(game::CrossSceneFlags::comingFromLS);
    EXPECT_EQ(LevelSelectionScript::_instance.get(), screen);
}

TEST_F(LevelSelectionScriptTest, OpensOnTheChosenLevel) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 5);
    GameConstants::levelNo = 3;
    OpenScreen();
    EXPECT_EQ(screen->selectedLevel(), 3);
}

TEST_F(LevelSelectionScriptTest, UnlockedBeyondTheLastLevelFreesEveryLevelAndHighlightsTheLast) {
    // Both counts exceed the ten buttons, so the count can't be used as an index unchecked. The
    // second pass opens a new screen over the first.
    for (int unlocked : {11, 14}) {
        PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, unlocked);
        OpenScreen();
        EXPECT_EQ(LocksShown(), 0) << unlocked;
        EXPECT_TRUE(screen->levelButton.back()->isSelected()) << unlocked;
    }
}

TEST_F(LevelSelectionScriptTest, NothingSavedYetKeepsEveryLockAndHighlightsTheFirst) {
    OpenScreen();
    // With nothing saved the unlock count is 0, so even level 1 keeps its lock, yet the highlight
    // still needs a button and falls on the first.
    EXPECT_EQ(LocksShown(), kLevels);
    EXPECT_TRUE(screen->levelButton.front()->isSelected());
}

TEST_F(LevelSelectionScriptTest, ALockedLevelBringsUpTheLockDialogAndChangesNothing) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 4);
    OpenScreen();
    screen->PressedLeveButton_OnClick(2);
    // Level 5 is the first one above the unlocked 4. The selection has to stay on 2 from the press
    // before.
    screen->PressedLeveButton_OnClick(5);
    EXPECT_TRUE(screen->lockDialog->activeSelf());
    EXPECT_EQ(screen->selectedLevel(), 2);
    screen->Locked_OKBUtton_OnClick();
    EXPECT_FALSE(screen->lockDialog->activeSelf());
    // Two level presses and the OK button; the refused press clicks as well.
    EXPECT_EQ(ClicksPlaying(), 3);
}

TEST_F(LevelSelectionScriptTest, StartStoresTheLevelFlushesAndLoadsTheGameTwoSecondsLater) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 4);
    OpenScreen();
    screen->PressedLeveButton_OnClick(4);
    screen->StartButton_OnClick();
    // The level is stored at once, before the delayed load, so it is in place when the game scene
    // comes up.
    EXPECT_EQ(GameConstants::levelNo, 4);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
    EXPECT_TRUE(screen->loadingImage->activeSelf());
    Seconds(1.9);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "GamePlay");
    Seconds(0.2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GamePlay");
}

TEST_F(LevelSelectionScriptTest, StartWithNoLevelChosenPlaysLevelOne) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 6);
    OpenScreen();
    // No button was pressed, so level 1 is still selected although the highlight is on level 6.
    // Start follows the selection, not the highlight.
    screen->StartButton_OnClick();
    EXPECT_EQ(GameConstants::levelNo, 1);
}

TEST_F(LevelSelectionScriptTest, BackRestartsTheMenuMusicAndShowsTheMainMenu) {
    OpenScreen();
    screen->BackButton_OnClick();
    EXPECT_EQ(menuMusic->clip, soundManager->mainmenu_Clip);
    EXPECT_TRUE(menuMusic->isPlaying());
    // The menu comes back by activating its objects in the same scene, with no load and no
    // waiting.
    EXPECT_TRUE(screen->mainMenu_Objects->activeSelf());
    EXPECT_TRUE(screen->mainMenu_UI->activeSelf());
    EXPECT_FALSE(screen->levelSelection_UI->activeSelf());
}

TEST_F(LevelSelectionScriptTest, PagesMoveOneWholePageAndRefuseWhileMoving) {
    OpenScreen();
    screen->NextButton_OnClick();
    // The page number changes at the press; the strip reaches its place only later, and until then
    // isReadyToClick stays false.
    EXPECT_EQ(screen->page(), 1);
    EXPECT_FALSE(screen->isReadyToClick());
    screen->NextButton_OnClick();  // refused: the strip is moving
    EXPECT_EQ(screen->page(), 1);
    Seconds(0.6);
    EXPECT_TRUE(screen->isReadyToClick());
    // A page is 1000 units wide and the strip moves left, so page 1 lies at -1000 and page 3 at
    // -3000.
    EXPECT_FLOAT_EQ(screen->levelImage_Child->transform()->localPosition.x, -1000.0f);
    EXPECT_TRUE(engine::Debug::Contains("making it click"));
    EXPECT_EQ(ColourOf(screen->prevLevel_Button), kWhite);
}

TEST_F(LevelSelectionScriptTest, NextIsRefusedOnTheLastPageAndPreviousOnTheFirst) {
    OpenScreen();
    // Pages run from 0 to 3. Each move has to end before the next press, or that press would be
    // refused and the page count would fall short.
    for (int page = 1; page <= 3; ++page) {
        screen->NextButton_OnClick();
        Seconds(0.6);
    }
    EXPECT_EQ(screen->page(), 3);
    EXPECT_EQ(ColourOf(screen->nextLevel_Button), kGrey);
    // On the last page there is nowhere to go: the page stays 3 and the strip must not slide on to
    // -4000.
    screen->NextButton_OnClick();
    Seconds(0.6);
    EXPECT_EQ(screen->page(), 3);
    EXPECT_FLOAT_EQ(screen->levelImage_Child->transform()->localPosition.x, -3000.0f);

    for (int page = 2; page >= 0; --page) {
        screen->PreviousButton_OnClick();
        // Checked before the clock advances: leaving the last page lights the next arrow at the
        // press, not when the strip arrives.
        EXPECT_EQ(ColourOf(screen->nextLevel_Button), kWhite);
        Seconds(0.6);
    }
    EXPECT_EQ(screen->page(), 0);
    EXPECT_EQ(ColourOf(screen->prevLevel_Button), kGrey);
    screen->PreviousButton_OnClick();
    EXPECT_EQ(screen->page(), 0);
    // A press refused on the first page starts no move, so it must not leave the screen waiting
    // for one to end.
    EXPECT_TRUE(screen->isReadyToClick());
    EXPECT_FLOAT_EQ(screen->levelImage_Child->transform()->localPosition.x, 0.0f);
}

TEST_F(LevelSelectionScriptTest, ARefusedNextStillLightsThePreviousArrow) {
    OpenScreen();
    for (int page = 1; page <= 3; ++page) {
        screen->NextButton_OnClick();
        Seconds(0.6);
    }
    screen->PreviousButton_OnClick();
    Seconds(0.6);
    screen->PreviousButton_OnClick();
    Seconds(0.6);
    screen->PreviousButton_OnClick();
    Seconds(0.6);
    // Back on page 0 after a full trip. Without a grey arrow here, the white one below would prove
    // nothing.
    ASSERT_EQ(ColourOf(screen->prevLevel_Button), kGrey);
    // This press starts the move from page 0 to 1 and the next one falls within it. No time passes
    // before the check, so the arrow is lit while the strip is still moving.
    screen->NextButton_OnClick();
    screen->NextButton_OnClick();  // refused while moving, lights it all the same
    EXPECT_EQ(ColourOf(screen->prevLevel_Button), kWhite);
}

TEST_F(LevelSelectionScriptTest, AVideoRewardUnlocksExactlyOneMoreLevel) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 3);
    OpenScreen();
    // Shown by hand, so that its disappearance can be put down to VideoReward.
    screen->CheatDayButton->SetActive(true);
    screen->VideoReward();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 4);
    EXPECT_EQ(screen->unlockedLevel(), 4);
    EXPECT_EQ(LocksShown(), kLevels - 4);
    EXPECT_FALSE(screen->CheatDayButton->activeSelf());
    EXPECT_TRUE(engine::Debug::Contains("This is my  reward function"));

    // The text appears about one second after the reward and stays for about two: hidden at 0.9 s,
    // shown at 1.1 s and 2.9 s, gone by 3.1 s.
    Seconds(0.9);
    EXPECT_FALSE(screen->cheatButtonText->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(screen->cheatButtonText->activeSelf());
    Seconds(1.8);
    EXPECT_TRUE(screen->cheatButtonText->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(screen->cheatButtonText->activeSelf());
}

TEST_F(LevelSelectionScriptTest, RewardsPastTheLastLevelKeepCountingWithoutReadingPastTheLocks) {
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, 10);
    OpenScreen();
    screen->VideoReward();
    screen->VideoReward();
    // The saved count goes on from 10 to 12, although the lock list ends at index 9, so unlocking
    // must not use the count as an index without a check.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), 12);
    EXPECT_EQ(LocksShown(), 0);
}

TEST_F(LevelSelectionScriptTest, ARewardAtTheInt32LimitStaysThereAndKeepsEveryLevelOpen) {
    // Adding one to this value would overflow a signed 32-bit integer. A wrapped, negative count
    // would lock every level again.
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, std::numeric_limits<std::int32_t>::max());
    OpenScreen();
    screen->VideoReward();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kUnlockLevel), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LocksShown(), 0);
}

TEST_F(LevelSelectionScriptTest, CheatDayButtonShowsOnlyWhileAVideoIsAvailable) {
    // A short load time, so that the 0.3 s waited below covers it.
    engine::Settings::Set("ads.loadDelaySeconds", "0.1");
    OpenScreen();
    Frames(1);
    EXPECT_FALSE(screen->CheatDayButton->activeSelf());
    pkg::Ads::Init("3f07ae261");
    Frames(1);
    pkg::Ads::LoadRewardedVideo();
    Seconds(0.3);
    // Nothing in the test shows the button; the screen does so itself while its frames run and a
    // video is available.
    EXPECT_TRUE(screen->CheatDayButton->activeSelf());
    screen->CheatDay();
    EXPECT_FALSE(screen->CheatDayButton->activeSelf());
    EXPECT_TRUE(pkg::Ads::isAdvertShowing());
}

TEST_F(LevelSelectionScriptTest, CheatDayWithoutAVideoOnlyHidesItsButton) {
    OpenScreen();
    screen->CheatDayButton->SetActive(true);
    screen->CheatDay();
    EXPECT_FALSE(screen->CheatDayButton->activeSelf());
    EXPECT_FALSE(pkg::Ads::isAdvertShowing());
}

TEST_F(LevelSelectionScriptTest, ANewerScreenEndsTheOlderOne) {
    LevelSelectionScript* older = OpenScreen();
    // Opening the second screen destroys the first, which would leave the plain pointer dangling.
    // The weak reference can still be asked and reads null.
    engine::WeakRef<LevelSelectionScript> olderRef(older);
    LevelSelectionScript* newer = OpenScreen();
    EXPECT_EQ(LevelSelectionScript::_instance.get(), newer);
    EXPECT_EQ(olderRef.get(), nullptr);
}

TEST_F(LevelSelectionScriptTest, TheInstanceReadsNullOnceTheScreenIsGone) {
    OpenScreen();
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(LevelSelectionScript::_instance.get(), nullptr);
}

TEST_F(LevelSelectionScriptTest, AnOlderScreensPageMoveEndsQuietly) {
    LevelSelectionScript* older = OpenScreen();
    older->NextButton_OnClick();
    OpenScreen();
    Seconds(0.6);
    // This line is logged when a page move ends. The newer screen never moved, so finding it would
    // mean that the destroyed screen's move had run on.
    EXPECT_FALSE(engine::Debug::Contains("making it click"));
}

}  // namespace
}  // namespace game::testing
