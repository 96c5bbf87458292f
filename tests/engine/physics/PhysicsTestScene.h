// Small builders for physics tests: bodies, walls and trigger volumes, and a behaviour that writes
// every trigger call it hears into a shared log.
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::test {

// Turns trigger calls into text lines. The vector belongs to the caller and must outlive this
// component.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(std::vector<std::string>* lines) : lines_(lines) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* call, Collider& other) {
        // The line reads "Trainee enter poolCollider": the listening object first, then the other
        // one. Tests match the whole text, so a change of format breaks their counts.
        lines_->push_back(gameObject()->name + " " + call + " " + other.gameObject()->name);
    }
    std::vector<std::string>* lines_;
};

using support::Steps;  // one frame of exactly one fixed step

// Fixture shared by the physics tests. Its builders return plain pointers that the tests use
// without freeing.
class PhysicsTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
    }

    // Builds a sphere of radius 0.5 without gravity. It is kinematic by default, so a test that
    // wants it pushed must pass false.
    GameObject* Body(const std::string& name, glm::vec3 position, bool kinematic = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->useGravity = false;
        go->AddComponent<SphereCollider>(0.5f);
        return go;
    }

    // The size is the full edge length: 1 spans -0.5 to 0.5. No Rigidbody is added, so the box
    // stands still unless a test gives it one.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>(size)->isTrigger = trigger;
        return go;
    }

    TriggerLog* Listen(GameObject* go) { return go->AddComponent<TriggerLog>(&log); }

    // Counts lines that match exactly, so zero means the call never came.
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::string> log;
};

}  // namespace engine::test
