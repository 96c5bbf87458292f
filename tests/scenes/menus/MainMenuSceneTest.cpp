// The real "MainMenu" scene, built headless: the trainee's four stages and the locked level cards.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "packages/ads/Ads.h"
#include "scenes/kit/SceneBuilders.h"
#include "scenes/FrameSystems.h"
#include "tests/support/Engine.h"
#include "tests/support/SceneObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace scenes {
namespace {

using engine::GameObject;

using support::Find;
using support::Frames;
using support::Tap;

class MainMenuSceneTest : public support::EngineTest {
protected:
    // The stored preferences are wiped and the data path points at a temp folder before the scene
    // is loaded, because the tests count on a fresh start: level 2 locked and 1000 in cash.
    void SetUp() override {
        support::EngineTest::SetUp();
        engine::Debug::SetEchoToStderr(false);
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPersistentDataPath(support::TempFolder());
        engine::SceneManager::Register("MainMenu", BuildMainMenu);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }

    // The preferences go last, after the engine's own teardown, so nothing a test's taps saved is
    // there when the next test begins.
    void TearDown() override {
        support::EngineTest::TearDown();
        engine::PlayerPrefs::DeleteAll();
    }
};

// Listed from the heaviest to the slimmest. The test below compares each figure with the one
// before it, so the order matters.
const char* const kStages[] = {"fatWoman", "OkWoman", "SmartWomanWoman", "OverSmartWoman"};

// Each figure is checked on its own for round parts and free hands, and against the previous one
// for its waist. The starting waist of 1e9 lets the first stage pass the comparison.
TEST_F(MainMenuSceneTest, TheTraineeSlimsDownStageByStageWithARoundBody) {
    float previousWaist = 1e9f;
    for (const char* stage : kStages) {
        GameObject* figure = Find(stage);
        ASSERT_NE(figure, nullptr) << stage;
        for (const char* part : {"Hips/Pelvis", "Hips/Spine/Waist", "Hips/Spine/Chest"}) {
            engine::Transform* t = figure->transform()->Find(part);
            ASSERT_NE(t, nullptr) << stage << " " << part;
            // Compares the mesh itself with the one Mesh::Sphere() hands out, so a different mesh
            // that merely looks round would fail.
            EXPECT_EQ(t->gameObject()->GetComponent<engine::MeshRenderer>()->mesh, engine::Mesh::Sphere())
                << stage << " " << part << " is not round";
        }
        engine::Transform* waist = figure->transform()->Find("Hips/Spine/Waist");
        // The world scale includes that of the parents, so a figure slimmed by scaling its hips or
        // its root counts as slimmer too.
        const float waistWidth = waist->lossyScale().x;
        EXPECT_LT(waistWidth, previousWaist) << stage << " is no slimmer than the stage before";
        previousWaist = waistWidth;

        // Her hands hang clear of her body, however round it is.
        const float body = waist->position().x;
        for (const char* hand : {"Hips/Spine/LeftArm/LeftForeArm/LeftHand", "Hips/Spine/RightArm/RightForeArm/RightHand"}) {
            engine::Transform* h = figure->transform()->Find(hand);
            ASSERT_NE(h, nullptr) << stage << " " << hand;
            // Only the sideways distance counts, measured from the waist's centre: with a waist
            // 0.6 wide, each hand must be more than 0.3 away, to either side.
            EXPECT_GT(std::abs(h->position().x - body), waistWidth * 0.5f) << stage << " " << hand;
        }
    }
}

// Where a text entry of the frame's UI with this text, inside `area`, is drawn; -1 when none is.
int IndexOfText(const std::vector<engine::UiDraw>& draws, const std::string& text, const engine::UiRect& area) {
    // The first match wins. Testing the centre of the entry rather than its corners still finds
    // text that pokes slightly over the edge of the area, and leaves out the same words on another
    // card.
    for (size_t i = 0; i < draws.size(); ++i) {
        const engine::UiDraw& d = draws[i];
        if (d.kind == engine::UiDraw::Kind::Text && d.text == text && area.Contains((d.min + d.max) * 0.5f))
            return static_cast<int>(i);
    }
    return -1;
}

// Compares positions in the frame's draw list, where a later entry is painted over an earlier one:
// the card's labels must come before the lock's image, and the lock's own caption after it. The
// image must also be fully opaque and cover each label.
TEST_F(MainMenuSceneTest, ALockedLevelCardShowsNoneOfItsTextThroughTheLock) {
    Find("levelSelection_UI")->SetActive(true);
    Frames(2);
    GameObject* lock = Find("PressedLeveButton_OnClick(2)/locked_Images");
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->activeInHierarchy()) << "level 2 starts locked";
    EXPECT_EQ(lock->GetComponent<engine::Image>()->color.a, 1.0f);
    const engine::UiRect cover = lock->GetComponent<engine::RectTransform>()->GetWorldRect();

