// The gameplay scene played from a desktop keyboard: Escape is the phone's back key, and the
// profile form is filled in with Tab and saved with Enter.
#include "tests/support/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "game/gameplay/GamePlayScript.h"

#include <string>

namespace scenes::test {
namespace {

using namespace support;  // the scene fixture and its helpers

using engine::GameObject;

// Press and release are both fed before the single frame, so that frame has to recognise a key
// that is already up again.
void Key(const char* name) {
    engine::Input::FeedKey(name, true);
    engine::Input::FeedKey(name, false);
    engine::Runtime::Frame(1.0 / 60.0);
}

TEST_F(GamePlaySceneTest, EscapePausesThePlayAndResumesIt) {
    // With a profile stored, play opens on the objective panel instead of asking for the profile.
    // It has to be set before Play, which runs the first frame.
    engine::PlayerPrefs::SetInt("PlayerInfo", 1);
    Play(4);
    GameObject* pause = Controller().pauseDialog_UI;
    Key("escape");
    EXPECT_FALSE(pause->activeSelf()) << "the objective panel comes first";
    Tap(Find("OkObjectiveButton_OnClick"));

    Key("escape");
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Frames go on running while the time scale is 0, which is also why the next Escape can still
    // be heard.
    Frames(3);
    EXPECT_TRUE(pause->activeSelf()) << "one press pauses, and nothing more";

    Key("escape");
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(GamePlaySceneTest, TheProfileFormIsFilledInWithTabAndSavedWithEnter) {
    Play(1);
    Controller().story_Dailoug->SetActive(true);
    // Puts the story at its last page, so that a single tap on Next opens the form.
    Controller().Story_CheckCount = 4;
    Tap(Find("Story_Img_NextButton"));
    ASSERT_TRUE(Controller().userInputPannel->activeSelf());
    auto* name = Find("NameInput")->GetComponent<engine::InputField>();
    EXPECT_TRUE(name->isFocused()) << "the name field is ready for typing as the form opens";

    const char* typed[] = {"Alex", "28", "175", "70"};
    for (const char* text : typed) {
        // Text goes to whichever field has the focus, so the order of `typed` must follow the Tab
        // order: name first, then the three details. The fourth Tab is the one that wraps round.
        engine::Input::FeedText(text);
        Key("tab");
    }
    for (const char* field : {"NameInput", "DetailInput1", "DetailInput2", "DetailInput3"})
        EXPECT_FALSE(Find(field)->GetComponent<engine::InputField>()->text().empty()) << field;
    EXPECT_TRUE(name->isFocused()) << "tab from the last field goes round to the first";
    // Finding the fourth value in the fourth field shows that each Tab moved on by exactly one.
    EXPECT_EQ(Find("DetailInput3")->GetComponent<engine::InputField>()->text(), "70");

    Key("return");
    EXPECT_FALSE(Controller().userInputPannel->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName"), "Alex");
    // SetUp emptied the preferences, so this 1 can only come from saving the form.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerInfo"), 1);
}

TEST_F(GamePlaySceneTest, EnterOnAWrongFormShowsTheErrorAndKeepsTheForm) {
    Play(1);
    Controller().userInputPannel->SetActive(true);
    // No field is tapped first, and no Tab follows, so the three detail fields receive nothing.
    engine::Input::FeedText("Alex Smith");
    Key("return");
    EXPECT_TRUE(Controller().userInputPannel->activeSelf());
    EXPECT_TRUE(Find("userInputPannel/ErrorMessage")->activeSelf());
    // The flag must stay unset, or the next start would take the profile as filled in.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerInfo", 0), 0);
}

}  // namespace
}  // namespace scenes::test
