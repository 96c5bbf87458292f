// The gym's equipment, always in the hall whatever the level: the squat rack with its rod on the
// stand, the dumbbell corner, the treadmill, the punching bag with its swing, the sit-up and push-up
// mats, and the pool with its rim and water. Each station is laid out around the spot where the
// trainee stands to use it (GymLayout), the trainee facing the station's +z.
#include "scenes/gameplay/GymBuilders.h"

#include "engine/animation/Animation.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/PlayerScript.h"
#include "scenes/gameplay/GamePlayParts.h"
#include "scenes/gameplay/GymLayout.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;

namespace {

// Takes only x and z from the spot and puts the node at height zero, so the y values of a
// station's children read as heights above the parent's origin.
Transform* Station(const char* name, Transform* parent, const layout::Spot& spot) {
    return kit::Node(name, parent, vec3(spot.position.x, 0.0f, spot.position.z), spot.yaw)->transform();
}

void BuildSquatRack(GamePlayParts& parts, Transform* equipment) {
    Transform* rack = Station("SquatRack", equipment, layout::kSquatRack);
    // The uprights stand beside the trainee: solid, they would pull the following camera in to it.
    for (float side : {-0.8f, 0.8f}) {
        kit::Box("Upright", rack, {side, 0.85f, 0.55f}, {0.1f, 1.7f, 0.1f}, palette::kDarkSteel);
        kit::Box("Foot", rack, {side, 0.025f, 0.55f}, {0.14f, 0.05f, 0.7f}, palette::kDarkSteel);
        kit::Box("Hook", rack, {side * 0.93f, 1.4f, 0.5f}, {0.06f, 0.06f, 0.12f}, palette::kEquipmentYellow);
    }
    // The hooks are centred at 1.4 and 0.06 high, so their tops are at 1.43 and the rod at 1.45
    // rests just over them. The rod is handed to the player script, which must therefore exist
    // before the rack is built.
    parts.player->startSquatRodOrignal = kit::Barbell("startSquatRodOrignal", rack, {0.0f, 1.45f, 0.55f});
    for (int i = 0; i < 3; ++i)
        kit::Cylinder("PlateStack", rack, {1.5f, 0.04f + 0.07f * static_cast<float>(i), -0.6f}, 0.45f - 0.05f * i,
                      0.06f, palette::kEquipmentRed);
}

void BuildDumbbellCorner(Transform* equipment) {
    Transform* corner = Station("DumbbellCorner", equipment, layout::kBicepCorner);
    // The rack top is at 0.4 + 0.4 = 0.8, just under the bells at 0.86. A kit::Block comes with a
    // BoxCollider, which BuildPool relies on too.
    kit::Block("DumbbellRack", corner, {1.7f, 0.4f, 0.2f}, {0.5f, 0.8f, 1.9f}, palette::kDarkSteel);
    // The bells lie at z -0.56, -0.18, 0.20, 0.58 and 0.96, evenly about the rack's own centre at
    // 0.2, and their weights grow by 0.01 from one to the next.
    for (int i = 0; i < 5; ++i) {
        const float z = -0.56f + 0.38f * static_cast<float>(i);
        GameObject* bell = kit::Node("Dumbbell", corner, {1.7f, 0.86f, z});
        kit::LayAlongX(kit::Cylinder("Grip", bell->transform(), {0, 0, 0}, 0.035f, 0.3f, palette::kSteel));
        for (float end : {-0.12f, 0.12f})
            kit::LayAlongX(kit::Cylinder("Weight", bell->transform(), {end, 0, 0}, 0.1f + 0.01f * i, 0.06f,
                                         palette::kEquipmentBlue));
    }
    kit::Block("Bench", corner, {-1.6f, 0.23f, 0.0f}, {0.45f, 0.46f, 1.3f}, palette::kEquipmentRed);
}

// The belt's marks run toward the back in a loop one mark apart, so the belt looks endless.
engine::AnimationClip BeltRun(float spacing) {
    engine::AnimationClip clip;
    clip.name = "BeltRun";
    clip.length = 0.45f;
    clip.wrapMode = engine::WrapMode::Loop;
    // The keys hold the node's whole local position, so x and y must match where BuildTreadmill
    // puts BeltMarks. Linear motion keeps the belt's speed even across the wrap, 0.5 in 0.45
    // seconds.
    clip.position = engine::KeyframeTrack({{0.0f, vec3(0, 0.152f, 0.0f)}, {clip.length, vec3(0, 0.152f, -spacing)}},
                                          engine::Interpolation::Linear);
    return clip;
}

void BuildTreadmill(Transform* equipment) {
    Transform* treadmill = Station("Treadmill", equipment, layout::kTreadmill);
    kit::Box("Deck", treadmill, {0.0f, 0.07f, 0.1f}, {0.95f, 0.14f, 2.2f}, palette::kDarkSteel);
    kit::Box("Belt", treadmill, {0.0f, 0.145f, 0.1f}, {0.72f, 0.01f, 2.0f}, palette::kRubberMat);
    // One value serves both the gap between marks and the clip's travel, and they must stay equal:
    // the marks start at -0.5, 0, 0.5 and 1.0, and by the clip's end the one from 1.0 has reached
    // 0.5, where its neighbour began, so the jump back does not show.
    constexpr float spacing = 0.5f;
    // The belt's top is at 0.145 + 0.005 = 0.15, and the marks, 0.004 thick about 0.152, lie
    // directly on it.
    GameObject* marks = kit::Node("BeltMarks", treadmill, {0.0f, 0.152f, 0.0f});
    for (int i = -1; i <= 2; ++i)
        kit::Box("Mark", marks->transform(), {0.0f, 0.0f, spacing * static_cast<float>(i)}, {0.7f, 0.004f, 0.05f},
                 palette::kSteel);
    marks->AddComponent<engine::Animation>()->AddClip(BeltRun(spacing));
    for (float side : {-0.42f, 0.42f})
        kit::Box("Post", treadmill, {side, 0.7f, 1.15f}, {0.06f, 1.2f, 0.06f}, palette::kSteel);
    kit::Box("Console", treadmill, {0.0f, 1.3f, 1.18f}, {0.95f, 0.26f, 0.14f}, palette::kEquipmentRed);
    // The console's near face is at 1.18 - 0.07 = 1.11 and the display fills 1.10 to 1.11, so it
    // sits on the side the trainee looks at.
    kit::Box("Display", treadmill, {0.0f, 1.33f, 1.105f}, {0.4f, 0.12f, 0.01f}, palette::kMarker);
}

// Swings out from a hit and settles, looping while the boxing goes on.
engine::AnimationClip BagSwing() {
    engine::AnimationClip clip;
    clip.name = "Swing";
    clip.length = 2.0f;
    clip.wrapMode = engine::WrapMode::Loop;
    // Each swing reverses the one before and is smaller, 11, -7, then 4 degrees about x. The first
    // and last keys are both zero, so the loop joins without a jerk.
    clip.rotation = engine::KeyframeTrack({{0.0f, vec3(0)},
                                           {0.35f, vec3(11, 0, 2)},
                                           {0.85f, vec3(-7, 0, -1)},
                                           {1.35f, vec3(4, 0, 1)},
                                           {2.0f, vec3(0)}});
    return clip;
}

void BuildPunchingBag(GamePlayParts& parts, Transform* equipment) {
    kit::Box("BagMount", equipment, layout::kBagPivot, {0.3f, 0.1f, 0.3f}, palette::kDarkSteel);
    // The node's origin is the pivot and its parts hang below it, the chain down to -1.3 and the
    // bag from there to -2.4, so turning the node swings them as one. The mount is a child of the
    // equipment instead and stays still.
    GameObject* bag = kit::Node("PunchingBag", equipment, layout::kBagPivot);
    kit::Cylinder("Chain", bag->transform(), {0.0f, -0.65f, 0.0f}, 0.03f, 1.3f, palette::kSteel);
    kit::Cylinder("Cap", bag->transform(), {0.0f, -1.3f, 0.0f}, 0.48f, 0.08f, palette::kDarkSteel);
    kit::Cylinder("Bag", bag->transform(), {0.0f, -1.85f, 0.0f}, 0.46f, 1.1f, palette::kEquipmentRed);
    kit::Cylinder("Band", bag->transform(), {0.0f, -1.85f, 0.0f}, 0.47f, 0.12f, palette::kEquipmentYellow);
    auto* swing = bag->AddComponent<engine::Animation>();
    // The bag hangs still at first; the component goes to the player script below, since nothing
    // here starts the clip.
    swing->playAutomatically = false;
    swing->AddClip(BagSwing());
    parts.player->punchingBagAnimation = swing;
}

void BuildMats(Transform* equipment) {
    Transform* situp = Station("SitupMat", equipment, layout::kSitupMat);
    kit::Box("Mat", situp, {0.0f, 0.02f, -0.3f}, {0.85f, 0.04f, 2.1f}, palette::kEquipmentBlue);
    Transform* pushup = Station("PushupMat", equipment, layout::kPushupMat);
    kit::Box("Mat", pushup, {0.0f, 0.02f, -0.2f}, {0.85f, 0.04f, 2.3f}, palette::kEquipmentYellow);
}

// The rim starts as trigger volumes, so the trainee wades in freely; once it swims, the trainee's
// pool handling turns them solid and keeps it in the water.
void BuildPool(GamePlayParts& parts, Transform* gym) {
    Transform* pool = kit::Node("Pool", gym, layout::kPoolCentre)->transform();
    // The second component, water.y, is the pool's extent along z, not a height.
    const glm::vec2 water = layout::kPoolWater;
    const float rim = layout::kPoolRim, depth = layout::kWaterDepth, rimHeight = depth + 0.1f;
    kit::Box("PoolDeck", pool, {0.0f, 0.024f, 0.0f}, {water.x + 2.5f, 0.01f, water.y + 2.5f}, palette::kPoolTile);
    kit::Box("PoolWater", pool, {0.0f, depth * 0.5f, 0.0f}, {water.x, depth, water.y}, palette::kWater);
    // Three ropes at the quarter lines make four equal lanes: a width of 8 would put them at -2, 0
    // and 2.
    for (float x : {-water.x / 4, 0.0f, water.x / 4})
        kit::Box("LaneRope", pool, {x, depth + 0.01f, 0.0f}, {0.06f, 0.03f, water.y}, palette::kFoam);

    GameObject* boundary = kit::Node("poolCollider", pool);
    // These are the centre lines of the rim walls. Half a rim further in is exactly half the
    // water's size, so the walls meet the water's edge with no gap or overlap.
    const float zEdge = (water.y + rim) * 0.5f, xEdge = (water.x + rim) * 0.5f;
    // The north and south walls are longer by a rim at each end and fill the corners, while the
    // west and east ones span just the water, so no two walls overlap.
    const struct {
        const char* name;
        vec3 centre;
        vec3 size;
    } sides[] = {{"RimNorth", {0, rimHeight * 0.5f, zEdge}, {water.x + 2 * rim, rimHeight, rim}},
                 {"RimSouth", {0, rimHeight * 0.5f, -zEdge}, {water.x + 2 * rim, rimHeight, rim}},
                 {"RimWest", {-xEdge, rimHeight * 0.5f, 0}, {rim, rimHeight, water.y}},
                 {"RimEast", {xEdge, rimHeight * 0.5f, 0}, {rim, rimHeight, water.y}}};
    for (const auto& side : sides)
        kit::Block(side.name, boundary->transform(), side.centre, side.size, palette::kPoolTile)
            ->GetComponent<engine::BoxCollider>()
            ->isTrigger = true;
    // The four walls share this parent, so the player script can reach all their colliders through
    // one object.
    parts.player->poolCollider = boundary;

    for (float z : {-0.35f, 0.35f})
        kit::Cylinder("LadderRail", pool, {-xEdge, 0.75f, z}, 0.05f, 0.9f, palette::kSteel);
    parts.player->poolPostion = kit::Node("poolPostion", pool);
}

}  // namespace

// Needs parts.player set beforehand, because the rack, bag and pool builders store their objects
// in it. The pool hangs directly from the gym, so moving or hiding the Equipment node leaves it
// alone.
void BuildEquipment(GamePlayParts& parts, Transform* gym) {
    Transform* equipment = kit::Node("Equipment", gym)->transform();
    BuildSquatRack(parts, equipment);
    BuildDumbbellCorner(equipment);
    BuildTreadmill(equipment);
    BuildPunchingBag(parts, equipment);
    BuildMats(equipment);
    BuildPool(parts, gym);
}

}  // namespace scenes
