/*
 * Feeds pointer and key events to a canvas and checks which button hears them. Events queue up in
 * Input and are worked through in order when a frame runs: a pointer event is matched against the
 * topmost graphic under it, and from there to the control that owns it. Sorting order, sibling
 * order, masks and the graphics' own flags decide what is topmost. A press binds the pointer to
 * its button until release, so the release is reported even when it happens elsewhere, while a
 * click needs both ends on the same button.
 */
#include "UiFixture.h"

#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// Gives each test a fresh canvas with one button at its centre, and counts the button's presses,
// releases and clicks. The listeners capture the fixture, which googletest creates anew for each
// test, so the counters start at zero.
class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        button = MakeButton("PlayButton_OnClick", canvas->transform(), {0, 0});
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerDown.AddListener([this] { ++downs; });
        button->onPointerUp.AddListener([this] { ++ups; });
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(EventSystemTest, ClickAtTheCentreReachesTheButton) {
    ClickObject(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(EventSystem::RaycastTop(Centre()), button->gameObject());
    // The selection outlives the release: the button stays selected after the click is over.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
}

TEST_F(EventSystemTest, ClickOnTheLabelReachesTheButtonBelowIt) {
    RectTransform* label = MakeRect("label", button->transform(), {0.5f, 0.5f}, {0, 0}, {150, 40});
    label->gameObject()->AddComponent<Text>()->text = "Play";
    Click(Centre());
    // The raycast reports the graphic that was hit, here the label. SelectableAt goes on from it
    // to the button that holds it, so text on a button doesn't swallow the click.
    EXPECT_EQ(EventSystem::RaycastTop(Centre()), label->gameObject());
    EXPECT_EQ(EventSystem::SelectableAt(Centre()), button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickBesideTheButtonMissesIt) {
    Click(Centre({101, 0}));  // the button spans -100..100 across
    Click(Centre({0, 41}));
    EXPECT_EQ(clicks, 0);
    // A miss gives no press either, not just no click.
    EXPECT_EQ(downs, 0);
}

TEST_F(EventSystemTest, APanelInFrontReceivesTheClick) {
    Image* dialog = MakePanel("lockDialog", canvas->transform(), {0, 0}, {600, 400});
    Click(Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::RaycastTop(Centre()), dialog->gameObject());
    // The panel has no control on it or above it, and the search does not carry on to the button
    // behind it.
    EXPECT_EQ(EventSystem::SelectableAt(Centre()), nullptr);

    // Hidden again, it blocks nothing.
    dialog->gameObject()->SetActive(false);
    Click(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatBlocksAndWhatDoesNot) {
    // Blocking depends on raycastTarget, on the component being enabled and on the object being
    // active. Alpha plays no part: a fully transparent image is left out of the draw list but
    // still catches the pointer.
    struct Case {
        const char* what;
        bool blocks;
        void (*setUp)(Image*);
    };
    const Case cases[] = {
        {"an opaque panel", true, [](Image*) {}},
        {"a transparent panel that still catches the pointer", true, [](Image* i) { i->color.a = 0; }},
        {"a panel that lets the pointer through", false, [](Image* i) { i->raycastTarget = false; }},
        {"a disabled image", false, [](Image* i) { i->SetEnabled(false); }},
        {"an inactive object", false, [](Image* i) { i->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Image* front = MakePanel("front", canvas->transform(), {0, 0}, {600, 400});
        c.setUp(front);
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        clicks = 0;
        Click(Centre());
        EXPECT_EQ(clicks, c.blocks ? 0 : 1) << c.what;
        // The panel has to be gone before the next case, or a blocking one would still cover the
        // button when a case expects the click to get through.
        Object::Destroy(front->gameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTopOfEarlierOnes) {
    // Both buttons are 200 wide, so this one spans -50..150 and overlaps the first, which spans
    // -100..100.
    Button* second = MakeButton("second", canvas->transform(), {50, 0});
    int secondClicks = 0;
    second->onClick.AddListener([&] { ++secondClicks; });
    Click(Centre({0, 0}));   // inside both
    Click(Centre({-90, 0}));  // only the first
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(clicks, 1);

    // The first sibling lies at the bottom, so the shared point now belongs to the fixture's
    // button.
    second->transform()->SetAsFirstSibling();
    Click(Centre({0, 0}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    Canvas* popup = MakeCanvas("popup", 5);
    MakePanel("rateUs_Dialog", popup->transform(), {0, 0}, {800, 500});
    canvas->sortingOrder = 10;  // now the button's canvas is above the popup
    Click(Centre());
    EXPECT_EQ(clicks, 1);

    // Back below the popup's 5, so the dialog takes this click and the count stays at 1. The order
    // is a plain field that can change at any time.
    canvas->sortingOrder = 0;
    Click(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTop(Centre())->name, "rateUs_Dialog");
}

TEST_F(EventSystemTest, NotInteractableButtonIgnoresPressesAndClicks) {
    button->interactable = false;
    ClickObject(button->gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 0);
    // Disabled is reported even with the pointer having just been on the button.
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
}

TEST_F(EventSystemTest, PressAndReleaseAcrossFramesHoldTheButton) {
    Input::FeedPointer(Centre(), true);
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // Frames without new events neither repeat the press nor end it.
    Frame();
    Frame();
    EXPECT_EQ(ups, 0);
    Input::FeedPointer(Centre(), false);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingElsewhereEndsTheHoldWithoutAClick) {
    Input::FeedPointer(Centre(), true);
    Frame();
    // Moving while held is fed as another event with the button down. 400 lies well outside the
    // button, whose edge is at 100.
    Input::FeedPointer(Centre({400, 0}), true);
    Input::FeedPointer(Centre({400, 0}), false);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AHoldThatLosesInteractabilityStillEnds) {
    Input::FeedPointer(Centre(), true);
    Frame();
    // The release must still arrive, or whatever a listener began on the press would never be
    // ended. The click is dropped because the button no longer accepts one.
    button->interactable = false;
    Input::FeedPointer(Centre(), false);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PressingOneAndReleasingOnAnotherClicksNeither) {
    Button* other = MakeButton("other", canvas->transform(), {0, 200});
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });
    Input::FeedPointer(Centre(), true);
    // Arriving with the pointer already down is a move, not a new press, so the second button
    // never becomes the pressed one and the release on it counts for nothing.
    Input::FeedPointer(Centre({0, 200}), true);
    Input::FeedPointer(Centre({0, 200}), false);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(EventSystemTest, AClickThatOpensAPanelBlocksTheNextClickOfTheSameFrame) {
    Image* dialog = MakePanel("exit_Dialog", canvas->transform(), {0, 0}, {600, 400});
    dialog->gameObject()->SetActive(false);
    button->onClick.AddListener([&] { dialog->gameObject()->SetActive(true); });
    // Both clicks wait in the queue before the frame runs. The first opens the dialog, so the
    // target of the second has to be looked up after the first one's listeners have run, not once
    // for the whole frame.
    Input::FeedPointer(Centre(), true);
    Input::FeedPointer(Centre(), false);
    Input::FeedPointer(Centre(), true);
    Input::FeedPointer(Centre(), false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AShortcutKeyClicksTheTopmostOfItsButtonsWhileNothingCoversIt) {
    button->shortcutKey = "escape";
    Image* dialog = MakePanel("pauseDialog_UI", canvas->transform(), {0, 0}, {600, 400});
    // At 150 above the centre the resume button lies inside the dialog, whose top edge is at 200,
    // while the fixture's button at the centre is covered by it.
    Button* resume = MakeButton("ResumeButton_OnClick", dialog->transform(), {0, 150}, {200, 60});
    resume->shortcutKey = "escape";
    int resumes = 0;
    resume->onClick.AddListener([&] {
        ++resumes;
        dialog->gameObject()->SetActive(false);
    });
    dialog->gameObject()->SetActive(false);
    button->onClick.AddListener([&] { dialog->gameObject()->SetActive(true); });

    Input::FeedKey("escape", true);
    Input::FeedKey("escape", false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(resumes, 0) << "one press, one button: the panel it opened is not closed again";
    EXPECT_TRUE(dialog->gameObject()->activeSelf());

    // The dialog is open now, so this press goes to the resume button, which closes it again.
    Input::FeedKey("escape", true);
    Frame();
    EXPECT_EQ(resumes, 1) << "the covered button stays out of reach";
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    // The key is still down from the last step; it has to come up before it can be pressed anew.
    // With the dialog closed, the disabled button is the only one left with this key, and it
    // refuses.
    Input::FeedKey("escape", false);
    Input::FeedKey("escape", true);
    Frame();
    EXPECT_EQ(clicks, 1);
    Input::FeedKey("x", true);
    Frame();
    EXPECT_EQ(clicks + resumes, 2) << "other keys click nothing";
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtons) {
    Button* pedal = MakeButton("pedal", canvas->transform(), {0, 200});
    int pedalDowns = 0, pedalUps = 0;
    pedal->onPointerDown.AddListener([&] { ++pedalDowns; });
    pedal->onPointerUp.AddListener([&] { ++pedalUps; });
    // The last argument tells the pointers apart. Each one keeps its own hold, so lifting finger 1
    // ends only the hold that finger 1 began.
    Input::FeedPointer(Centre(), true, 1);
    Input::FeedPointer(Centre({0, 200}), true, 2);
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(pedalDowns, 1);
    Input::FeedPointer(Centre(), false, 1);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(pedalUps, 0);
    EXPECT_TRUE(pedal->isPressed());
}

TEST_F(EventSystemTest, PointerOverTheButtonHighlightsIt) {
    // An event with the button up is plain hovering.
    Input::FeedPointer(Centre(), false);
    Frame();
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    Input::FeedPointer(Centre({500, 300}), false);
    Frame();
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
}

TEST_F(EventSystemTest, AButtonDestroyedWhileHeldIsForgotten) {
    Input::FeedPointer(Centre(), true);
    Frame();
    // From here on the test looks only at the counters and the event system, as the fixture's
    // pointer no longer has a live button behind it. The held press and the selection both have to
    // let go of it.
    Object::Destroy(button->gameObject());
    Frame();
    Input::FeedPointer(Centre(), false);
    Frame();
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, AMaskHidesWhatLiesOutsideItFromThePointer) {
    RectTransform* window = MakeRect("window", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 600});
    window->gameObject()->AddComponent<RectMask>();
    RectTransform* strip = MakeRect("levelImage_Child", window->transform(), {0.5f, 0.5f}, {0, 0}, {3000, 600});
    // Straddles the window's right edge (500): 450..650.
    Button* level = MakeButton("PressedLeveButton_OnClick(5)", strip->transform(), {550, 0});
    int pressed = 0;
    level->onClick.AddListener([&] { ++pressed; });
    Click(Centre({600, 0}));
    EXPECT_EQ(pressed, 0);
    // The point is inside the level button but 100 beyond the window's edge, so the mask removes
    // the hit; the strip and window have no graphic to catch it instead.
    EXPECT_EQ(EventSystem::RaycastTop(Centre({600, 0})), nullptr);
    Click(Centre({480, 0}));
    EXPECT_EQ(pressed, 1);

    // The button moves along with the strip from 450..650 to 250..450, so 400 is now both on it
    // and inside the window.
    strip->transform()->localPosition.x -= 200;  // the page slides fully into the window
    Frame();
    Click(Centre({400, 0}));
    EXPECT_EQ(pressed, 2);
}

TEST_F(EventSystemTest, ScreenCenterFollowsTheScaledCanvas) {
    SetScreen(2560, 1440);
    RectTransform* corner = MakeRect("corner", canvas->transform(), {0, 0}, {60, 40}, {100, 50});
    // The canvas was made before the screen size changed, so its scale has to follow: (60, 40)
    // units from the lower left corner × 2 = (120, 80) pixels.
    EXPECT_EQ(EventSystem::ScreenCenterOf(corner->gameObject()), glm::vec2(120, 80));
    EXPECT_EQ(EventSystem::ScreenCenterOf(button->gameObject()), glm::vec2(1280, 720));
}

}  // namespace
