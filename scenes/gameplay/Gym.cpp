// The gym: the ground, the walled hall with its roof and lamps, the reception desk with the gym
// owner, the sun, and the park with the jogging track. The equipment and the pool are in
// Equipment.cpp, what each level adds in Levels.cpp.
#include "scenes/gameplay/GamePlayParts.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Room.h"
#include "game/gameplay/GamePlayScript.h"
#include "scenes/gameplay/GymBuilders.h"
#include "scenes/gameplay/GymLayout.h"
#include "scenes/kit/HumanFigure.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"

#include <cmath>
#include <memory>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;

namespace {

// A full turn in radians: sin(kTau * t) repeats whenever t grows by 1, and sin(2 * kTau * t) does
// so twice.
constexpr float kTau = 6.2831853f;
constexpr glm::vec4 kMirror{0.72f, 0.82f, 0.88f, 1.0f};
constexpr glm::vec4 kScreen{0.35f, 0.75f, 0.95f, 1.0f};

const FigureLook kOwnerLook{palette::kDarkSkin, palette::kHair, palette::kOwnerShirt, palette::kOwnerTrousers,
                            palette::kShoes};

// Sets the local pose, so a spot's coordinates hold only while the parent stays at the origin,
// unturned and unscaled.
void Place(Transform* t, const layout::Spot& spot) {
    t->localPosition = spot.position;
    t->localRotation = engine::Euler(0.0f, spot.yaw, 0.0f);
}

// The owner works at the desk until the trainee comes to it, then turns to talk ("idle").
std::shared_ptr<engine::AnimatorController> MakeGymOwnerAnimations() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->SetBones(JointNames());
    c->AddBool("idle");
    // The tap is added to one arm and taken from the other, so the hands alternate: at t = 0.125
    // the sine is 1 and the arms stand at -29 and -41 degrees.
    c->AddState("Typing", 1.4f).pose = [](float t, engine::Pose& p) {
        const float tap = 6.0f * std::sin(2.0f * kTau * t);
        p.SetRotation(joint::kLeftArm, vec3(-35.0f + tap, 0.0f, -8.0f));
        p.SetRotation(joint::kRightArm, vec3(-35.0f - tap, 0.0f, 8.0f));
        p.SetRotation(joint::kLeftForeArm, vec3(-45.0f, 0.0f, 0.0f));
        p.SetRotation(joint::kRightForeArm, vec3(-45.0f, 0.0f, 0.0f));
        p.SetRotation(joint::kHead, vec3(14.0f, -10.0f, 0.0f));
    };
    // Upper arm and forearm share one sine, so the gesture moves as a whole: from -60 and -55
    // degrees at its peak to -20 and -85 at its lowest. The head nods at twice that rate.
    c->AddState("Talking", 2.2f).pose = [](float t, engine::Pose& p) {
        const float s = std::sin(kTau * t);
        p.SetRotation(joint::kRightArm, vec3(-40.0f - 20.0f * s, 0.0f, 12.0f));
        p.SetRotation(joint::kRightForeArm, vec3(-70.0f + 15.0f * s, 0.0f, 0.0f));
        p.SetRotation(joint::kLeftArm, vec3(0.0f, 0.0f, -6.0f));
        p.SetRotation(joint::kHead, vec3(4.0f * std::sin(2.0f * kTau * t), 0.0f, 0.0f));
    };
    // The state names and "idle" are matched as text, so they must stay the same as those added
    // above.
    c->AddTransition("Typing", "Talking").WhenTrue("idle");
    c->AddTransition("Talking", "Typing").WhenFalse("idle");
    return c;
}

void BuildGround(Transform* world) {
    // The slab is 1 m thick and centred at y = -0.5, which puts its top at y = 0, the level the
    // layout's heights count from. Its sides are 300 m long.
    const float half = layout::kGroundHalfSize;
    kit::Block("Ground", world, {0.0f, -0.5f, 0.0f}, {2.0f * half, 1.0f, 2.0f * half}, palette::kGround);
}

