/*
 * Tests the car shop on a hand-wired set of scene objects. The fixture builds the shop component,
 * gives it its references and five cars, and runs one frame so that it starts. Cash, owned cars,
 * the chosen car and the level number therefore have to be set before OpenShop is called. The
 * tests then call the button handlers directly and compare what is on show with what is saved.
 * Shop indexes count from 0 while GameConstants::carNo counts from 1, so index 2 is stored as
 * carNo 3.
 */
#include "game/menus/CarSelectionScript.h"

#include "tests/game/menus/MenuFixture.h"

#include "game/state/SavedKeys.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Valid indexes run from 0 to 4; 5 is the first one outside the shop.
constexpr int kCars = 5;

class CarSelectionScriptTest : public MenuFixture {
protected:
    CarSelectionScript* OpenShop() {
        shop = Object("carSelection_UI")->AddComponent<CarSelectionScript>();
        shop->soundManager_Script = soundManager;
        shop->loading_Image = Object("loading_Image", false);
        // The values are derived from the index, so text from a wrong row can be told apart: car 3
        // has 103 hp, 1203 kg, 303 Nm, a damage of 30 and a price of 3000.
        for (int car = 0; car < kCars; ++car)
            shop->carSpecification.push_back({"Car " + std::to_string(car), std::to_string(100 + car) + " hp",
                                               std::to_string(1200 + car) + " kg", std::to_string(300 + car) + " Nm",
                                               std::to_string(10 * car), 1000 * car});
        shop->superHero = Object("superHero");
        shop->play_Button = Object("play_Button", false);
        shop->buy_Button = Object("buy_Button");
        // No field of the shop receives this label. Its name and its place under buy_Button are
        // all that tie it to the shop, yet the price is expected to appear in it.
        price = engine::GameObject::Create("Price", shop->buy_Button->transform())->AddComponent<engine::Text>();
        shop->carPrev_Button = Arrow("carPrev_Button");
        shop->carNext_Button = Arrow("carNext_Button");
        shop->levelNumber_Text = Label("levelNumber_Text");
        shop->dollar_text = Label("dollar_text");
        shop->hover_Image = Object("hover_Image")->transform();
        shop->notEnoughCash_ForCar_Dialog = Object("notEnoughCash_ForCar_Dialog", false);
        shop->power_Text = Label("power_Text");
        shop->weight_Text = Label("weight_Text");
        shop->torque_Text = Label("torque_Text");
        shop->damage_Text = Label("damage_Text");
        // One lock for each car, in the same order as carSpecification, so that one index serves
        // both lists.
        for (int car = 0; car < kCars; ++car) shop->locked.push_back(Object("locked"));
        shop->buyCar_Dailog = Object("buyCar_Dailog", false);
        // The frame comes last because the shop starts in it and needs its references by then.
        Frames(1);
        return shop;
    }

    // Reads the saved value, not the shop's state, so a purchase counts only once it is written. A
    // key that was never written counts as not owned.
    static bool Owned(int car) { return PlayerPrefs::GetInt(SavedKeys::CarKey(car)) == 1; }

    CarSelectionScript* shop = nullptr;
    engine::Text* price = nullptr;
};

TEST_F(CarSelectionScriptTest, FirstVisitOwnsTheFirstCarOnly) {
    PlayerPrefs::SetInt(SavedKeys::kCash, 1500);
    // A choice left from earlier that this player doesn't own; the start has to replace it with
    // car number 1.
    GameConstants::carNo = 4;
    OpenShop();
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(Owned(1));
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_FALSE(shop->locked[0]->activeSelf());
    for (int car = 1; car < kCars; ++car) EXPECT_TRUE(shop->locked[car]->activeSelf()) << car;
    EXPECT_TRUE(shop->play_Button->activeSelf());
    EXPECT_FALSE(shop->buy_Button->activeSelf());
    EXPECT_EQ(shop->dollar_text->text, "1500");
    EXPECT_EQ(ColourOf(shop->carPrev_Button), kGrey);
}

TEST_F(CarSelectionScriptTest, TheSpecificationPanelShowsTheCarOnDisplay) {
    OpenShop();
    shop->PressedPlayerButton(3);
    EXPECT_EQ(shop->power_Text->text, "103 hp");
    EXPECT_EQ(shop->weight_Text->text, "1203 kg");
    EXPECT_EQ(shop->torque_Text->text, "303 Nm");
    // The specification holds only "30"; the shop adds the percent sign.
    EXPECT_EQ(shop->damage_Text->text, "30%");
    EXPECT_EQ(price->text, "3000");
    EXPECT_TRUE(engine::Debug::Contains("3"));
}

