// A room's walls hide what is on their other side from the camera, except what the doorway shows;
// what the walls cross, and everything seen from inside a wall or the doorway's plane, stays drawn.
#include "engine/render/RoomCulling.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A hall 20 x 10 metres and 4 high, walls 0.5 thick, a doorway 2 wide and 3 high in the middle of
// its south wall (z = -5).
RoomShape Hall() {
    RoomShape hall;
    hall.innerMin = {-10.0f, 0.0f, -5.0f};
    hall.innerMax = {10.0f, 4.0f, 5.0f};
    hall.wallThickness = 0.5f;
    hall.openings = {{{0.0f, 1.5f, -5.25f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.5f, 0.0f}}};
    return hall;
}

struct Case {
    const char* what;
    glm::vec3 eye;
    glm::vec3 centre;
    float radius;
    bool hidden;
};

TEST(RoomCulling, HidesOnlyWhatTheWallsStandBetween) {
    const std::vector<Case> cases{
        {"inside: a house behind the north wall", {0, 1.6f, 0}, {0, 2, 30}, 3, true},
        {"inside: a house straight out through the doorway", {0, 1.6f, 0}, {0, 2, -30}, 3, false},
        {"inside: a house out past the doorway's side", {0, 1.6f, 0}, {25, 2, -30}, 3, true},
        {"inside: a house whose bounds just touch the doorway's view", {0, 1.6f, 0}, {7.5f, 1.6f, -30}, 2, false},
        {"inside: a hill too high to see under the lintel", {0, 1.6f, -3}, {0, 40, -30}, 5, true},
        {"inside: the hall's own things", {0, 1.6f, 0}, {8, 1, 4}, 1, false},
        {"inside: the ground, which runs under the walls", {0, 1.6f, 0}, {0, -0.5f, 0}, 200, false},
        {"inside: a lamp post against the outer face", {0, 1.6f, 0}, {8, 1, -6}, 0.8f, false},
        {"outside: the hall's things behind its wall", {0, 1.6f, -20}, {8, 1, 3}, 1, true},
        {"outside: the hall's things through the doorway", {0, 1.6f, -20}, {0, 1, 3}, 1, false},
        {"outside: a car in the car park", {0, 1.6f, -20}, {5, 1, -15}, 2, false},
        {"outside: the walls themselves", {0, 1.6f, -20}, {0, 2, -5.25f}, 10, false},
        {"outside, behind the hall: through both walls", {0, 1.6f, 20}, {0, 1, -30}, 1, false},
        {"in the doorway: nothing hidden", {0, 1.6f, -5.25f}, {0, 2, 30}, 1, false},
        {"in the doorway's plane, off to the side in the wall", {6, 1.6f, -5.25f}, {8, 1, 3}, 1, false},
    };
    RoomCulling culling;
    for (const Case& c : cases) {
        culling.Prepare({Hall()}, c.eye);
        EXPECT_EQ(culling.Hidden(c.centre, c.radius, glm::vec3(c.radius)), c.hidden) << c.what;
    }
    culling.Prepare({}, {0, 1.6f, 0});
    EXPECT_FALSE(culling.Hidden({0, 2, 30}, 1, glm::vec3(1))) << "no rooms hide nothing";
}

struct BoxCase {
    const char* what;
    glm::vec3 eye;
    glm::vec3 centre;
    float radius;
    glm::vec3 halfSize;
    bool hidden;
};

// Long flat pieces (floors, roads, scenery merged along a street) have spheres far wider than
// they are: their boxes tell where they lie.
TEST(RoomCulling, JudgesByTheBoxOrTheSphereWhicheverIsTighter) {
    const std::vector<BoxCase> cases{
        {"outside: a long mat on the hall's floor", {0, 1.6f, -20}, {6, 0.05f, 2}, 3.2f, {3, 0.05f, 1}, true},
        {"outside: the same mat seen through the doorway", {0, 1.6f, -20}, {0, 0.05f, 2}, 6, {6, 0.05f, 1}, false},
        {"inside: a road along the back of the hall", {0, 1.6f, 0}, {0, 0.01f, 12}, 30, {30, 0.01f, 5}, true},
        {"inside: a road the doorway looks out on", {0, 1.6f, 0}, {0, 0.01f, -12}, 30, {30, 0.01f, 5}, false},
        {"inside: a small turned thing whose box reaches the wall", {0, 1.6f, 0}, {8, 1, 6.5f}, 0.6f, {1, 1, 1},
         true},
    };
    RoomCulling culling;
    for (const BoxCase& c : cases) {
        culling.Prepare({Hall()}, c.eye);
        EXPECT_EQ(culling.Hidden(c.centre, c.radius, c.halfSize), c.hidden) << c.what;
    }
}

}  // namespace
}  // namespace engine