void BuildHall(Transform* gym) {
    // In these vec2 corners the y component is the world's z. The pieces below are centred on x =
    // 0 or z = 0 and take only their size from the corners, so the hall must stay symmetric about
    // the origin.
    const glm::vec2 lo = layout::kGymMin, hi = layout::kGymMax;
    const float h = layout::kWallHeight, t = layout::kWallThickness, door = layout::kDoorWidth;
    const float width = hi.x - lo.x, depth = hi.y - lo.y;
    // Flat layers are stacked at slightly different heights so that no two tops coincide and
    // flicker: the floor's top is at 0.02 and the workout zone's at 0.027.
    kit::Box("GymFloor", gym, {0.0f, 0.01f, 0.0f}, {width, 0.02f, depth}, palette::kGymFloor);
    kit::Box("WorkoutZone", gym, {-8.0f, 0.022f, 2.0f}, {14.0f, 0.01f, 18.0f}, palette::kRubberMat);

    Transform* walls = kit::Node("Walls", gym)->transform();
    // Wall centres lie half a thickness outside the inner faces, which keeps the layout's bounds
    // as the clear space inside. The north wall is two thicknesses longer than the hall is wide,
    // to close the corners that the west and east walls leave open.
    kit::Block("NorthWall", walls, {0.0f, h * 0.5f, hi.y + t * 0.5f}, {width + 2 * t, h, t}, palette::kWall);
    kit::Block("WestWall", walls, {lo.x - t * 0.5f, h * 0.5f, 0.0f}, {t, h, depth}, palette::kWall);
    kit::Block("EastWall", walls, {hi.x + t * 0.5f, h * 0.5f, 0.0f}, {t, h, depth}, palette::kWall);
    // Each half runs from the doorway's edge to the outer face of the side wall: (32 - 4) / 2 +
    // 0.3 = 14.3 m long, centred at 2 + 7.15 = 9.15, so it spans x = 2 to 16.3.
    const float segment = (width - door) * 0.5f + t;
    const float segmentCentre = door * 0.5f + segment * 0.5f;
    for (float side : {-1.0f, 1.0f})
        kit::Block(side < 0 ? "SouthWallWest" : "SouthWallEast", walls,
                   {side * segmentCentre, h * 0.5f, lo.y - t * 0.5f}, {segment, h, t}, palette::kWall);
    // The lintel fills what is left above the doorway: from 2.8 to 3.6, so it is 0.8 m high and
    // centred at 3.2.
    const float doorHeight = layout::kDoorHeight;
    kit::Block("Lintel", walls, {0.0f, (h + doorHeight) * 0.5f, lo.y - t * 0.5f}, {door, h - doorHeight, t},
               palette::kWall);
    // Walls and roof hide the town from the hall and the hall from the town, but for the doorway.
    engine::RoomShape& room = walls->gameObject()->AddComponent<engine::Room>()->shape;
    // The room repeats the walls' measurements instead of reading them from the blocks, so a
    // change to the walls or doorway must be made here as well.
    room.innerMin = {lo.x, 0.0f, lo.y};
    room.innerMax = {hi.x, h, hi.y};
    room.wallThickness = t;
    // The opening is given as a centre and two half-edges: 2 m to either side and 1.4 m up and
    // down from (0, 1.4, -12.15), halfway through the wall. That is exactly the gap between the
    // south halves under the lintel.
    room.openings = {{{0.0f, doorHeight * 0.5f, lo.y - t * 0.5f}, {door * 0.5f, 0.0f, 0.0f}, {0.0f, doorHeight * 0.5f, 0.0f}}};

    // An orange band around the inside of the walls, the gym's colour.
    constexpr float band = 1.25f;
    kit::Box("BandNorth", walls, {0.0f, band, hi.y - 0.01f}, {width, 0.25f, 0.02f}, palette::kWallStripe);
    kit::Box("BandWest", walls, {lo.x + 0.01f, band, 0.0f}, {0.02f, 0.25f, depth}, palette::kWallStripe);
    kit::Box("BandEast", walls, {hi.x - 0.01f, band, 0.0f}, {0.02f, 0.25f, depth}, palette::kWallStripe);
    // Its front stands 5 cm off the wall and the band's only 2 cm, so the mirror covers the band
    // where they cross.
    kit::Box("Mirror", walls, {lo.x + 0.03f, 1.6f, 0.0f}, {0.04f, 1.8f, 14.0f}, kMirror);

    // Solid, though out of reach: the camera rising over the trainee by a wall stops under it.
    kit::Block("Roof", gym, {0.0f, h + 0.1f, 0.0f}, {width + 2 * t, 0.2f, depth + 2 * t}, palette::kRoof);
    // Starting 4 m and 3 m in from the walls, the steps give x = -12, -4, 4, 12 and z = -9, -3, 3,
    // 9: sixteen lamps, hanging just below the roof's underside.
    for (float x = lo.x + 4.0f; x < hi.x; x += 8.0f)
        for (float z = lo.y + 3.0f; z < hi.y; z += 6.0f)
            kit::Box("Lamp", gym, {x, h - 0.03f, z}, {2.4f, 0.05f, 0.5f}, palette::kLamp);

    // Lockers beside the door and plants in the corners.
    for (int i = 0; i < 5; ++i)
        kit::Block("Locker", gym, {-13.5f + 1.0f * static_cast<float>(i), 1.0f, lo.y + 0.35f}, {0.95f, 2.0f, 0.6f},
                   i % 2 == 0 ? palette::kEquipmentBlue : palette::kSteel);
    // Each pair is x and z. The third plant stands 3.5 m north of the south wall instead of right
    // in the corner.
    for (glm::vec2 corner : {glm::vec2(lo.x + 0.7f, hi.y - 0.7f), glm::vec2(hi.x - 0.7f, lo.y + 0.7f),
                             glm::vec2(lo.x + 0.7f, lo.y + 3.5f)}) {
        // The leaves hang from the pot's parent, not from the pot, because their position is given
        // in the same space as the pot's own.
        GameObject* pot = kit::Block("PlantPot", gym, {corner.x, 0.3f, corner.y}, {0.6f, 0.6f, 0.6f}, palette::kWood);
        kit::Ball("Leaves", pot->transform()->parent(), {corner.x, 1.05f, corner.y}, 1.0f, palette::kPlant);
    }
    kit::Box("WelcomeMat", gym, {0.0f, 0.025f, lo.y + 1.0f}, {3.0f, 0.01f, 1.6f}, palette::kWallStripe);
}