TEST_F(CarSelectionScriptTest, ACarOwnedBeforeLosesItsLockAtTheStart) {
    // Only the last car is saved as owned, so lock 4 has to go while its neighbour, lock 3, stays.
    PlayerPrefs::SetInt(SavedKeys::CarKey(4), 1);
    OpenShop();
    EXPECT_FALSE(shop->locked[4]->activeSelf());
    EXPECT_TRUE(shop->locked[3]->activeSelf());
}

TEST_F(CarSelectionScriptTest, ACarNotOwnedOffersTheBuyButtonAndKeepsTheChosenCar) {
    PlayerPrefs::SetInt(SavedKeys::CarKey(1), 1);
    OpenShop();
    shop->PressedPlayerButton(1);
    EXPECT_EQ(GameConstants::carNo, 2);
    shop->PressedPlayerButton(2);
    EXPECT_FALSE(shop->play_Button->activeSelf());
    EXPECT_TRUE(shop->buy_Button->activeSelf());
    // Looking at index 2 doesn't choose it: carNo keeps the 2 that stands for index 1, the last
    // owned car pressed.
    EXPECT_EQ(GameConstants::carNo, 2);
    EXPECT_EQ(ClicksPlaying(), 2);
}

TEST_F(CarSelectionScriptTest, BuyingWithExactlyThePriceLeavesNoCash) {
    // Car 2 costs 1000 * 2 = 2000, so cash equals price and the comparison has to let equality
    // through.
    PlayerPrefs::SetInt(SavedKeys::kCash, 2000);
    OpenShop();
    shop->PressedPlayerButton(2);
    // This only opens the question and hides superHero. Cash and ownership change in
    // Yes_BuyCar_Button.
    shop->PurchaseCar();
    EXPECT_TRUE(shop->buyCar_Dailog->activeSelf());
    EXPECT_FALSE(shop->superHero->activeSelf());
    shop->Yes_BuyCar_Button();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 0);
    // The amount the shop holds and the label have to follow the saved amount, or the next
    // purchase would be judged by old cash.
    EXPECT_EQ(shop->heldCash(), 0);
    EXPECT_EQ(shop->dollar_text->text, "0");
    EXPECT_TRUE(Owned(2));
    EXPECT_TRUE(shop->play_Button->activeSelf());
    EXPECT_FALSE(shop->buy_Button->activeSelf());
    EXPECT_FALSE(shop->locked[2]->activeSelf());
    // Buying also chooses the car: index 2 becomes carNo 3.
    EXPECT_EQ(GameConstants::carNo, 3);
    EXPECT_FALSE(shop->buyCar_Dailog->activeSelf());
    EXPECT_TRUE(shop->superHero->activeSelf());
    // Other sounds may be playing too, so the loop searches for the clip by name instead of
    // counting. A shot can have a null clip, which is why the pointer is tested first.
    bool purchaseSounded = false;
    for (const auto& shot : engine::AudioSystem::ActiveOneShots())
        purchaseSounded = purchaseSounded || (shot.clip && shot.clip->name == "purchase");
    EXPECT_TRUE(purchaseSounded);
}

TEST_F(CarSelectionScriptTest, TooLittleCashBringsUpTheDialogAndWritesNothing) {
    // One less than the 2000 that car 2 costs, the largest balance that has to be refused.
    PlayerPrefs::SetInt(SavedKeys::kCash, 1999);
    OpenShop();
    shop->PressedPlayerButton(2);
    shop->PurchaseCar();
    EXPECT_TRUE(shop->notEnoughCash_ForCar_Dialog->activeSelf());
    EXPECT_FALSE(shop->buyCar_Dailog->activeSelf());
    EXPECT_TRUE(engine::Debug::Contains("total Cash: 1999"));
    EXPECT_TRUE(engine::Debug::Contains("current car price: 2000"));
    shop->DialogBackButton_OnClick();
    EXPECT_FALSE(shop->notEnoughCash_ForCar_Dialog->activeSelf());
    EXPECT_TRUE(shop->superHero->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 1999);
    EXPECT_FALSE(Owned(2));
}

