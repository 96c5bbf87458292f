/*
 * Checks how a level's goal is read from the scene's objects, and how a finished level is reported
 * as text. BuildGym is registered as a scene and loaded in SetUp, and LevelPlan::Read then looks
 * at the hidden levels without a frame being run. The kind follows from the trigger volume under
 * the level, with the level's Destination as the target when no volume fits.
 */
#include "scenes/autoplay/LevelPlan.h"
#include "scenes/autoplay/LevelRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

using namespace scenes::autoplay;

namespace {

engine::GameObject* Volume(const char* name, const char* tag, engine::GameObject* parent, bool trigger = true) {
    engine::GameObject* g = engine::GameObject::Create(name, parent->transform());
    g->tag = tag;
    g->AddComponent<engine::BoxCollider>()->isTrigger = trigger;
    return g;
}

// A gym in miniature: the levels hidden under one parent, as the scene keeps them.
void BuildGym() {
    engine::GameObject* exercises = engine::GameObject::Create("exercises");
    // Each level gets its Destination first and is then switched off, so Read has to find its
    // content among inactive objects.
    auto level = [&](const char* name) {
        engine::GameObject* g = engine::GameObject::Create(name, exercises->transform());
        engine::GameObject::Create("Destination", g->transform());
        g->SetActive(false);
        return g;
    };
    Volume("squat1", "squat", level("Level1"));
    engine::GameObject* jog = level("Level2");
    // A solid collider is no equipment, so level 2 still counts as a jog.
    Volume("Cone", "", jog, false);
    Volume("Water", "Water", level("Level3"));
    // A volume named for another level is not this level's equipment.
    Volume("situp7", "situp", level("Level4"));
    engine::GameObject* pool = engine::GameObject::Create("Pool");
    // This second Water lies outside the levels; the expected path for level 3 shows that the
    // level's own one is chosen.
    Volume("Water", "Water", pool);
}

class LevelPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gym", BuildGym);
        engine::SceneManager::LoadScene("Gym");
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(LevelPlanTest, ReadsWhatEachLevelAsksFromItsContent) {
    struct Case {
        int level;
        LevelPlan::Kind kind;
        const char* target;
    } const cases[] = {
        {1, LevelPlan::Kind::Workout, "exercises/Level1/squat1"},
        {2, LevelPlan::Kind::Jog, "exercises/Level2/Destination"},
        {3, LevelPlan::Kind::Swim, "exercises/Level3/Water"},
        {4, LevelPlan::Kind::Jog, "exercises/Level4/Destination"},
        {9, LevelPlan::Kind::Unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelPlan plan = LevelPlan::Read(c.level);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.target, c.target);
    }
}

TEST(LevelResultTest, OneLineALevel) {
    // The time is rounded to one decimal, 68.72 to 68.7, and only the word for the outcome changes
    // between the two lines.
    LevelResult result{4, true, 65, 6000, 68.72};
    EXPECT_EQ(result.Line(), "level 4: completed, 65 repetitions, cash 6000, 68.7 s game time");
    result.completed = false;
    EXPECT_EQ(result.Line(), "level 4: failed, 65 repetitions, cash 6000, 68.7 s game time");
}

}  // namespace
