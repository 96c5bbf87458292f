/*
 * Drives a small menu through scripts and checks both what the commands report and what the
 * controls do. SetUp builds the canvas with its play button, label, name field and hidden dialog;
 * Rect places each of them, and tests add more through it. Run plays a script frame by frame and
 * returns its exit code: 0 passed, 1 failed, 2 wrong script. Each call to Run has a runner of its
 * own, but the scene and the state of Input carry on, so a test can press in one script and
 * release in the next.
 */
#include "engine/automation/BasicCommands.h"
#include "engine/automation/LayoutExpectation.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/UiCommands.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace engine;

namespace {

// A menu with a play button, a label, a name field and a hidden dialog that covers the button.
class UiCommandsTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        RegisterBasicCommands();
        RegisterUiCommands();
        RegisterLayoutExpectation();

        GameObject* canvas = RectTransform::CreateObject("menu_UI", nullptr);
        canvas->AddComponent<Canvas>();
        play = Rect("PlayButton_OnClick", canvas, {640, 360}, {200, 80})->AddComponent<Button>();
        play->gameObject()->AddComponent<Image>();
        // Counting clicks shows whether one really arrived, which the exit code of "click" does
        // not tell.
        play->onClick.AddListener([this] { ++plays; });
        Rect("cashText", canvas, {100, 680}, {200, 40})->AddComponent<Text>()->text = "1000$";
        GameObject* field = Rect("NameInput", canvas, {640, 200}, {300, 50});
        field->AddComponent<Image>();
        field->AddComponent<InputField>();
        // Shares the button's centre, is larger on every side and is created later, so once active
        // it lies in front and covers the button completely. Its Image alone is enough to catch a
        // click.
        dialog = Rect("exit_Dialog", canvas, {640, 360}, {600, 400});
        dialog->AddComponent<Image>();
        dialog->SetActive(false);
    }

    static GameObject* Rect(const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        GameObject* go = RectTransform::CreateObject(name, parent->transform());
        auto* rt = go->GetComponent<RectTransform>();
        // With both anchors in the same corner of the parent, anchoredPosition is measured from
        // that corner and sizeDelta is the size itself, so the tests can work in plain
        // coordinates.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return go;
    }

    static int Run(const std::string& source, std::string* message = nullptr) {
        ScriptRunner runner;
        std::string error;
        if (!runner.Load(source, error)) {
            if (message) *message = error;
            return 2;
        }
        // 600 frames are the most a script may take here, ample for the waits of half a second
        // below.
        support::FramesUntil([&] { return runner.BeforeFrame() != ScriptRunner::Outcome::Running; }, 600);
        if (message) *message = runner.message();
        return runner.ExitCode();
    }

    Button* play = nullptr;
    GameObject* dialog = nullptr;
    int plays = 0;
};

TEST_F(UiCommandsTest, ClickReachesTheButtonAndThePanelInFrontBlocksIt) {
    EXPECT_EQ(Run("frames 1\nclick PlayButton_OnClick\n"), 0);
    EXPECT_EQ(plays, 1);
    dialog->SetActive(true);
    EXPECT_EQ(Run("click PlayButton_OnClick\n"), 0);  // a player's click lands on the dialog
    // The command passed, since it did click, but the dialog took the click and the count stays at
    // 1.
    EXPECT_EQ(plays, 1);
}

TEST_F(UiCommandsTest, ReadsTextsStatesAndTypesIntoFields) {
    // An object may be named by itself or with its parent in front. The typed text is read back
    // from the field, so the last two commands test each other.
    EXPECT_EQ(Run("frames 1\nexpect text menu_UI/cashText \"1000$\"\nexpect inactive exit_Dialog\n"
                  "expect interactable PlayButton_OnClick\ntype NameInput \"Ann Lee\"\n"
                  "expect text NameInput \"Ann Lee\"\n"), 0);
    std::string message;
    EXPECT_EQ(Run("expect text cashText \"999$\"\n", &message), 1);
    EXPECT_NE(message.find("shows \"1000$\""), std::string::npos) << message;
}

