/*
 * Drives Gamepads with a virtual SDL pad and checks the window events that come out. Poll lets SDL
 * take in the pad's new state, feeds the queued SDL events to Translate and collects the results;
 * Describe turns them into short strings for comparing. The long test follows one pad from
 * plugging in to pulling out, so each step depends on what the earlier ones left pressed. The last
 * test checks the stick curve alone, without a device.
 */
#include "engine/window/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A pad plugged in, pressed, moved and pulled out through SDL's virtual joystick, as a player's
// controller would be.
class GamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual pad, not the machine's own
        ASSERT_TRUE(pads_.Start());
    }

    std::vector<WindowEvent> Poll() {
        std::vector<WindowEvent> events;
        // Values set on the virtual pad become queued events during this update; without it the
        // loop below could miss them.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads_.Translate(&e, [&](const WindowEvent& w) { events.push_back(w); });
        return events;
    }

    static std::vector<std::string> Describe(const std::vector<WindowEvent>& events) {
        std::vector<std::string> out;
        for (const WindowEvent& e : events) {
            if (e.type == WindowEvent::Type::KeyDown) out.push_back("down " + e.key);
            else if (e.type == WindowEvent::Type::KeyUp) out.push_back("up " + e.key);
            else if (e.type == WindowEvent::Type::AxisMoved) out.push_back(e.key + " " + std::to_string(e.value).substr(0, 4));
        }
        return out;
    }

    Gamepads pads_;
};

TEST_F(GamepadsTest, APadPluggedInPlaysAndLetsGoOfEverythingWhenPulledOut) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Lets pads_ see the new device and open it. SDL_JoystickFromInstanceID finds opened joysticks
    // only, so the lookup below would give null without this.
    Poll();
    ASSERT_EQ(pads_.connected(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 3000);   // resting thumb: dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    std::vector<std::string> seen = Describe(Poll());
    // Left y is expected as 1.00 for a raw -32768: SDL counts down as positive, and the event
    // turns the sign round.
    for (const char* expected : {"down gamepad a", "down gamepad right shoulder", "gamepad left x 1.00",
                                 "gamepad left y 1.00", "gamepad right trigger 1.00"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
    // A move inside the dead zone yields no event at all, not one with the value 0.
    for (const std::string& line : seen) EXPECT_EQ(line.find("gamepad right x"), std::string::npos) << line;

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    // Only the change is reported; the shoulder button and axes still held are not repeated.
    EXPECT_EQ(Describe(Poll()), std::vector<std::string>{"up gamepad a"});

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    seen = Describe(Poll());
    // Sorted because the order of the releases does not matter. Button a is missing as it was
    // already up, and right x as it never left the dead zone.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"gamepad left x 0.00", "gamepad left y 0.00",
                                              "gamepad right trigger 0.00", "up gamepad right shoulder"}));
    EXPECT_EQ(pads_.connected(), 0);
}

TEST(GamepadStickTest, TheDeadZoneSwallowsARestingThumbAndTheRestRisesToFull) {
    EXPECT_EQ(Gamepads::StickValue(0), 0.0f);
    EXPECT_EQ(Gamepads::StickValue(6000), 0.0f);
    EXPECT_EQ(Gamepads::StickValue(-6000), 0.0f);
    EXPECT_FLOAT_EQ(Gamepads::StickValue(32767), 1.0f);
    // -32768 is one step longer than 32767, yet the result must not go past -1.
    EXPECT_FLOAT_EQ(Gamepads::StickValue(-32768), -1.0f);
    // This fits a dead zone of about 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5. A fifth of 32767 is about
    // 6553, so 6000 above still counts as rest.
    EXPECT_NEAR(Gamepads::StickValue(19660), 0.5f, 0.01f);  // 0.6 of the way: half of the live range
}

}  // namespace
