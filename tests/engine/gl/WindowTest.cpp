/*
 * Checks the window layer from the outside: reading a size from text, naming keys, opening a
 * surface, and turning SDL events into the engine's own. The event tests push made-up events onto
 * SDL's queue, which the whole process shares, then poll the window and compare what its callback
 * received. Each of them polls once before pushing, to throw away whatever opening the window left
 * in the queue; otherwise the exact counts would not hold.
 */
#include "engine/window/Window.h"
#include "OffscreenFixture.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace engine {
namespace {

// Width and height matter only when ok is true.
struct SizeCase {
    const char* text;
    bool ok;
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class WindowSizeOption : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeOption, ReadsWidthByHeight) {
    // The odd starting values show that refused text leaves both outputs untouched, even when one
    // half of it, as in "1280x", could be read.
    int width = 7, height = 9;
    EXPECT_EQ(ParseWindowSize(GetParam().text, width, height), GetParam().ok);
    EXPECT_EQ(width, GetParam().ok ? GetParam().width : 7);
    EXPECT_EQ(height, GetParam().ok ? GetParam().height : 9);
}

// A capital X separates as well. Zero, negative and oversized numbers are refused, and so is
// anything left over, such as the second x in "1280x720x2".
INSTANTIATE_TEST_SUITE_P(Cases, WindowSizeOption,
                         ::testing::Values(SizeCase{"1280x720", true, 1280, 720}, SizeCase{"800X600", true, 800, 600},
                                           SizeCase{"1x1", true, 1, 1}, SizeCase{"1280", false, 0, 0},
                                           SizeCase{"x720", false, 0, 0}, SizeCase{"1280x", false, 0, 0},
                                           SizeCase{"-5x720", false, 0, 0}, SizeCase{"0x720", false, 0, 0},
                                           SizeCase{"99999x720", false, 0, 0}, SizeCase{"12a0x720", false, 0, 0},
                                           SizeCase{"1280x720x2", false, 0, 0}, SizeCase{"", false, 0, 0}));

struct KeyCase {
    int code;
    const char* name;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, MatchInputsNames) { EXPECT_EQ(KeyName(GetParam().code), GetParam().name); }

// Names are not unique: the back key answers to "escape" as well. Keypad digits carry brackets,
// which keeps them apart from the digits of the main row.
INSTANTIATE_TEST_SUITE_P(Cases, KeyNames,
                         ::testing::Values(KeyCase{SDLK_a, "a"}, KeyCase{SDLK_k, "k"}, KeyCase{SDLK_7, "7"},
                                           KeyCase{SDLK_ESCAPE, "escape"}, KeyCase{SDLK_LEFT, "left"},
                                           KeyCase{SDLK_UP, "up"}, KeyCase{SDLK_F11, "f11"},
                                           KeyCase{SDLK_SPACE, "space"}, KeyCase{SDLK_RETURN, "return"},
                                           KeyCase{SDLK_BACKSPACE, "backspace"}, KeyCase{SDLK_TAB, "tab"},
                                           KeyCase{SDLK_LSHIFT, "left shift"}, KeyCase{SDLK_RCTRL, "right ctrl"},
                                           KeyCase{SDLK_AC_BACK, "escape"}, KeyCase{SDLK_KP_3, "[3]"},
                                           KeyCase{SDLK_KP_0, "[0]"}, KeyCase{SDLK_KP_ENTER, "enter"}));

// Runs in a child process (the dummy driver stands for a machine with no display at all), so this
// process's offscreen driver stays as the other tests left it.
TEST(WindowOpenDeathTest, WithoutADisplayTheReasonNamesTheOtherWaysToRun) {
    // In this style the child starts the test program afresh instead of going on from a fork of a
    // process that may already have driver threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variable is set in the child alone. Exit code 3 means that no window came back, and the
    // pattern is matched against what the child wrote to stderr, so the reason must name both
    // options in this order. _Exit ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::string error;
            auto window = Window::Open(WindowOptions{}, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::_Exit(window ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "no display.*--offscreen.*--headless");
}

TEST(WindowOpen, OffscreenSurfaceHasTheAskedSize) {
    WindowOptions options;
    options.offscreen = true;
    options.width = 640;
    options.height = 360;
    std::string error;
    auto window = Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(640, 360));
    EXPECT_TRUE(window->offscreen());
}

TEST(WindowOpen, OffscreenTwiceInARowWorks) {
    WindowOptions options;
    options.offscreen = true;
    // The window is destroyed at the end of each pass, so the second opening depends on the first
    // having shut down in a way that lets the driver start again.
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto window = Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
    }
}

