/*
 * Tests of the component that points a player at a destination: a marker with a distance label
 * while the destination is in view, a turned arrow with its own label otherwise. The first fixture
 * wires the component by hand to a small scene; a test then typically moves the destination, calls
 * Update() directly without running a frame, and reads active flags, label texts and transforms.
 * Two tables drive the label rounding and the arrow's roll. The second fixture builds on that
 * scene with a canvas, a control and a trainee, to check what the marker keeps clear of and where
 * distances are measured from.
 */
#include "game/vehicles/IntelligentDistanceCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using game::IntelligentDistanceCalculator;

namespace {

// The raw pointers are assigned afresh by SetUp() for each test and must not be used once
// TearDown() has reset the runtime.
class IntelligentDistanceCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        GameObject* cam = GameObject::Create("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        destination = GameObject::Create("Destination")->transform();
        GameObject* hud = GameObject::Create("HUD");
        // The arrow's image hangs under this object but its text hangs directly under the HUD, so
        // the two have to be switched separately.
        arrow = GameObject::Create("arrow2D_Object", hud->transform());
        arrowImage = GameObject::Create("arrowImage", arrow->transform())->AddComponent<engine::Image>();
        marker = GameObject::Create("DestinationImage", hud->transform())->AddComponent<engine::Image>();
        markerText = GameObject::Create("distanceOnDestination_Text", marker->transform())->AddComponent<engine::Text>();
        arrowText = GameObject::Create("distanceWithArrow_Text", hud->transform())->AddComponent<engine::Text>();

        // distanceFrom stays unset here, so distances in this fixture's tests run from the camera.
        indicator = cam->AddComponent<IntelligentDistanceCalculator>();
        indicator->playerCamera = cam->transform();
        indicator->targetDestination = destination;
        indicator->arrow2D_Object = arrow;
        indicator->arrowImage = arrowImage;
        indicator->destinatonImage = marker;
        indicator->distanceWithArrow_Text = arrowText;
        indicator->distanceOnDestination_Text = markerText;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // Shows the destination at `where` (camera at the origin looking along +z) for one frame.
    void Look(glm::vec3 where) {
        // Update() has to come second: it places the displays from the destination's position at
        // the time of the call.
        destination->SetPosition(where);
        indicator->Update();
    }
    bool markerShown() const { return marker->gameObject()->activeSelf(); }
    // True only when image and text are both on. A false result may mean that just one is off, so
    // a test for a fully hidden arrow checks the two flags separately.
    bool arrowShown() const {
        return arrowImage->gameObject()->activeSelf() && arrowText->gameObject()->activeSelf();
    }
    // The point `depth` metres ahead on the left (-1) or right (+1) edge of the view: with the
    // camera at the origin the projection maps it onto the edge without rounding.
    glm::vec3 OnEdge(float side, float scale) const {
        // Projection multiplies x by m00 and divides by the depth. With x = side * scale and depth
        // = scale * m00 the same product stands above and below the line, so the quotient is
        // exactly -1 or +1, which is 0 or 1 in viewport terms.
        const float m00 = camera->projectionMatrix()[0][0];
        return {side * scale, 0.0f, scale * m00};
    }
    float roll() const { return arrow->transform()->localEulerAngles().z; }

    engine::Camera* camera = nullptr;
    engine::Transform* destination = nullptr;
    GameObject* arrow = nullptr;
    engine::Image* arrowImage = nullptr;
    engine::Image* marker = nullptr;
    engine::Text* markerText = nullptr;
    engine::Text* arrowText = nullptr;
    IntelligentDistanceCalculator* indicator = nullptr;
};

TEST_F(IntelligentDistanceCalculatorTest, TheViewsEdgesCountAsInView) {
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 edge = OnEdge(side, 10.0f);
        // An exact comparison on purpose: the test only says something about inclusive edges if
        // the point really lands on 0 or 1 and not a rounding step to one side.
        ASSERT_EQ(camera->WorldToViewportPoint(edge).x, side < 0 ? 0.0f : 1.0f);
        Look(edge);
        EXPECT_TRUE(markerShown()) << "side " << side;
        EXPECT_FALSE(arrowImage->gameObject()->activeSelf());
        EXPECT_FALSE(arrowText->gameObject()->activeSelf());
    }
}