TEST_F(CarSelectionScriptTest, NoToThePurchaseClosesTheDialogOnly) {
    // More than the 1000 that car 1 costs, so only the answer No can keep the purchase from
    // happening.
    PlayerPrefs::SetInt(SavedKeys::kCash, 5000);
    OpenShop();
    shop->PressedPlayerButton(1);
    shop->PurchaseCar();
    shop->No_BuyCar_Button();
    EXPECT_FALSE(shop->buyCar_Dailog->activeSelf());
    EXPECT_TRUE(shop->superHero->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kCash), 5000);
    EXPECT_FALSE(Owned(1));
}

TEST_F(CarSelectionScriptTest, ACarIndexOutsideTheShopIsRefusedWithALogLine) {
    OpenShop();
    // One past the last index, then one before the first. Neither may move the display away from
    // car 0.
    shop->PressedPlayerButton(5);
    shop->PressedPlayerButton(-1);
    EXPECT_EQ(shop->currentCarIndex(), 0);
    EXPECT_TRUE(engine::Debug::Contains("car selection: no car 5"));
    EXPECT_EQ(GameConstants::carNo, 1);
}

TEST_F(CarSelectionScriptTest, TheHighlightMovesOntoTheGivenButton) {
    OpenShop();
    GameObject* button = Object("PressedPlayerButton(3)");
    button->transform()->localPosition = {300, 20, 0};
    // Both positions start away from zero. A zero local position at the end thus shows that the
    // highlight was moved under the button and then reset to sit right on it.
    shop->hover_Image->localPosition = {5, 5, 5};
    shop->ChangeHove(button->transform());
    EXPECT_EQ(shop->hover_Image->parent(), button->transform());
    EXPECT_EQ(shop->hover_Image->localPosition, glm::vec3(0.0f));
}

// The chosen level and the saved unlock count before the shop opens, then the level expected both
// in the caption and after the start.
struct LevelCase {
    int levelNo;
    int unlocked;
    int played;
};

class ShopLevelTest : public CarSelectionScriptTest, public ::testing::WithParamInterface<LevelCase> {};

// With no level chosen (the main menu's 0, or a number no level has) the shop plays the highest
// unlocked level there is.
TEST_P(ShopLevelTest, TheCaptionNamesTheLevelThatStartWillPlay) {
    GameConstants::levelNo = GetParam().levelNo;
    PlayerPrefs::SetInt(SavedKeys::kUnlockLevel, GetParam().unlocked);
    OpenShop();
    EXPECT_EQ(shop->levelNumber_Text->text, "Level " + std::to_string(GetParam().played));
    shop->LetsStart();
    EXPECT_EQ(GameConstants::levelNo, GetParam().played);
}

// A valid choice wins even below the unlocked level (3 with 7 unlocked plays 3). Otherwise the
// unlock count decides, held within 1 to 10: 0 becomes 1, and 11 becomes 10. Both 11 and -2 count
// as no choice.
INSTANTIATE_TEST_SUITE_P(Levels, ShopLevelTest,
                         ::testing::Values(LevelCase{3, 7, 3}, LevelCase{10, 10, 10}, LevelCase{0, 4, 4},
                                           LevelCase{0, 0, 1}, LevelCase{0, 11, 10}, LevelCase{11, 11, 10},
                                           LevelCase{-2, 2, 2}));

TEST_F(CarSelectionScriptTest, StartFlushesShowsTheLoadingAndLoadsTheGame) {
    GameConstants::levelNo = 2;
    // Raised beforehand to show that starting a game from the shop leaves this flag alone.
    GameConstants::goingToLevelSelection = true;
    OpenShop();
    shop->LetsStart();
    EXPECT_TRUE(shop->loading_Image->activeSelf());
    EXPECT_FALSE(shop->superHero->activeSelf());
    // The load comes about two seconds after the press: not yet at 1.9 s, done by 2.1 s.
    Seconds(1.9);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "GamePlay");
    Seconds(0.2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_EQ(GameConstants::levelNo, 2);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
}

TEST_F(CarSelectionScriptTest, BackLoadsTheMainMenuAndKeepsTheLevel) {
    // The shop shows a fallback level for 0, but only LetsStart stores it; going back has to leave
    // the 0 in place.
    GameConstants::levelNo = 0;
    OpenShop();
    shop->BackButton_OnClick();
    EXPECT_TRUE(shop->loading_Image->activeSelf());
    Seconds(2.1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(GameConstants::levelNo, 0);
}

}  // namespace
}  // namespace game::testing
