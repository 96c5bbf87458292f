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
        EXPECT_EQ(culling.Hidden(c.centre, c.radius), c.hidden) << c.what;
    }
    culling.Prepare({}, {0, 1.6f, 0});
    EXPECT_FALSE(culling.Hidden({0, 2, 30}, 1)) << "no rooms hide nothing";
}

}  // namespace
}  // namespace engine
