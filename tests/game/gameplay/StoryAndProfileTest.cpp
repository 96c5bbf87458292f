/*
 * Checks the way from the reception table through the typed story pages to the profile form, and
 * what the form's two buttons save and release. Touching the table opens the story and holds the
 * trainee; the next button walks through four pages and then shows the form. OK judges the fields
 * and Skip does not, but both end in a saved profile and a trainee free to move. The tests share
 * the scene and the saved preferences, and use elapsed time to see how far the typing has come.
 */
#include "tests/game/gameplay/GamePlayFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelConstants.h"
#include "game/state/SavedKeys.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/character/MovementInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class StoryAndProfileTest : public GamePlayTest {
protected:
    // Level 1 without a profile, the trainee walked into the reception table.
    void TouchTheTable() {
        Play(1);
        // The pages are filled in before the touch, because the touch takes the first page out of
        // storyText into message and leaves storyText empty for typing.
        scene.gp->storyText->text = "Hi you";
        scene.gp->story_Img2Text = "Page two";
        scene.gp->story_Img3Text = "Page three";
        scene.gp->story_Img4Text = "Page four";
        // Remembered before the touch, which destroys the table; the weak reference can still be
        // asked afterwards whether the object exists.
        tableRef = scene.gp->tableCollider;
        scene.gp->currentPlayer->transform()->SetPosition(scene.gp->tableCollider->transform()->position());
        support::Steps(1);
    }

    // Enough time for the lead-in and `letters` typed letters (each a frame and letterPause).
    void TypeFor(int letters) { Seconds(1.0f + letters * 0.22f); }

    // The controller judges what the fields hold; their own length limits are lifted so that it
    // is judged on any text, longer ones too.
    void FillProfile(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            scene.profileFields[i]->characterLimit = 0;
            scene.profileFields[i]->SetTextWithoutNotify(texts[i]);
        }
    }

    engine::WeakRef<GameObject> tableRef;
};

TEST_F(StoryAndProfileTest, TableStartsTheStoryOnceAndHoldsTheTrainee) {
    TouchTheTable();
    EXPECT_TRUE(scene.gp->story_Dailoug->activeSelf());
    EXPECT_EQ(scene.gp->Story_CheckCount, 1);
    EXPECT_EQ(scene.gp->message, "Hi you");
    EXPECT_EQ(scene.gp->storyText->text, "");
    EXPECT_TRUE(scene.ownerAnimator->GetBool("idle"));
    EXPECT_TRUE(scene.movement->ignoreInput);
    EXPECT_TRUE(scene.traineeBody->isKinematic);
    EXPECT_FALSE(scene.gp->countDown->stratCountDown) << "the table is no equipment";
    // The table is expected to be gone only after a further frame, not right at the touch.
    Frames(1);
    EXPECT_EQ(tableRef.get(), nullptr);
}

TEST_F(StoryAndProfileTest, PageIsTypedLetterByLetterAfterALeadIn) {
    TouchTheTable();
    Seconds(0.9f);
    EXPECT_EQ(scene.gp->storyText->text, "");
    // TypeFor(6) runs 1 + 6 * 0.22 = 2.32 seconds on top of the 0.9 already spent, enough for all
    // six characters, the space included.
    TypeFor(6);
    EXPECT_EQ(scene.gp->storyText->text, "Hi you");
}

TEST_F(StoryAndProfileTest, NextMidPageShowsTheNextPageFromItsBeginning) {
    TouchTheTable();
    // 1.5 seconds is one second of lead-in and half a second of typing: some letters are there but
    // not all six, as the two assertions make sure.
    Seconds(1.5f);
    ASSERT_FALSE(scene.gp->storyText->text.empty());
    ASSERT_NE(scene.gp->storyText->text, "Hi you");

    // Pressed while page one is still being typed. That typing has to stop, or its remaining
    // letters would end up in page two.
    scene.gp->Story_Img_NextButton();
    EXPECT_EQ(scene.gp->Story_CheckCount, 2);
    EXPECT_EQ(scene.gp->storyText->text, "");
    EXPECT_TRUE(engine::Debug::Contains("1"));
    Seconds(0.9f);
    EXPECT_EQ(scene.gp->storyText->text, "") << "its own lead-in first";
    TypeFor(8);
    EXPECT_EQ(scene.gp->storyText->text, "Page two");

    // Two presses without a frame between them pass over page three; only page four's text may
    // appear, with nothing left of the page skipped.
    scene.gp->Story_Img_NextButton();
    scene.gp->Story_Img_NextButton();
    EXPECT_EQ(scene.gp->Story_CheckCount, 4);
    TypeFor(9);
    EXPECT_EQ(scene.gp->storyText->text, "Page four");

    // On the last page the button closes the story and opens the form, and the count stays at 4
    // instead of going to 5.
    scene.gp->Story_Img_NextButton();
    EXPECT_FALSE(scene.gp->story_Dailoug->activeSelf());
    EXPECT_TRUE(scene.gp->userInputPannel->activeSelf());
    EXPECT_EQ(scene.gp->Story_CheckCount, 4);
    EXPECT_EQ(scene.gp->playerIntelligentDistanceCalculator->targetDestination,
              scene.gp->LevelsObject[0]->transform()->GetChild(0));
}

