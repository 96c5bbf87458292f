/*
 * Drives toggles, sliders and input fields with fed pointer, key and text input, then checks
 * values, focus and notifications. Fed input waits until a frame handles it, and several feeds
 * before one frame are handled in order. The helpers that build toggles and fields attach
 * listeners writing to one shared list, so that list shows the order of notifications across
 * controls. Caret tests look at the draw list instead.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ControlsTest : public UiFixture {
protected:
    // The base class sets up first, since the canvas is made with its helpers.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }

    // A new toggle is on, so the first click turns it off. The listener copies the name because it
    // outlives this call, and it is attached before any that a test adds, so it records first.
    Toggle* MakeToggle(const std::string& name, glm::vec2 position) {
        Image* box = MakePanel(name, canvas->transform(), position, {60, 60});
        Toggle* t = box->gameObject()->AddComponent<Toggle>();
        t->onValueChanged.AddListener([this, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
        return t;
    }

    // The text's rectangle is 380 by 50, centred in a panel of 400 by 60. For a field at the
    // middle of the screen, x 640, the text therefore starts at 450, which the caret tests rely
    // on.
    InputField* MakeField(const std::string& name, glm::vec2 position) {
        Image* box = MakePanel(name, canvas->transform(), position, {400, 60});
        RectTransform* label = MakeRect("Text", box->transform(), {0.5f, 0.5f}, {0, 0}, {380, 50});
        InputField* f = box->gameObject()->AddComponent<InputField>();
        f->textComponent = label->gameObject()->AddComponent<Text>();
        f->onValueChanged.AddListener([this](const std::string& t) { events.push_back("changed " + t); });
        f->onEndEdit.AddListener([this](const std::string& t) { events.push_back("end " + t); });
        return f;
    }

    // The whole text is fed at once and handled in a single frame.
    void Type(std::string_view text) {
        Input::FeedText(text);
        Frame();
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> events;
};

// --- Toggle -----------------------------------------------------------------------------------

TEST_F(ControlsTest, ClickFlipsAToggleAndTellsTheListeners) {
    Toggle* sound = MakeToggle("SoundEnable", {0, 0});
    ClickObject(sound->gameObject());
    EXPECT_FALSE(sound->isOn());
    ClickObject(sound->gameObject());
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"SoundEnable off", "SoundEnable on"}));
}

TEST_F(ControlsTest, SetIsOnNotifiesOnlyOnChangeAndWithoutNotifyStaysSilent) {
    Toggle* t = MakeToggle("t", {0, 0});
    t->SetIsOn(true);  // already on
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    t->SetIsOn(true);
    // Three calls leave one event: the first changes nothing, the second is silent, and only the
    // third both changes the value and notifies.
    EXPECT_EQ(events, (std::vector<std::string>{"t on"}));
}

TEST_F(ControlsTest, TheCheckMarkShowsWhileOn) {
    Toggle* t = MakeToggle("t", {0, 0});
    t->graphic = MakePanel("Checkmark", t->transform(), {0, 0}, {40, 40});
    t->SetIsOn(false);
    EXPECT_FALSE(t->graphic->enabled());
    t->SetIsOn(true);
    EXPECT_TRUE(t->graphic->enabled());
}

TEST_F(ControlsTest, HandlersOfAPairOfTogglesCanTurnEachOtherOff) {
    // The sound on/off pair: each handler turns the other toggle off when its own is on.
    Toggle* on = MakeToggle("SoundEnable", {-100, 0});
    Toggle* off = MakeToggle("SoundDisable", {100, 0});
    // Both toggles start on. Turning this one off silently gives the pair a proper start and
    // leaves the event list empty.
    off->SetIsOnWithoutNotify(false);
    // The test for v ends the chain: turning "off" on turns "on" off, whose handler then gets
    // false and does nothing. Without it, switching one off would switch the other off too.
    on->onValueChanged.AddListener([&](bool v) { if (v) off->SetIsOn(false); });
    off->onValueChanged.AddListener([&](bool v) { if (v) on->SetIsOn(false); });
    ClickObject(off->gameObject());
    EXPECT_TRUE(off->isOn());
    EXPECT_FALSE(on->isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"SoundDisable on", "SoundEnable off"}));
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-100, 0});
    Toggle* b = MakeToggle("b", {100, 0});
    // Turned off before joining, so the group starts with just one toggle on and no event
    // recorded.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    ClickObject(b->gameObject());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    ClickObject(b->gameObject());  // the chosen one stays chosen
    EXPECT_TRUE(b->isOn());
    // The group turns the old toggle off before the new one notifies, the reverse of the order in
    // the hand-wired pair above. The second click on b adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"a off", "b on"}));

    group->allowSwitchOff = true;
    // The same click that was ignored before now turns b off and leaves the group with none on.
    ClickObject(b->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, ADestroyedToggleLeavesItsGroup) {
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-100, 0});
    Toggle* b = MakeToggle("b", {100, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    Object::Destroy(a->gameObject());
    // Runs a frame so that the destruction is carried out before the group's list is read.
    Frame();
    ASSERT_EQ(group->toggles().size(), 1u);
    b->SetIsOn(false);
    b->SetIsOn(true);  // reaches no dead toggle
    EXPECT_TRUE(b->isOn());
}

TEST_F(ControlsTest, NotInteractableToggleIgnoresClicks) {
    Toggle* t = MakeToggle("t", {0, 0});
    t->interactable = false;
    ClickObject(t->gameObject());
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(events.empty());
}

// --- Slider -----------------------------------------------------------------------------------

class SliderTest : public ControlsTest {
protected:
    // The slider sits on a track 400 wide, centred on the canvas. Its changes go to their own list
    // of numbers and not to the shared events.
    void SetUp() override {
        ControlsTest::SetUp();
        Image* track = MakePanel("WomanScrollBarOnValueChange", canvas->transform(), {0, 0}, {400, 40});
        slider = track->gameObject()->AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnChange) {
    slider->SetValue(0.3f);
    slider->SetValue(0.3f);
    slider->SetValue(7.0f);
    slider->SetValue(-1.0f);
    slider->SetValueWithoutNotify(0.5f);
    // Five calls give three notifications: the repeated 0.3 is no change, 7 is clamped to 1, -1 is
    // clamped to 0, and the last call is silent.
    EXPECT_EQ(values, (std::vector<float>{0.3f, 1.0f, 0.0f}));
    EXPECT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    // The track spans x 440..840.
    Input::FeedPointer({740, 360}, true);
    Frame();
    // The value is the pointer's share of the track: (740 - 440) / 400 is 0.75. The button stays
    // down, so the next position, 540, is a drag and gives 100 / 400.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Input::FeedPointer({540, 360}, true);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Input::FeedPointer({1000, 360}, true);  // past the end
    // Released in the same frame as the last move. The move must still count: 560 / 400 is 1.4,
    // clamped to 1.
    Input::FeedPointer({1000, 360}, false);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(SliderTest, RangeWholeNumbersAndTheFill) {
    // The fill has no size of its own, so its width comes from its anchors alone.
    RectTransform* fill = MakeRect("Fill", slider->transform(), {0, 0}, {0, 0}, {0, 0});
    fill->anchorMax = {0, 1};
    slider->fillRect = fill;
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    // 12.6 is rounded to 13, and (13 - 10) / (20 - 10) gives the 0.3 used below. The fill follows
    // the rounded value, so its right edge is at 560.
    EXPECT_EQ(slider->value(), 13.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    // Brings the layout up to date without a frame, before the world rectangle is read.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill->GetWorldRect().max.x, 440 + 0.3f * 400, 1e-3f);
}

// --- InputField -------------------------------------------------------------------------------

TEST_F(ControlsTest, ClickFocusesAndTypingGoesIntoTheField) {
    InputField* name = MakeField("NameInput", {0, 0});
    Type("ignored");  // not focused yet
    ClickObject(name->gameObject());
    EXPECT_TRUE(name->isFocused());
    Type("Jo");
    Type("e");
    EXPECT_EQ(name->text(), "Joe");
    EXPECT_EQ(name->textComponent->text, "Joe");
    // Characters fed together still notify one by one, so a listener sees each intermediate text.
    EXPECT_EQ(events, (std::vector<std::string>{"changed J", "changed Jo", "changed Joe"}));
}

TEST_F(ControlsTest, BackspaceRemovesWholeCharactersAndReturnEndsTheEdit) {
    InputField* name = MakeField("NameInput", {0, 0});
    name->ActivateInputField();
    // The last letter takes two bytes in UTF-8. Removing a single byte would leave a broken
    // sequence instead of "Zo".
    Type("Zoë");
    Input::FeedKey("backspace", true);
    Input::FeedKey("backspace", false);
    Frame();
    EXPECT_EQ(name->text(), "Zo");
    Input::FeedKey("return", true);
    Input::FeedText("x");  // after the return: not for this field any more
    Frame();
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(name->text(), "Zo");
    EXPECT_EQ(events.back(), "end Zo");
}

TEST_F(ControlsTest, PressingElsewhereEndsTheEdit) {
    InputField* name = MakeField("NameInput", {0, 0});
    // The fields are 60 high and 100 apart, so a press on one can't hit the other.
    InputField* detail = MakeField("DetailInput1", {0, 100});
    ClickObject(name->gameObject());
    Type("Ann");
    ClickObject(detail->gameObject());
    EXPECT_FALSE(name->isFocused());
    EXPECT_TRUE(detail->isFocused());
    EXPECT_EQ(EventSystem::focusedInputField(), detail);
    Click({5, 5});  // empty screen
    EXPECT_FALSE(detail->isFocused());
    // The first field reports its end when focus moves on. The last entry has nothing after "end "
    // because the second field was left empty, and that edit is reported all the same.
    EXPECT_EQ(events, (std::vector<std::string>{"changed A", "changed An", "changed Ann", "end Ann", "end "}));
}

TEST_F(ControlsTest, TabMovesDownTheFormWithTheRestOfTheTypingAndReturnSubmits) {
    InputField* name = MakeField("NameInput", {0, 100});
    InputField* age = MakeField("DetailInput1", {0, 0});
    // The two fields form a ring, so a tab from the last one leads back to the first.
    name->nextField = age;
    age->nextField = name;
    std::vector<std::string> submitted;
    for (InputField* f : {name, age}) f->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });

    name->ActivateInputField();
    // All of this is handled in one frame, so focus has to move in the middle of the queue: "Al"
    // goes to the first field and "3" to the second. Handling all text before the keys would put
    // both in the first.
    Input::FeedText("Al");
    Input::FeedKey("tab", true);
    Input::FeedKey("tab", false);
    Input::FeedText("3");
    Frame();
    EXPECT_EQ(name->text(), "Al");
    EXPECT_EQ(age->text(), "3");
    EXPECT_TRUE(age->isFocused());
    EXPECT_EQ(EventSystem::focusedInputField(), age);

    Input::FeedKey("tab", true);  // round to the top again
    Frame();
    EXPECT_TRUE(name->isFocused());
    Input::FeedKey("return", true);
    Frame();
    EXPECT_FALSE(name->isFocused());
    // Only return submits. Leaving the fields by tab, twice, added nothing here.
    EXPECT_EQ(submitted, (std::vector<std::string>{"Al"}));
}

TEST_F(ControlsTest, TabWithoutANextFieldKeepsTheFocusAndAFieldCanTakeItWhenShown) {
    InputField* name = MakeField("NameInput", {0, 0});
    name->ActivateInputField();
    Input::FeedKey("tab", true);
    Frame();
    EXPECT_TRUE(name->isFocused());
    EXPECT_EQ(name->text(), "") << "a tab is no character";

    InputField* other = MakeField("DetailInput1", {0, 100});
    // Hidden before the flag is set, so that showing the field is what triggers it. Focus moves
    // within SetActive, with no frame in between, and is taken from the other field.
    other->gameObject()->SetActive(false);
    other->focusWhenShown = true;
    other->gameObject()->SetActive(true);
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(name->isFocused());
}

// A limit of 0 means no limit. The kept text is what remains of the typed one after the content
// type's rules and the limit.
struct FieldCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
};

// Uses WithParamInterface because ControlsTest already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class FieldRulesTest : public ControlsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldRulesTest, TypedAndSetTextPassTheFieldsRules) {
    const FieldCase c = GetParam();
    InputField* f = MakeField("DetailInput2", {0, 0});
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(f->text(), c.kept) << "typed " << c.typed;
    // Setting replaces the typed text and passes through the same rules, so the result must be
    // equal, not doubled.
    f->SetText(c.typed);
    EXPECT_EQ(f->text(), c.kept) << "set " << c.typed;
}

using CT = InputField::ContentType;
// A minus is kept only at the start and a decimal point only once: "-12a3.5" as an integer gives
// "-1235", and "72.5.1kg" as a decimal gives "72.51". The limit can cut right after the point, so
// "180." is a possible text, and code that parses a field has to accept it.
INSTANTIATE_TEST_SUITE_P(
    Rules, FieldRulesTest,
    ::testing::Values(FieldCase{CT::Standard, 0, "O'Neil J.", "O'Neil J."},
                      FieldCase{CT::Standard, 5, "Alexander", "Alexa"},
                      FieldCase{CT::Standard, 3, "Zoë!", "Zoë"},           // characters, not bytes
                      FieldCase{CT::Standard, 0, "tab\there", "tabhere"},  // no control characters
                      FieldCase{CT::IntegerNumber, 0, "-12a3.5", "-1235"},
                      FieldCase{CT::IntegerNumber, 0, "4-2", "42"},
                      FieldCase{CT::DecimalNumber, 0, "72.5.1kg", "72.51"},
                      FieldCase{CT::DecimalNumber, 4, "180.25", "180."}));

TEST_F(ControlsTest, MalformedTextIsLoggedAndTheRestKept) {
    InputField* f = MakeField("NameInput", {0, 0});
    f->SetText("Jo\xFFhn");
    // The bad byte is dropped here, whereas DecodeUtf8 alone puts U+FFFD in its place.
    EXPECT_EQ(f->text(), "John");
    EXPECT_TRUE(Debug::Contains("malformed UTF-8"));
}

TEST_F(ControlsTest, AutomationTypesLikeAPlayer) {
    InputField* f = MakeField("NameInput", {0, 0});
    EXPECT_TRUE(f->SetTextFromAutomation("Ann"));
    EXPECT_EQ(f->text(), "Ann");
    EXPECT_FALSE(f->isFocused());
    // The text arrives as one change, not letter by letter, followed by the end of the edit. Focus
    // isn't kept, and a field that isn't interactable refuses and returns false.
    EXPECT_EQ(events, (std::vector<std::string>{"changed Ann", "end Ann"}));

    f->interactable = false;
    EXPECT_FALSE(f->SetTextFromAutomation("Bob"));
    EXPECT_EQ(f->text(), "Ann");
}

TEST_F(ControlsTest, HidingAFocusedFieldDropsTheFocus) {
    InputField* f = MakeField("NameInput", {0, 0});
    ClickObject(f->gameObject());
    f->gameObject()->SetActive(false);
    // The focus is gone as soon as the field is hidden, before any frame runs, so the text typed
    // next has no field to go to.
    EXPECT_EQ(EventSystem::focusedInputField(), nullptr);
    Type("abc");
    EXPECT_EQ(f->text(), "");
}

TEST_F(ControlsTest, ThePlaceholderShowsWhileTheFieldIsEmpty) {
    InputField* f = MakeField("NameInput", {0, 0});
    f->placeholder = MakeRect("Placeholder", f->transform(), {0.5f, 0.5f}, {0, 0}, {380, 50})
                         ->gameObject()->AddComponent<Text>();
    f->SetText("x");
    EXPECT_FALSE(f->placeholder->enabled());
    f->SetText("");
    EXPECT_TRUE(f->placeholder->enabled());
}

// The thin bars in the frame's UI: carets.
std::vector<UiDraw> Carets() {
    std::vector<UiDraw> carets;
    // The list is built anew on each call, so it shows the present state. A field's own panel is
    // 400 wide, well clear of the limit of 5. The entries are copied and stay usable after later
    // frames.
    for (const UiDraw& d : UiRenderer::BuildDrawList())
        if (d.kind == UiDraw::Kind::Panel && d.max.x - d.min.x < 5) carets.push_back(d);
    return carets;
}

using support::Seconds;

TEST_F(ControlsTest, AFocusedFieldShowsACaretAfterTheTypedText) {
    InputField* name = MakeField("NameInput", {0, 0});
    // An unusual colour, so the comparison below shows that the caret takes it from the text.
    name->textComponent->color = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_TRUE(Carets().empty());
    ClickObject(name->gameObject());
    ASSERT_EQ(Carets().size(), 1u) << "an empty field shows it where typing starts";
    // The text's rectangle is 380 wide around x 640, so it starts at 640 - 190 = 450.
    EXPECT_NEAR(Carets()[0].min.x, 450, 1);

    Type("Mia");
    EXPECT_EQ(name->text(), "Mia");
    EXPECT_EQ(name->textComponent->text, "Mia");
    const std::vector<UiDraw> carets = Carets();
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_NEAR(carets[0].min.x, 450 + MeasureText("Mia", 24, 0).x, 1);
    EXPECT_GT(carets[0].max.y - carets[0].min.y, 20);  // a line high
    EXPECT_LE(carets[0].max.y, 360 + 25 + 1);          // at the top of the text's rectangle
    EXPECT_EQ(carets[0].color, name->textComponent->color);

    Type(" ");
    // The earlier caret is a copy from before the blank, so old and new positions can be compared.
    EXPECT_GT(Carets()[0].min.x, carets[0].min.x) << "a typed blank moves it on";

    Input::FeedKey("return", true);
    Frame();
    Input::FeedKey("return", false);
    EXPECT_FALSE(name->isFocused());
    EXPECT_TRUE(Carets().empty());
    EXPECT_EQ(name->text(), "Mia ");
}

TEST_F(ControlsTest, TheCaretBlinksOnUnscaledTimeAndTypingShowsItSolid) {
    InputField* name = MakeField("NameInput", {0, 0});
    Time::timeScale = 0;  // paused: the caret blinks all the same
    ClickObject(name->gameObject());
    EXPECT_EQ(Carets().size(), 1u);
    // Measured from the click, the caret is dark at 0.6 seconds and lit again at 1.1, which fits
    // phases of half a second.
    Seconds(0.6);
    EXPECT_TRUE(Carets().empty());
    Seconds(0.5);
    EXPECT_EQ(Carets().size(), 1u);
    Seconds(0.3);
    Type("a");  // changing the text starts the blink over, lit
    // Without the restart this would be 1.7 seconds after the click, in a dark phase. Counted from
    // the typing it is only 0.3, still lit.
    Seconds(0.3);
    EXPECT_EQ(Carets().size(), 1u);
}

}  // namespace