TEST_F(IntelligentDistanceCalculatorTest, JustPastAnEdgeTheArrowTakesOver) {
    // One centimetre on 10 m of half width gives a viewport x of about 1.0005, barely outside the
    // range that counts as in view.
    Look(OnEdge(1.0f, 10.0f) + glm::vec3(0.01f, 0, 0));
    EXPECT_TRUE(arrowShown());
    EXPECT_FALSE(markerShown());
}

TEST_F(IntelligentDistanceCalculatorTest, CloserThanAMetreAheadShowsTheArrow) {
    // Dead centre of the view, so only the short depth can select the arrow here. The label shows
    // that 0.5 rounds to the even 0 and that the arrow has no blank range for small distances.
    Look({0, 0, 0.5f});
    EXPECT_TRUE(arrowShown());
    EXPECT_FALSE(markerShown());
    EXPECT_EQ(arrowText->text, "0m");
}

TEST_F(IntelligentDistanceCalculatorTest, FarAboveTheViewTheMarkerSitsOffScreen) {
    // Horizontally centred but far above the view: height plays no part in choosing between marker
    // and arrow, so the marker is shown and simply placed beyond the screen.
    Look({0, 500, 20});
    EXPECT_TRUE(markerShown());
    EXPECT_GT(marker->transform()->position().y, 720.0f);
}

TEST_F(IntelligentDistanceCalculatorTest, MarkerSitsFiftyPixelsAboveTheDestination) {
    const glm::vec3 where{2, -1, 12};
    Look(where);
    const glm::vec3 screen = camera->WorldToScreenPoint(where);
    const glm::vec3 placed = marker->transform()->position();
    EXPECT_FLOAT_EQ(placed.x, screen.x);
    EXPECT_FLOAT_EQ(placed.y, screen.y + 50.0f);
    // Only the screen x and y are taken over; the marker stays at z = 0 although the destination
    // is 12 m ahead.
    EXPECT_FLOAT_EQ(placed.z, 0.0f);
}

// One distance case: `marker` says which of the two displays should be on, and `text` is what that
// display's label should read.
struct LabelRow {
    const char* name;
    glm::vec3 where;
    bool marker;
    const char* text;
};

// GoogleTest finds this by the type's namespace and prints the row's name in failure messages;
// without it the struct would appear as raw bytes.
void PrintTo(const LabelRow& row, std::ostream* os) { *os << row.name; }

// The marker's blank range is decided on the unrounded distance: 2.99 would round to 3 but still
// gives " ". The rows ending in .5 are exact in a float, so they are true ties and go to the even
// number: 12.5 to 12, 13.5 to 14, 2.5 to 2.
const LabelRow kLabelRows[] = {
    {"MarkerBlankJustUnderThree", {0, 0, 2.99f}, true, " "},
    {"MarkerThreeAtThree", {0, 0, 3.0f}, true, "3m"},
    {"MarkerRoundsUp", {0, 0, 26.7f}, true, "27m"},
    {"MarkerHalfToEvenDown", {0, 0, 12.5f}, true, "12m"},
    {"MarkerHalfToEvenUp", {0, 0, 13.5f}, true, "14m"},
    {"ArrowThreeJustUnderThree", {0, 0, -2.99f}, false, "3m"},
    {"ArrowHalfToEven", {0, 0, -2.5f}, false, "2m"},
    {"ArrowFar", {0, 0, -140.4f}, false, "140m"},
};

// TEST_P needs a fixture that also carries the parameter, hence the second base. The scene and the
// helpers come from the first.
class Label : public IntelligentDistanceCalculatorTest, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(Label, ReadsWholeMetres) {
    const LabelRow& row = GetParam();
    // Neither label can produce this word, so finding it afterwards proves that the label was not
    // written.
    markerText->text = "unchanged";
    arrowText->text = "unchanged";
    Look(row.where);
    EXPECT_EQ(markerShown(), row.marker);
    EXPECT_EQ(row.marker ? markerText->text : arrowText->text, row.text);
    // Each display leaves the other's label as it was.
    EXPECT_EQ(row.marker ? arrowText->text : markerText->text, "unchanged");
}

