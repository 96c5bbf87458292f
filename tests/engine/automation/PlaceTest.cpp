/*
 * Checks what the state dump and the "position" and "inside" expectations say about where objects
 * are. The fixture parks a car as the child of a moved and turned lot, so its local and world
 * coordinates differ, and adds a lamp post at the root. One test parses the JSON dump and looks
 * objects up by path; the other sends words through a CommandCall and compares the kind of result
 * and its message. The expectations have to be registered before a call names them, which SetUp
 * does for each test.
 */
#include "engine/automation/PlaceExpectations.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// A car parked in a turned lot, and a lamp post without a body.
class PlaceTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        RegisterPlaceExpectations();
        GameObject* lot = GameObject::Create("Lot");
        lot->transform()->SetPosition({10, 0, -20});
        lot->transform()->SetRotation(Euler(0, 90, 0));
        car = GameObject::Create("Car1", lot->transform());
        // Set in the lot's space, so the world position has to come through the parent: the
        // quarter turn takes the 2 along z to x, and (10, 0, -20) plus (2, 0.5, 0) gives the (12,
        // 0.5, -20) that both tests expect.
        car->transform()->localPosition = {0, 0.5f, 2};
        car->AddComponent<Rigidbody>()->isKinematic = true;
        // -3.25 and 4 are exact in binary and no parent turns them, which lets the dump test
        // compare this object for equality instead of nearness.
        GameObject::Create("LampPost")->transform()->SetPosition({-3.25f, 0, 4});
    }

    // Searches the dump's list for the first object with this path and returns a copy, so the
    // caller may pass a dump that is only a temporary. A missing path is recorded as a failure.
    static nlohmann::json Object(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no " << path << " in the dump";
        return {};
    }

    // Takes the words by value, since it puts "expect" in front of them while the table's own
    // words must stay as they are. A single Step is enough because these expectations answer at
    // once.
    static CommandResult Expect(std::vector<std::string> words) {
        words.insert(words.begin(), "expect");
        CommandCall call(std::move(words));
        return call.Step();
    }

    GameObject* car = nullptr;
};

TEST_F(PlaceTest, DumpGivesWorldPositionRotationAndWhetherTheBodyIsKinematic) {
    const nlohmann::json dump = nlohmann::json::parse(StateDump::ToJson());
    const nlohmann::json c = Object(dump, "Lot/Car1");
    // Two metres ahead in a lot turned a quarter to the right lies two metres along +x.
    ASSERT_EQ(c["position"].size(), 3u);
    EXPECT_NEAR(c["position"][0].get<double>(), 12.0, 1e-3);
    EXPECT_NEAR(c["position"][1].get<double>(), 0.5, 1e-3);
    EXPECT_NEAR(c["position"][2].get<double>(), -20.0, 1e-3);
    EXPECT_NEAR(c["rotation"][1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(c["kinematic"], true);

    // The second dump is made after the change, so it has to read the body anew rather than repeat
    // the first answer.
    car->GetComponent<Rigidbody>()->isKinematic = false;
    EXPECT_EQ(Object(nlohmann::json::parse(StateDump::ToJson()), "Lot/Car1")["kinematic"], false);

    const nlohmann::json lamp = Object(dump, "LampPost");
    EXPECT_EQ(lamp["position"], nlohmann::json::parse("[-3.25, 0.0, 4.0]"));
    EXPECT_EQ(lamp["rotation"], nlohmann::json::parse("[0.0, 0.0, 0.0]"));
    // Without a body the key is absent, not false, so a reader can tell "no body" from "a body
    // that is not kinematic".
    EXPECT_FALSE(lamp.contains("kinematic"));
}

TEST_F(PlaceTest, PositionAndInsideHoldOrSayWhereTheObjectIs) {
    struct Case {
        std::vector<std::string> words;
        CommandResult::Kind kind;
        const char* inMessage;
    };
    // The car stands at x 12. A target at 12.4 is 0.4 m off and passes, one at 13 is 1 m off and
    // fails unless the sixth word widens the tolerance to 1.5. "inside" takes the lowest x and z,
    // then the highest x and z. Fail means the words were understood but do not hold; Error means
    // the words themselves are wrong.
    const Case cases[] = {
        {{"position", "Car1", "12", "0.5", "-20"}, CommandResult::Kind::Next, ""},
        {{"position", "Car1", "12.4", "0.5", "-20"}, CommandResult::Kind::Next, ""},
        {{"position", "Car1", "13", "0.5", "-20"}, CommandResult::Kind::Fail, "Lot/Car1 is at (12.000, 0.500, -20.000), 1.000 m away"},
        {{"position", "Car1", "13", "0.5", "-20", "1.5"}, CommandResult::Kind::Next, ""},
        {{"inside", "Car1", "-150", "-150", "150", "150"}, CommandResult::Kind::Next, ""},
        {{"inside", "Car1", "12", "-20", "13", "-19"}, CommandResult::Kind::Next, ""},  // edges count
        {{"inside", "Car1", "-10", "-10", "10", "10"}, CommandResult::Kind::Fail, "outside x -10..10, z -10..10"},
        {{"inside", "Bus", "0", "0", "1", "1"}, CommandResult::Kind::Fail, "no object matches Bus"},
        {{"position", "Car1", "12", "0.5"}, CommandResult::Kind::Error, "usage: expect position"},
        {{"position", "Car1", "12", "0.5", "-20", "-1"}, CommandResult::Kind::Error, "usage: expect position"},
        {{"inside", "Car1", "10", "0", "-10", "1"}, CommandResult::Kind::Error, "min <= max"},
        {{"inside", "Car1", "a", "0", "1", "1"}, CommandResult::Kind::Error, "usage: expect inside"},
    };
    for (const Case& c : cases) {
        const CommandResult result = Expect(c.words);
        // The trace reads the third word, so a case needs at least three.
        SCOPED_TRACE(c.words[0] + " " + c.words[2]);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_NE(result.message.find(c.inMessage), std::string::npos) << result.message;
    }
}

}  // namespace