    const std::vector<engine::UiDraw> draws = engine::UiRenderer::BuildDrawList();
    int overlay = -1;
    // The lock's image is recognised by its exact rectangle. When several entries share that
    // rectangle the last one is taken, the one painted on top.
    for (size_t i = 0; i < draws.size(); ++i)
        if (draws[i].min == cover.min && draws[i].max == cover.max) overlay = static_cast<int>(i);
    ASSERT_GE(overlay, 0);
    for (const char* name : {"Caption", "Number", "Workout", "Reward"}) {
        GameObject* label = Find(std::string("PressedLeveButton_OnClick(2)/") + name);
        ASSERT_NE(label, nullptr) << name;
        const engine::UiRect r = label->GetComponent<engine::RectTransform>()->GetWorldRect();
        // Half a pixel is taken off the far corner so that a label ending flush with the cover
        // still counts as inside: with the cover ending at 300, a label ending at 300 is tested at
        // 299.5.
        EXPECT_TRUE(cover.Contains(r.min) && cover.Contains(r.max - glm::vec2(0.5f))) << name << " sticks out";
        const int drawn = IndexOfText(draws, label->GetComponent<engine::Text>()->text, cover);
        // A label that isn't drawn gives -1, which would pass the next check as lying under the
        // lock, so it has to be ruled out first.
        ASSERT_GE(drawn, 0) << name;
        EXPECT_LT(drawn, overlay) << name << " is drawn over the lock";
    }
    // No such guard is needed here: a missing caption gives -1, which can't exceed an overlay
    // index of 0 or more.
    EXPECT_GT(IndexOfText(draws, "LEVEL 2", cover), overlay) << "the lock tells which level it keeps";

    EXPECT_FALSE(Find("PressedLeveButton_OnClick(1)/locked_Images")->activeInHierarchy());
}

// A level or a car chosen chimes "selection" on the menu's main source (which stops the menu music,
// as the back button's restart of it expects); a locked level, refused, does not.
TEST_F(MainMenuSceneTest, ChoosingALevelOrACarChimes) {
    auto* sounds = Find("SoundManager")->GetComponent<game::SoundManagerScript>();
    engine::AudioSource* main = sounds->audioSource_Component;
    // Both halves are needed: the clip alone may be left from an earlier chime, and a playing
    // source may be playing the menu music.
    const auto chimed = [&] { return main->clip == sounds->selection_Clip && main->isPlaying(); };

    Find("levelSelection_UI")->SetActive(true);
    Frames(2);
    // Silences the source before the tap, so that a sound already playing can't be taken for the
    // chime. The same is done before each car is chosen.
    main->Stop();
    Tap(Find("PressedLeveButton_OnClick(2)"));
    EXPECT_FALSE(chimed()) << "level 2 is locked";
    Tap(Find("Locked_OKBUtton_OnClick"));
    Tap(Find("PressedLeveButton_OnClick(1)"));
    EXPECT_TRUE(chimed());

    Find("levelSelection_UI")->SetActive(false);
    Find("carSelection_UI")->SetActive(true);
    Frames(2);
    main->Stop();
    Tap(Find("PressedPlayerButton(1)"));
    EXPECT_TRUE(chimed());
    main->Stop();
    Tap(Find("carNext_Button"));
    EXPECT_TRUE(chimed()) << "the arrows choose the next car";
}

// The garage: the arrows grey at the ends of the row for the car on display however it was chosen,
// that car stands on the turntable, and cash reads "N$" on the screen's own labels.
TEST_F(MainMenuSceneTest, TheGarageShowsTheChosenCarWithItsArrowsAndCashAsNDollars) {
    // An exact comparison, which 0.5 and 1 allow because floats hold them without rounding.
    const auto greyed = [](const char* arrow) {
        return Find(arrow)->GetComponent<engine::Image>()->color == glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    };
    // Numbers only the children named ShowroomCar, so other objects in the showroom don't shift
    // the count. Returning a list rather than one index makes the test fail when two cars stand
    // there at once, or none: with just the third car active it is {2}.
    const auto onShow = [] {
        std::vector<int> shown;
        const engine::Transform* showroom = Find("Showroom")->transform();
        for (int i = 0, car = 0; i < showroom->childCount(); ++i) {
            const GameObject* child = showroom->GetChild(i)->gameObject();
            if (child->name != "ShowroomCar") continue;
            if (child->activeInHierarchy()) shown.push_back(car);
            ++car;
        }
        return shown;
    };
    Find("carSelection_UI")->SetActive(true);
    Frames(2);
    EXPECT_TRUE(greyed("carPrev_Button"));
    EXPECT_FALSE(greyed("carNext_Button"));
    EXPECT_EQ(onShow(), std::vector<int>{0});

    // The steps build on each other and can't be reordered freely: the arrow after button 0 leads
    // to car 1, and the one after button 3 to car 4, the last, where the next arrow turns grey.
    // Mixing buttons and arrows shows that an arrow moves on from the car on display, however it
    // got there.
    struct Step {
        const char* tap;
        bool previousGreyed, nextGreyed;
        int shown;
    } steps[] = {{"PressedPlayerButton(4)", false, true, 4},
                 {"PressedPlayerButton(0)", true, false, 0},
                 {"carNext_Button", false, false, 1},
                 {"PressedPlayerButton(3)", false, false, 3},
                 {"carNext_Button", false, true, 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        Tap(Find(step.tap));
        EXPECT_EQ(greyed("carPrev_Button"), step.previousGreyed);
        EXPECT_EQ(greyed("carNext_Button"), step.nextGreyed);
        EXPECT_EQ(onShow(), std::vector<int>{step.shown});
    }

    // The amounts are the shop's plain numbers, each followed by its "$".
    const auto text = [](const char* path) { return Find(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("dollar_text"), "1000");
    EXPECT_EQ(text("CashPanel/Dollar"), "$");
    EXPECT_EQ(text("buy_Button/Dollar"), "$");
    // The amount's right edge must lie left of the middle of the "$", not of its left edge, so the
    // two label boxes may overlap a little.
    EXPECT_LT(Find("dollar_text")->GetComponent<engine::RectTransform>()->GetWorldRect().max.x,
              Find("CashPanel/Dollar")->GetComponent<engine::RectTransform>()->GetWorldRect().center().x);
}

}  // namespace
}  // namespace scenes