class WindowEvents : public OffscreenFixture {
protected:
    // Gathers what one call of PollEvents reports, in the order reported. The callback holds a
    // reference to the local list, so it is good only during that call.
    std::vector<WindowEvent> Poll() {
        std::vector<WindowEvent> events;
        window->PollEvents([&](const WindowEvent& event) { events.push_back(event); });
        return events;
    }
    // Takes a copy because SDL wants a pointer it may write to; SDL copies the event into its
    // queue. The result is 1 when queued, 0 when a filter dropped it and negative on an error. A
    // failed ASSERT here leaves Push but not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

TEST_F(WindowEvents, KeysArriveByNameInOrder) {
    Poll();
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_f;
    Push(down);
    // The copy keeps the key, so press and release differ only in type.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    Push(up);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, "f");
    EXPECT_EQ(events[1].type, WindowEvent::Type::KeyUp);
}

TEST_F(WindowEvents, PointerIsInPixelsFromTheBottomLeft) {
    Poll();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // SDL counts rows from the top, so y 0 is the highest row. The expected position is that
    // pixel's centre measured from the bottom: 720 - 0 - 0.5 = 719.5, and 100 + 0.5 across.
    press.button.x = 100;
    press.button.y = 0;
    Push(press);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::PointerDown);
    // SDL numbers the left button 1, while the engine's events count from 0.
    EXPECT_EQ(events[0].button, 0);
    EXPECT_FLOAT_EQ(events[0].position.x, 100.5f);
    EXPECT_FLOAT_EQ(events[0].position.y, 719.5f);
}

TEST_F(WindowEvents, TypedTextAndCloseRequestArrive) {
    Poll();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character in two bytes of UTF-8, which must arrive whole. The copy is limited to the
    // event's fixed text buffer.
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
    Push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::TextInput);
    EXPECT_EQ(events[0].text, "\xC3\xA9");
    EXPECT_EQ(events[1].type, WindowEvent::Type::CloseRequested);
}

TEST_F(WindowEvents, MinimisedThenRestoredAndFocusChanges) {
    Poll();
    // "Restored" stands on both sides of "minimised", so the window has to remember its state to
    // tell the two apart. Five events go in and four come out.
    const Uint8 changes[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED,
                             SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED};
    for (Uint8 change : changes) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        Push(event);
    }
    std::vector<WindowEvent::Type> types;
    for (const WindowEvent& event : Poll()) types.push_back(event.type);
    // The first "restored" comes from a window that was never minimised (un-maximising): not news.
    EXPECT_EQ(types, (std::vector<WindowEvent::Type>{WindowEvent::Type::FocusLost, WindowEvent::Type::Minimized,
                                                     WindowEvent::Type::Restored, WindowEvent::Type::FocusGained}));
}

TEST_F(WindowEvents, F11IsReportedButLeavesTheOffscreenSurfaceAlone) {
    Poll();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    Push(f11);
    const auto events = Poll();
    // The press still reaches the caller as an ordinary key, once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "f11");
    EXPECT_FALSE(window->fullscreen());
}

// Two thumbs on a touchscreen: each finger is a pointer of its own, numbered from 1 while it is down
// (a new finger takes the lowest number free), in pixels from the bottom-left; the mouse events SDL
// makes up from the fingers are left out, so a tap is not pressed twice.
TEST_F(WindowEvents, FingersArriveAsPointersOfTheirOwnBesideTheMouse) {
    Poll();
    // SDL gives finger positions as fractions of the window, with y running down. On the 1280x720
    // surface (0.25, 0.5) becomes (320, 360), and (0.1, 0.1) becomes (128, 648), as 0.9 * 720 =
    // 648. Unlike the mouse, no half pixel is added.
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    };
    SDL_Event madeUpPress{};
    madeUpPress.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event as made from a touch; without it the press would look like a
    // real one.
    madeUpPress.button.which = SDL_TOUCH_MOUSEID;
    madeUpPress.button.button = SDL_BUTTON_LEFT;
    // Finger 9001 takes number 1 and finger 42 number 2. When 9001 lifts, 1 is free again and goes
    // to finger 5, though 42 is still down.
    Push(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Push(madeUpPress);
    Push(finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f));
    Push(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    Push(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    Push(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Push(finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));  // a finger down before the window saw it
    const auto events = Poll();
    // Seven events went in; the made-up press and the move of the unknown finger 77 are dropped.
    // This has to be an ASSERT, because the loop below indexes the list.
    ASSERT_EQ(events.size(), 5u);
    using T = WindowEvent::Type;
    const std::vector<std::tuple<T, int, glm::vec2>> expected = {
        {T::PointerDown, 1, {320, 360}}, {T::PointerDown, 2, {960, 720}}, {T::PointerMove, 1, {640, 360}},
        {T::PointerUp, 1, {640, 360}}, {T::PointerDown, 1, {128, 648}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [type, pointer, position] = expected[i];
        EXPECT_EQ(events[i].type, type) << i;
        EXPECT_EQ(events[i].pointer, pointer) << i;
        EXPECT_EQ(events[i].button, 0) << i;
        // Fractions such as 0.1 have no exact float value, so the scaled positions are compared
        // with a small tolerance.
        EXPECT_NEAR(events[i].position.x, position.x, 0.01f) << i;
        EXPECT_NEAR(events[i].position.y, position.y, 0.01f) << i;
    }
}

}  // namespace
}  // namespace engine