// The row names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Label, ::testing::ValuesIn(kLabelRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct RollRow {
    const char* name;
    glm::vec3 where;
    float roll;  // degrees about the arrow's forward axis
};

void PrintTo(const RollRow& row, std::ostream* os) { *os << row.name; }

// The expected roll is atan2(x, z - 3) in degrees for a destination at x to the right and z ahead.
// For {5, 0, 0} that is atan2(5, -3) = 120.96, and for {5, 0, 3} it is atan2(5, 0) = 90, so a
// quarter turn is reached three metres ahead of the camera, not beside it.
const RollRow kRollRows[] = {
    {"RightAtThreeAhead", {5, 0, 3}, 90.0f},
    {"RightAlongsideTurnsPastAQuarter", {5, 0, 0}, 120.96376f},
    {"StraightBehind", {0, 0, -8}, 180.0f},
    {"LeftAtThreeAhead", {-5, 0, 3}, -90.0f},
};

class Roll : public IntelligentDistanceCalculatorTest, public ::testing::WithParamInterface<RollRow> {};

TEST_P(Roll, TurnsTheArrowTowardTheDestination) {
    Look(GetParam().where);
    ASSERT_TRUE(arrowShown());
    const glm::quat expected = engine::Euler(0, 180, GetParam().roll);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the four components.
    EXPECT_NEAR(std::abs(glm::dot(arrow->transform()->localRotation, expected)), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, Roll, ::testing::ValuesIn(kRollRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntelligentDistanceCalculatorTest, TheArrowIsMeasuredInTheCamerasOwnSpace) {
    camera->transform()->SetPosition({10, 0, 10});
    camera->transform()->SetEulerAngles({0, 90, 0});  // looking east
    Look({10, 0, 5});  // five metres south: straight off its right-hand side
    ASSERT_TRUE(arrowShown());
    // In the camera's space the destination is at (5, 0, 0), so the roll must equal that of the
    // "RightAlongsideTurnsPastAQuarter" row. Using world offsets would give another angle.
    const glm::quat expected = engine::Euler(0, 180, std::atan2(5.0f, -3.0f) * 57.29578f);
    EXPECT_NEAR(std::abs(glm::dot(arrow->transform()->localRotation, expected)), 1.0f, 1e-6f);
}

TEST_F(IntelligentDistanceCalculatorTest, MarkerDisplayLeavesTheArrowAsItWas) {
    Look({0, 0, -8});
    // Kept from a frame with the arrow on; exact equality afterwards means the rotation was not
    // written again while the marker was showing.
    const glm::quat arrowTurn = arrow->transform()->localRotation;
    Look({0, 0, 8});
    EXPECT_EQ(arrow->transform()->localRotation, arrowTurn);
    EXPECT_EQ(arrowText->text, "8m");
    EXPECT_FALSE(arrowText->gameObject()->activeSelf());
    EXPECT_TRUE(arrow->activeSelf()) << "the arrow's own object is never switched";
}

TEST_F(IntelligentDistanceCalculatorTest, ArrowDisplayLeavesTheMarkerWhereItWas) {
    Look({1, 1, 8});
    // The second destination is behind the camera, and the marker must keep this position exactly,
    // not be placed from a projected point.
    const glm::vec3 placed = marker->transform()->position();
    Look({0, 0, -8});
    EXPECT_EQ(marker->transform()->position(), placed);
    EXPECT_EQ(markerText->text, "8m");
}

TEST_F(IntelligentDistanceCalculatorTest, WithoutADestinationNothingIsShownOrChanged) {
    indicator->targetDestination = nullptr;
    // Both are hidden first, so an update that switched either one on despite the null destination
    // would be noticed.
    marker->gameObject()->SetActive(false);
    arrowImage->gameObject()->SetActive(false);
    indicator->Update();
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(arrowImage->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The marker on a real overlay, with a control on screen and the trainee it guides.
class MarkerKeepsClearTest : public IntelligentDistanceCalculatorTest {
protected:
    void SetUp() override {
        // The base has to run first, because it creates the indicator that is given a new marker
        // image below.
        IntelligentDistanceCalculatorTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* markerObject = engine::RectTransform::CreateObject("Marker", canvas->transform());
        markerObject->GetComponent<engine::RectTransform>()->sizeDelta = {60, 60};
        indicator->destinatonImage = markerObject->AddComponent<engine::Image>();
        control = engine::RectTransform::CreateObject("Button", canvas->transform())
                      ->GetComponent<engine::RectTransform>();
        control->sizeDelta = {200, 200};
        trainee = GameObject::Create("Trainee")->transform();
        // No frame runs in these tests, so the layout is forced here; the control's world
        // rectangle is needed by the first update.
        engine::Canvas::ForceUpdateCanvases();
    }

    // The marker's box, as placed by the last update.
    engine::UiRect MarkerBox() const {
        // The marker's position is taken as the centre of its box, and 30 is half of the 60 by 60
        // size set in SetUp(); the two have to change together.
        const glm::vec3 at = indicator->destinatonImage->transform()->position();
        return {glm::vec2(at) - glm::vec2(30), glm::vec2(at) + glm::vec2(30)};
    }
    // Strict comparisons: boxes that merely share an edge do not overlap, so a marker pushed
    // exactly against a control passes.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    engine::RectTransform* control = nullptr;
    engine::Transform* trainee = nullptr;
};

TEST_F(MarkerKeepsClearTest, TheMarkerMovesOffAControlOnScreenOnly) {
    // A destination straight ahead puts the marker at the middle of the screen, where the control is.
    indicator->keepClearOf = {control};
    Look({0, 0, 10});
    ASSERT_TRUE(markerShown());
    EXPECT_FALSE(Overlap(MarkerBox(), control->GetWorldRect()));

    // The control stays in keepClearOf, so this shows that an inactive entry is ignored and the
    // marker returns to its plain place.
    control->gameObject()->SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
    Look({0, 0, 10});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(indicator->destinatonImage->transform()->position().x, centre.x);
    EXPECT_FLOAT_EQ(indicator->destinatonImage->transform()->position().y, centre.y + 50.0f);
}

TEST_F(MarkerKeepsClearTest, TheMarkerStaysOffTheTraineesFigure) {
    // The trainee stands 4 m ahead, the destination beyond: its marker would sit on the figure.
    control->gameObject()->SetActive(false);
    indicator->distanceFrom = trainee;
    trainee->SetPosition({0, -1, 4});
    Look({0, -0.5f, 12});
    ASSERT_TRUE(markerShown());
    const glm::vec3 feet = camera->WorldToScreenPoint({0, -1, 4});
    const glm::vec3 head = camera->WorldToScreenPoint({0, 0.9f, 4});
    // Head and feet are projected at the same depth, which makes the figure's screen height a fair
    // scale: its box is 0.4 times as wide as it is tall.
    const float halfWidth = (head.y - feet.y) * 0.2f;
    const engine::UiRect figure{{feet.x - halfWidth, feet.y}, {feet.x + halfWidth, head.y}};
    EXPECT_FALSE(Overlap(MarkerBox(), figure));
}

// The distance is the trainee's along the ground, as the player sees it, not the camera's.
TEST_F(MarkerKeepsClearTest, TheDistanceIsTheTraineesAlongTheGround) {
    control->gameObject()->SetActive(false);
    indicator->distanceFrom = trainee;
    trainee->SetPosition({0, -1, 8.5f});
    // Measured from the camera this would read "10m"; from the trainee it is below three metres,
    // so the label is blank.
    Look({0, 0.5f, 10});  // 1.5 m on from the trainee, 10 m from the camera
    EXPECT_EQ(markerText->text, " ");
    trainee->SetPosition({0, -1, 0});
    // Only the ground distance gives this label: 6.5 is a tie and goes to the even 6. With the 3 m
    // of height included it would be about 7.2, and from the camera about 6.8, both reading "7m".
    Look({0, 2, -6.5f});  // behind the camera: the arrow, 6.5 m along the ground
    EXPECT_EQ(arrowText->text, "6m");
}

}  // namespace