TEST_F(UiCommandsTest, UnclearPathsFailListingTheCandidates) {
    // A second object of the same name makes the bare name ambiguous, and the command has to
    // refuse instead of picking one.
    Rect("cashText", GameObject::Find("menu_UI"), {100, 600}, {200, 40});
    std::string message;
    EXPECT_EQ(Run("expect text cashText \"1000$\"\n", &message), 1);
    EXPECT_NE(message.find("2 objects match cashText"), std::string::npos) << message;
    // Find an inactive object and the click fails with 1, because the scene may change; a key that
    // does not exist is a mistake in the script and gives 2.
    EXPECT_EQ(Run("click exit_Dialog\n", &message), 1);
    EXPECT_NE(message.find("no active object"), std::string::npos) << message;
    EXPECT_EQ(Run("key tap nosuchkey\n", &message), 2);
}

TEST_F(UiCommandsTest, LayoutFailsOnOverlappingControlsAndOnControlsOutsideTheSafeArea) {
    EXPECT_EQ(Run("frames 1\nexpect layout\n"), 0);

    struct Case {
        const char* what;
        glm::vec2 centre;
        glm::vec2 size;
        bool underTheDialog;
        const char* fault;  // null: the layout holds
    };
    // The play button spans x 540 to 740. An extra button centred at 840 spans 740 to 940 and
    // shares only the edge, which is allowed; at 700 it spans 600 to 800 and covers 140 of the 200
    // units. The dialog spans 340 to 940 and hides both, so their overlap no longer matters. The
    // button centred at 30 is 100 wide and begins at -20, off the screen.
    const Case cases[] = {
        {"beside the play button", {900, 360}, {200, 80}, false, nullptr},
        {"touching it edge to edge", {840, 360}, {200, 80}, false, nullptr},
        {"over half of it", {700, 360}, {200, 80}, false, "overlaps"},
        {"both wholly under the open dialog", {700, 360}, {200, 80}, true, nullptr},
        {"off the left edge", {30, 100}, {100, 40}, false, "leaves the safe area"},
    };
    for (const Case& c : cases) {
        GameObject* extra = Rect("ExtraButton", GameObject::Find("menu_UI"), c.centre, c.size);
        extra->AddComponent<Image>();
        extra->AddComponent<Button>();
        dialog->SetActive(c.underTheDialog);
        std::string message;
        // A case without a fault has to pass; the message is printed so that an unexpected overlap
        // names its controls.
        EXPECT_EQ(Run("frames 1\nexpect layout\n", &message), c.fault ? 1 : 0) << c.what << ": " << message;
        if (c.fault) {
            EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
        }
        // The extra button is destroyed and a frame run before the next case adds another of the
        // same name.
        GameObject::Destroy(extra);
        Runtime::Frame(1.0 / 60.0);
    }

    // A notch on the left: the canvas moves clear of it, so the same menu holds.
    Screen::safeArea = {200, 0, 0, 0};
    EXPECT_EQ(Run("frames 1\nexpect layout\n"), 0);
}

TEST_F(UiCommandsTest, GamepadAxesAndTheFocusAreScriptable) {
    std::string message;
    EXPECT_EQ(Run("axis \"gamepad left x\" 0.5\nframes 1\n"), 0);
    // The value is still there after the script has ended, so an axis stays where it was put until
    // something sets it again.
    EXPECT_FLOAT_EQ(Input::GetAxis("gamepad left x"), 0.5f);
    // 2 lies outside the range of a stick, and like an unknown axis it is an error in the script,
    // not a failed check.
    EXPECT_EQ(Run("axis \"gamepad left x\" 2\n", &message), 2);
    EXPECT_EQ(Run("axis \"gamepad wheel\" 1\n", &message), 2);
    EXPECT_NE(message.find("unknown axis"), std::string::npos) << message;

    EXPECT_EQ(Run("expect focused PlayButton_OnClick\n", &message), 1);
    EXPECT_NE(message.find("nothing is"), std::string::npos) << message;
    // Nothing is focused at first, as the check before shows. The first press of the pad gives the
    // focus to the play button, and "gamepad a" then presses whatever is focused, which the count
    // confirms.
    EXPECT_EQ(Run("frames 1\nkey tap \"gamepad dpad up\"\nexpect focused PlayButton_OnClick\n"
                  "key tap \"gamepad a\"\n", &message), 0) << message;
    EXPECT_EQ(plays, 1);
}