TEST_F(StoryAndProfileTest, TypingKeepsMultiByteLettersWhole) {
    TouchTheTable();
    scene.gp->story_Img2Text = "Çа";
    scene.gp->Story_Img_NextButton();
    // Just past the lead-in, only the first letter is due. It takes more than one byte in UTF-8,
    // so typing byte by byte would show a broken character here.
    Seconds(1.1f);
    EXPECT_EQ(scene.gp->storyText->text, "Ç");
    TypeFor(2);
    EXPECT_EQ(scene.gp->storyText->text, "Çа");
}

TEST_F(StoryAndProfileTest, NameAndNumberPatterns) {
    // The fields stand in the order of the form's inputs, with the name first; the other three are
    // judged as numbers.
    struct Case {
        std::vector<std::string> fields;
        bool accepted;
    };
    const std::string forty(40, 'a');
    // A name has 1 to 40 characters, so forty pass and forty-one do not; apostrophes and dots are
    // accepted, while spaces, digits and the ë are refused. A number has to begin with a digit:
    // "175kg" passes, ".5" and "tall" fail.
    const std::vector<Case> cases{
        {{"Mira", "70", "1.75", "29"}, true},
        {{"O'Neil", "70.5", "175.25", "29"}, true},
        {{"J.R.", "70.125", "175kg", "29 years"}, true},  // only the beginning of a number is looked at
        {{forty, "1", "1", "1"}, true},
        {{forty + "a", "1", "1", "1"}, false},
        {{"Mira Lee", "1", "1", "1"}, false},
        {{"", "1", "1", "1"}, false},
        {{"R2D2", "1", "1", "1"}, false},
        {{"Zoë", "1", "1", "1"}, false},
        {{"Mira", "", "1", "1"}, false},
        {{"Mira", "1", ".5", "1"}, false},
        {{"Mira", "1", "1", "tall"}, false},
        // Fields far longer than any form takes are judged like the others, without running out of stack.
        {{"Mira", std::string(100000, '7'), "1" + std::string(100000, '.'), "1"}, true},
        {{std::string(100000, 'a'), "1", "1", "1"}, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh scene and no saved profile: a refused case expects 0 and an
        // empty name even when it follows an accepted one.
        SetUp();
        Play(1);
        scene.gp->userInputPannel->SetActive(true);
        FillProfile(c.fields);
        scene.gp->UserInputPannelOkButton();
        std::string what;
        // Each field is cut to 50 characters, so that a failure with the 100000-character ones
        // stays readable.
        for (const std::string& field : c.fields) what += (what.empty() ? "" : " / ") + field.substr(0, 50);
        EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kPlayerInfo), c.accepted ? 1 : 0) << what;
        EXPECT_EQ(scene.profileError->activeSelf(), !c.accepted) << what;
        EXPECT_EQ(scene.gp->userInputPannel->activeSelf(), !c.accepted) << what;
        EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kPlayerName), c.accepted ? c.fields[0] : "") << what;
    }
}

TEST_F(StoryAndProfileTest, AcceptedProfileReleasesTheTraineeAndUnmutesTheTrackEvenWithSoundOff) {
    GameConstants::isSound = false;
    TouchTheTable();
    scene.gp->userInputPannel->SetActive(true);
    // The error is shown and the distance calculator switched off beforehand, so the checks below
    // prove that accepting the profile changes both.
    scene.profileError->SetActive(true);
    scene.gp->playerIntelligentDistanceCalculator->SetEnabled(false);
    FillProfile({"Mira", "60", "1.70", "30"});
    scene.gp->UserInputPannelOkButton();
    EXPECT_EQ(scene.gp->objective_Text->text, "Mira " + LevelConstants::levelObjective[0]);
    EXPECT_TRUE(scene.gp->Player_UI->activeSelf());
    EXPECT_FALSE(scene.ownerAnimator->GetBool("idle"));
    EXPECT_FALSE(scene.movement->ignoreInput);
    EXPECT_FALSE(scene.traineeBody->isKinematic);
    EXPECT_TRUE(scene.gp->objective_UI->activeSelf());
    EXPECT_TRUE(scene.gp->exercises[0]->activeSelf());
    EXPECT_FALSE(scene.profileError->activeSelf());
    EXPECT_FALSE(scene.backgroundTrack->mute);
    EXPECT_TRUE(scene.gp->playerIntelligentDistanceCalculator->enabled());
    EXPECT_TRUE(scene.gp->DestinationImage->activeSelf());
    EXPECT_TRUE(scene.gp->arrowImage->activeSelf());
}

TEST_F(StoryAndProfileTest, SkipAlwaysSucceedsWithTheDefaultNameAndAdvice) {
    TouchTheTable();
    scene.gp->userInputPannel->SetActive(true);
    // The OK button would refuse these fields; Skip has to succeed without judging them.
    FillProfile({"not a name!", "", "", ""});
    scene.backgroundTrack->mute = true;
    scene.gp->UserInputPannelSkipButton();
    // The default name ends in a space, which is part of the saved value and has to be matched
    // exactly.
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kPlayerName), "Dear gym member ");
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kPlayerInfo), 1);
    EXPECT_EQ(scene.gp->objective_Text->text,
              "Dear gym member it seems like you didn't fill up the requirements. Well i would like to suggest you to "
              "start with 30 Air squat workout.");
    EXPECT_EQ(scene.gp->pause_Text->text, LevelConstants::levelObjective[0]);
    EXPECT_FALSE(scene.gp->userInputPannel->activeSelf());
    EXPECT_FALSE(scene.movement->ignoreInput);
    EXPECT_FALSE(scene.traineeBody->isKinematic);
    EXPECT_TRUE(scene.backgroundTrack->mute) << "skip leaves the track as it is";
}

}  // namespace
}  // namespace game::test