void BuildReception(GamePlayParts& parts, Transform* gym) {
    // The desk's pieces are placed relative to this node and move with kReceptionDesk. The water
    // cooler and the owner are children of the gym and have to be moved separately.
    Transform* reception = kit::Node("Reception", gym, layout::kReceptionDesk)->transform();
    kit::Block("Desk", reception, {0.0f, 0.525f, 0.0f}, {3.2f, 1.05f, 0.8f}, palette::kDesk);
    kit::Box("DeskTop", reception, {0.0f, 1.08f, 0.0f}, {3.3f, 0.06f, 0.9f}, palette::kWood);
    kit::Box("Monitor", reception, {-0.7f, 1.33f, 0.2f}, {0.55f, 0.38f, 0.05f}, palette::kDarkSteel);
    kit::Box("Screen", reception, {-0.7f, 1.34f, 0.17f}, {0.48f, 0.3f, 0.01f}, kScreen);
    kit::Ball("Trophy", reception, {1.1f, 1.22f, 0.1f}, 0.2f, palette::kEquipmentYellow);
    kit::Block("WaterCooler", gym, {9.0f, 0.65f, -11.4f}, {0.45f, 1.3f, 0.45f}, palette::kFoam);

    GameObject* owner = GameObject::Create("GymOwner", gym);
    Place(owner->transform(), layout::kGymOwner);
    BuildHumanFigure(owner, kOwnerLook);
    owner->AddComponent<engine::Animator>()->controller = MakeGymOwnerAnimations();
    // GuideNewTraineeToTheTable later takes this object's transform as a new trainee's first
    // destination, so it must be set by then.
    parts.gamePlay->gymOwner = owner;
}

void BuildSun(Transform* world) {
    GameObject* sun = kit::Node("Sun", world);
    sun->transform()->localRotation = engine::Euler(52.0f, -35.0f, 0.0f);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = vec3(1.0f, 0.97f, 0.9f);
    light->intensity = 1.0f;
    light->ambient = vec3(0.42f, 0.44f, 0.5f);
}