TEST_F(UiCommandsTest, WaitActiveTimesOut) {
    std::string message;
    // Half a second passes with the dialog hidden, so the wait fails; once it is active the same
    // wait succeeds.
    EXPECT_EQ(Run("waitactive exit_Dialog 0.5\n", &message), 1);
    EXPECT_NE(message.find("not active after"), std::string::npos);
    dialog->SetActive(true);
    EXPECT_EQ(Run("waitactive exit_Dialog 0.5\n"), 0);
}

// Two fingers hold two controls at once, as a thumb on the pedal and one on the steering; the mouse
// is not one of them. A finger is lifted where it rests and nothing is left held.
TEST_F(UiCommandsTest, TwoFingersHoldTwoControlsAtOnce) {
    GameObject* canvas = GameObject::Find("menu_UI");
    bool gas = false, steer = false;
    // Each entry pairs a control with the flag it sets. The lambdas copy the pointer, not the
    // flag, so they write to the locals of this test, which outlive every run below.
    for (auto [name, x, held] : {std::tuple{"GasButton", 1100.0f, &gas}, std::tuple{"SteerButton", 180.0f, &steer}}) {
        auto* button = Rect(name, canvas, {x, 100}, {120, 120})->AddComponent<Button>();
        button->gameObject()->AddComponent<Image>();
        button->onPointerDown.AddListener([held] { *held = true; });
        button->onPointerUp.AddListener([held] { *held = false; });
    }
    // The numbers after SteerButton shift the finger from the control; at 120 by 120 the button
    // still lies under it.
    EXPECT_EQ(Run("frames 1\ntouch down 1 GasButton\ntouch down 2 SteerButton 10 -20\n"), 0);
    EXPECT_TRUE(gas);
    EXPECT_TRUE(steer);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetPointer());
    // A new runner, but the fingers are still down from the last script. Moving finger 2 within
    // its button must not release it.
    EXPECT_EQ(Run("touch move 2 SteerButton 30 0\nclick PlayButton_OnClick\n"), 0);
    EXPECT_TRUE(gas) << "the mouse's click lifts no finger";
    EXPECT_TRUE(steer);
    EXPECT_EQ(plays, 1);
    // Lifting needs only the finger's number, and releases the control under that finger while the
    // other stays held.
    EXPECT_EQ(Run("touch up 2\n"), 0);
    EXPECT_TRUE(gas);
    EXPECT_FALSE(steer);
    EXPECT_EQ(Run("touch up 1\nframes 1\n"), 0);
    EXPECT_FALSE(gas);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(UiCommandsTest, TouchRefusesFingersItCannotMove) {
    std::string message;
    EXPECT_EQ(Run("touch up 1\n", &message), 1);
    EXPECT_NE(message.find("finger 1 is not down"), std::string::npos) << message;
    EXPECT_EQ(Run("touch move 3 PlayButton_OnClick\n", &message), 1);
    EXPECT_NE(message.find("finger 3 is not down"), std::string::npos) << message;
    // The first line succeeds and the second fails, so finger 1 stays down afterwards; the next
    // check therefore uses finger 2.
    EXPECT_EQ(Run("touch down 1 PlayButton_OnClick\ntouch down 1 PlayButton_OnClick\n", &message), 1);
    EXPECT_NE(message.find("finger 1 is already down"), std::string::npos) << message;
    EXPECT_EQ(Run("touch down 2 exit_Dialog\n", &message), 1);
    EXPECT_NE(message.find("no active object"), std::string::npos) << message;
    // Each line is malformed, so it gives 2 whatever the fingers are doing: no action, finger 0 or
    // 10, a finger that is not a whole number, an unknown action, one shift number without the
    // other, and a control after "up", which takes none.
    for (const char* bad : {"touch\n", "touch down 0 PlayButton_OnClick\n", "touch down 10 PlayButton_OnClick\n",
                            "touch down 1.5 PlayButton_OnClick\n", "touch press 1 PlayButton_OnClick\n",
                            "touch down 2 PlayButton_OnClick 5\n", "touch up 1 PlayButton_OnClick\n"})
        EXPECT_EQ(Run(bad), 2) << bad;
}

}  // namespace
