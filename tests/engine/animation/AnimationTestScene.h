// A trainee-like object for animation tests: an Animator on "Trainee", a bone chain under it, and a
// behaviour that counts the animation events it receives.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Holds a count for each message that Listen has registered. Reading counts for a message that was
// not raised gives 0, since the map's operator[] adds a zero entry, so tests can check for silence
// the same way.
class EventCounter : public Behaviour {
public:
    void Listen(const std::string& message) {
        // The handler captures its own copy of message: a caller passing a literal such as "Begin"
        // creates a temporary string that is gone before the event arrives.
        RegisterMessage(message, [this, message] {
            ++counts[message];
            heard.push_back(message);
        });
    }
    std::map<std::string, int> counts;
    std::vector<std::string> heard;  // in the order received
};

using support::Frames;

class AnimationTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        controller = std::make_shared<AnimatorController>();
    }

    // Gives the animator the controller held at the time of the call, so a test that wants another
    // one, or none, sets the member first. It also overwrites trainee, leg and counter.
    Animator* MakeTrainee() {
        trainee = GameObject::Create("Trainee");
        GameObject* hips = GameObject::Create("Hips", trainee->transform());
        leg = GameObject::Create("LeftUpLeg", hips->transform())->transform();
        counter = trainee->AddComponent<EventCounter>();
        Animator* animator = trainee->AddComponent<Animator>();
        animator->controller = controller;
        return animator;
    }

    // Counts log lines, not occurrences: a line holding the text twice adds one.
    static int LinesContaining(const std::string& text) {
        int n = 0;
        for (const std::string& line : Debug::Lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<AnimatorController> controller;
    GameObject* trainee = nullptr;
    Transform* leg = nullptr;
    EventCounter* counter = nullptr;
};

}  // namespace engine::test