// The park north of the gym: a lane loop with white edges, cones at the corners and trees around.
void BuildPark(Transform* world) {
    Transform* park = kit::Node("Park", world)->transform();
    const glm::vec2 lo = layout::kTrackMin, hi = layout::kTrackMax;
    const float lane = layout::kLaneWidth;
    // The track measures 48 by 24 m around (0, 28); as in the hall, the vec2's y is the world's z.
    const glm::vec2 size = hi - lo, mid = (lo + hi) * 0.5f;
    constexpr float y = 0.012f;
    kit::Box("TrackSouth", park, {mid.x, y, lo.y + lane * 0.5f}, {size.x, 0.02f, lane}, palette::kTrack);
    kit::Box("TrackNorth", park, {mid.x, y, hi.y - lane * 0.5f}, {size.x, 0.02f, lane}, palette::kTrack);
    // The side lanes are shortened by a lane at each end (24 - 6 = 18 m), because the south and
    // north strips already cover the corners and overlapping tops at one height would flicker.
    kit::Box("TrackWest", park, {lo.x + lane * 0.5f, y, mid.y}, {lane, 0.02f, size.y - 2 * lane}, palette::kTrack);
    kit::Box("TrackEast", park, {hi.x - lane * 0.5f, y, mid.y}, {lane, 0.02f, size.y - 2 * lane}, palette::kTrack);
    // The white edge is what remains visible of a full white sheet: the infield lies 1 mm higher
    // and is 0.3 m smaller each way, leaving a 0.15 m line all round.
    kit::Box("InnerLine", park, {mid.x, y + 0.001f, mid.y}, {size.x - 2 * lane, 0.02f, size.y - 2 * lane},
             palette::kTrackLine);
    kit::Box("Infield", park, {mid.x, y + 0.002f, mid.y}, {size.x - 2 * lane - 0.3f, 0.02f, size.y - 2 * lane - 0.3f},
             palette::kGround);
    for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        // The sign points from the corner toward the middle, so every cone moves half a lane
        // inward on both axes: (-24, 16) becomes (-22.5, 17.5), the centre of the corner square.
        const glm::vec2 in = corner + glm::sign(mid - corner) * (lane * 0.5f);
        kit::Shape("Cone", park, engine::Mesh::Capsule(), {in.x, 0.25f, in.y}, {0.3f, 0.25f, 0.3f}, palette::kCone);
    }
    // The trees stand at x = -20 to 20, 3 m beyond the track's north edge. Their count and spacing
    // are fixed, so a track of another width needs them adjusted.
    for (int i = 0; i < 6; ++i) {
        const float x = lo.x + 4.0f + 8.0f * static_cast<float>(i);
        GameObject* trunk = kit::Block("Tree", park, {x, 1.0f, hi.y + 3.0f}, {0.35f, 2.0f, 0.35f}, palette::kWood);
        kit::Ball("Crown", trunk->transform()->parent(), {x, 2.6f, hi.y + 3.0f}, 2.0f, palette::kPlant);
    }
}

}  // namespace

// Needs parts.gamePlay and parts.trainee to be set already: the reception writes to the first and
// the last step moves the second.
void BuildGym(GamePlayParts& parts) {
    GameObject* world = GameObject::Create("World");
    BuildGround(world->transform());
    BuildSun(world->transform());
    BuildPark(world->transform());

    GameObject* gym = GameObject::Create("Gym");
    // The measurements are copied into `parts` before the inner builders are called, so those and
    // the later parts of the scene can read them there.
    parts.gym = gym;
    parts.gymMin = layout::kGymMin;
    parts.gymMax = layout::kGymMax;
    // The doorway's middle is taken at the inner face of the south wall, z = -12, not halfway
    // through its thickness.
    parts.gymDoor = vec3(0.0f, 0.0f, layout::kGymMin.y);
    parts.gymDoorWidth = layout::kDoorWidth;
    parts.joggingTrackMin = layout::kTrackMin;
    parts.joggingTrackMax = layout::kTrackMax;
    parts.groundHalfSize = layout::kGroundHalfSize;

    BuildHall(gym->transform());
    BuildReception(parts, gym->transform());
    BuildEquipment(parts, gym->transform());
    BuildLevels(parts, gym->transform());
    BuildWayToTown(gym->transform());

    // Puts the trainee 4.5 m inside the doorway, facing north.
    Place(parts.trainee->transform(), layout::kEntrance);
}

}  // namespace scenes
