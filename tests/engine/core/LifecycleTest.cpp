/*
 * Pins down the order in which the engine calls a behaviour's callbacks and when objects and
 * scenes really go away. Recorder writes its callbacks into the shared g_calls, which tests clear
 * at a chosen moment and compare with an exact list after stepping Frames. Small behaviours such
 * as Spawner and SceneSwitcher change the world from inside Update, to show that destruction and
 * scene switches wait for the end of the frame. WeakRef is used to ask whether an object still
 * exists, since a raw pointer cannot tell.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// One log for all recorders, so the order between objects shows too. It is global because
// OnDestroy still writes to it while its recorder is going away.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    // Counted and not logged: a frame may owe a fixed step or none, and such lines would upset the
    // exact call lists.
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { g_calls.push_back(id_ + ".Update"); }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }
    int fixedSteps = 0;

private:
    std::string id_;
};

using support::Frames;

class LifecycleTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        // The log outlives a test, so lines left by an earlier one would spoil the first
        // comparison.
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, OrderOnActiveObjectAndLaterActivation) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    b->AddComponent<Recorder>("b");
    // b was inactive when its recorder was added, so nothing of b is logged until it is activated.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    g_calls.clear();
    b->SetActive(true);
    Frames(1);
    // b.Start comes before a.Update: pending Starts run ahead of the frame's Updates, even for an
    // object created after a.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update"}));

    g_calls.clear();
    b->SetActive(false);
    b->SetActive(true);
    // Both calls happen inside SetActive, with no frame stepped, and Awake does not come a second
    // time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>("a");
    g_calls.clear();
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    auto* rb = b->AddComponent<Recorder>("b");
    rb->SetEnabled(false);
    b->SetActive(true);
    // Awake needs just an active object; OnEnable and Start also need the component enabled, so
    // they are absent here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake"}));
    Frames(2);
    rb->SetEnabled(true);
    Frames(1);
    // Searched for and not compared as a whole list, because a's own Start and Updates are logged
    // in between.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Start"), g_calls.end());
    EXPECT_TRUE(r->isActiveAndEnabled());
}

// Creates one object and destroys another in the middle of the update pass. The spawned flag
// limits this to one frame; a second run would pass on a victim pointer whose object is already
// gone.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Recorder>("child");
        Object::Destroy(victim);
    }
    GameObject* victim = nullptr;
    bool spawned = false;
};

TEST_F(LifecycleTest, CreateAndDestroyDuringIteration) {
    // Created before the spawner, so its Update comes first and stands ahead of child.Awake in the
    // expected list.
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("victim");
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->victim = victim;
    WeakRef<GameObject> weak(victim);
    g_calls.clear();

    Frames(1);
    // The victim still updates this frame (destruction waits for the frame's end); the new object
    // wakes at once and starts next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"victim.Start", "victim.Update", "child.Awake", "child.OnEnable",
                                                 "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Start", "child.Update"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* panel = GameObject::Create("panel");
    WeakRef<GameObject> weak(panel);
    Object::Destroy(panel, 1.0f);
    // 59 frames are about 0.98 s, still short of the 1 s delay; two more make 61/60 s, which is
    // past it even with rounding.
    Frames(59);
    EXPECT_NE(weak.get(), nullptr);
    Frames(2);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentEndsChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("child");
    WeakRef<GameObject> weakChild(child);
    Object::Destroy(parent);
    Frames(1);
    EXPECT_EQ(weakChild.get(), nullptr);
    // Nothing is left at all: the child went with its parent without a Destroy call of its own.
    EXPECT_TRUE(Runtime::AllObjects().empty());
}

TEST_F(LifecycleTest, SceneSwitchKeepsDontDestroyOnLoad) {
    GameObject* keeper = nullptr;
    // The lambda captures keeper by reference and runs inside LoadScene, so keeper is still null
    // until that call returns. The WeakRef can therefore be made only afterwards.
    SceneManager::Register("First", [&] {
        keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>("keeper");
        Object::DontDestroyOnLoad(keeper);
        GameObject::Create("scenery")->AddComponent<Recorder>("scenery");
    });
    SceneManager::Register("Second", [] { GameObject::Create("second"); });
    SceneManager::LoadScene("First");
    WeakRef<GameObject> weakKeeper(keeper);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "scenery.Awake", "scenery.OnEnable"}));

    SceneManager::LoadSceneAsync("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");  // switches at the end of the frame
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_NE(weakKeeper.get(), nullptr);
    EXPECT_EQ(GameObject::Find("scenery"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // A name that was not registered is refused with false.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
}

// An Update that switches scenes at once would free the objects the frame is still calling (the
// next behaviour's Update ran on freed memory): the switch waits for the end of the frame.
std::string g_sceneAfterLoad;

// Asks for the switch on its first Update and notes which scene is active straight afterwards. It
// needs no flag against asking again, because it goes away with the scene it leaves.
class SceneSwitcher : public Behaviour {
public:
    void Update() override {
        SceneManager::LoadScene("Second");
        g_sceneAfterLoad = SceneManager::GetActiveScene().name;
    }
};

TEST_F(LifecycleTest, ASceneLoadAskedForInAFrameSwitchesAtItsEnd) {
    SceneSwitcher* switcher = nullptr;
    SceneManager::Register("First", [&] {
        switcher = GameObject::Create("switcher")->AddComponent<SceneSwitcher>();
        for (const char* name : {"a", "b", "c"}) GameObject::Create(name)->AddComponent<Recorder>(name);
    });
    SceneManager::Register("Second", [] { GameObject::Create("second")->AddComponent<Recorder>("second"); });
    // Called outside a frame, this load takes effect at once; the same call made inside Update has
    // to wait.
    SceneManager::LoadScene("First");
    WeakRef<SceneSwitcher> weakSwitcher(switcher);
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_sceneAfterLoad, "First");
    ASSERT_EQ(weakSwitcher.get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    // a, b and c still get their Update after the switcher has asked for the new scene. Then the
    // old scene is disabled as a whole before any of it is destroyed, and only after that does the
    // new one wake. second.Start has to wait for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.OnDisable", "b.OnDisable",
                                                 "c.OnDisable", "a.OnDestroy", "b.OnDestroy", "c.OnDestroy",
                                                 "second.Awake", "second.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "second.Update");
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    Frames(60);  // one second of 1/60 s frames owes 50 steps of 0.02 s
    EXPECT_EQ(r->fixedSteps, 50);
    Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(r->fixedSteps, 50);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    Time::timeScale = 1.0f;
    Frames(60);
    // Exactly 50 more: the 60 paused frames added no debt that would be caught up once time runs
    // again.
    EXPECT_EQ(r->fixedSteps, 100);
}

TEST_F(LifecycleTest, FindByPathAndTag) {
    GameObject* root = GameObject::Create("levelSelection_UI");
    GameObject* cash = GameObject::Create("cashText", root->transform());
    cash->tag = "money";
    GameObject* other = GameObject::Create("cashText");
    other->SetActive(false);
    EXPECT_EQ(GameObject::Find("levelSelection_UI/cashText"), cash);
    // A bare name also finds an object below another one, and the inactive namesake is not what
    // comes back.
    EXPECT_EQ(GameObject::Find("cashText"), cash);
    EXPECT_EQ(GameObject::FindWithTag("money"), cash);
    // This search starts below the transform, so the path leaves out the root's own name.
    EXPECT_EQ(root->transform()->Find("cashText"), cash->transform());
    EXPECT_EQ(cash->Path(), "levelSelection_UI/cashText");
}

class Messenger : public Behaviour {
public:
    // Awake runs during AddComponent on an active object, so the handler is in place before the
    // first SendMessage.
    void Awake() override { RegisterMessage("exerciseCounterValueEvent", [this] { ++count; }); }
    int count = 0;
};

TEST_F(LifecycleTest, SendMessageReachesRegisteredHandlers) {
    GameObject* go = GameObject::Create("trainee");
    auto* m = go->AddComponent<Messenger>();
    go->SendMessage("exerciseCounterValueEvent");
    // A message without a handler is ignored, and count stays at 1.
    go->SendMessage("unknown");
    EXPECT_EQ(m->count, 1);
}

}  // namespace
