// What each level adds to the gym: the ten level objects, each with its destination first and the
// trigger volume where its workout happens (named after its tag and the level: squat1, bicep5, ...),
// the reception table's trigger, and the trainee's start places. The level objects sit under
// `exercises`, which the controller shows once the trainee has a profile, so no workout can start
// before the story at the reception table.
#include "scenes/gameplay/GymBuilders.h"

#include "engine/render/Mesh.h"
#include "game/gameplay/GamePlayScript.h"
#include "scenes/gameplay/GamePlayParts.h"
#include "scenes/gameplay/GymLayout.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/gameplay/TraineeAnimations.h"

#include <iterator>
#include <string>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;

namespace {

// A player walking at a station or the desk should start it without lining up on a spot: each
// volume reaches well round its equipment, and the table's covers the desk, its ends and the owner
// behind it. The trainee is then put on the spot (the volume's origin) to work.
constexpr vec3 kStationVolume{2.8f, 2.0f, 2.8f};
constexpr vec3 kTableVolume{5.4f, 2.0f, 3.8f};
// The destination indicator points at a spot this high above where the trainee should stand.
constexpr float kDestinationHeight = 1.0f;

struct Workout {
    const char* tag;
    layout::Spot spot;
};

// Levels 2 and 3 have no equipment: the jogging track and the pool finish them.
constexpr Workout kWorkouts[] = {
    {tags::kSquat, layout::kSquatRack},  {nullptr, {}},
    {nullptr, {}},                       {tags::kSitup, layout::kSitupMat},
    {tags::kBicep, layout::kBicepCorner}, {tags::kPunch, layout::kPunchingBag},
    {tags::kSquat, layout::kSquatRack},  {tags::kPushup, layout::kPushupMat},
    {tags::kTreadmill, layout::kTreadmill}, {tags::kBicep, layout::kBicepCorner},
};

// A glowing ring on the floor of a volume, so the player sees where to go. It lies just over the
// workout zone's rubber and under the exercise mats, so a mat worked on shows whole.
void MarkSpot(GameObject* volume, glm::vec4 color) {
    kit::Cylinder("Spot", volume->transform(), {0.0f, 0.031f, 0.0f}, 1.8f, 0.004f, color);
    kit::Cylinder("SpotCentre", volume->transform(), {0.0f, 0.033f, 0.0f}, 1.4f, 0.004f, palette::kRubberMat);
}

GameObject* Destination(Transform* level, vec3 spot) {
    return kit::Node("Destination", level, spot + vec3(0.0f, kDestinationHeight, 0.0f));
}

void BuildWorkoutLevel(Transform* level, int number, const Workout& workout) {
    Destination(level, workout.spot.position);
    GameObject* volume = kit::TriggerVolume(std::string(workout.tag) + std::to_string(number), workout.tag, level,
                                            workout.spot.position, workout.spot.yaw, kStationVolume);
    MarkSpot(volume, palette::kMarker);
}

// Jogging: cones along the start straight and an arch over the start line.
void BuildJoggingLevel(Transform* level) {
    const glm::vec2 lo = layout::kTrackMin, hi = layout::kTrackMax;
    Destination(level, {hi.x - layout::kLaneWidth * 0.5f, 0.0f, hi.y - layout::kLaneWidth * 0.5f});
    const vec3 start = layout::kJoggingStart.position;
    for (float side : {-1.0f, 1.0f})
        kit::Box("ArchPost", level, start + vec3(-1.0f, 1.4f, side * layout::kLaneWidth * 0.55f), {0.15f, 2.8f, 0.15f},
                 palette::kWallStripe);
    kit::Box("ArchBanner", level, start + vec3(-1.0f, 2.7f, 0.0f), {0.1f, 0.5f, layout::kLaneWidth * 1.2f},
             palette::kWallStripe);
    for (float x = lo.x + 6.0f; x < hi.x - 4.0f; x += 6.0f)
        kit::Shape("Cone", level, engine::Mesh::Capsule(), {x, 0.2f, lo.y + 0.3f}, {0.25f, 0.2f, 0.25f},
                   palette::kCone);
}

// Swimming: the water itself is the volume that takes the trainee into the pool.
void BuildSwimmingLevel(Transform* level) {
    Destination(level, layout::kPoolCentre);
    const glm::vec2 water = layout::kPoolWater;
    kit::TriggerVolume(tags::kWater, tags::kWater, level, layout::kPoolCentre, 0.0f,
                       {water.x, layout::kWaterDepth + 0.7f, water.y});
}

GameObject* SpawnPoint(const char* name, Transform* parent, const layout::Spot& spot) {
    return kit::Node(name, parent, spot.position, spot.yaw);
}

}  // namespace

void BuildLevels(GamePlayParts& parts, Transform* gym) {
    game::GamePlayScript& gp = *parts.gamePlay;

    GameObject* table = kit::Node("tableCollider", gym, layout::kReceptionTable.position, layout::kReceptionTable.yaw);
    table->tag = tags::kTable;
    const vec3 deskFromSpot = layout::kReceptionDesk - layout::kReceptionTable.position;
    kit::AddTrigger(table, kTableVolume, {deskFromSpot.x, kTableVolume.y * 0.5f, deskFromSpot.z});
    MarkSpot(table, palette::kAccent);
    gp.tableCollider = table;

    GameObject* exercises = kit::Node("exercises", gym);
    gp.exercises = {exercises};
    gp.LevelsObject.clear();
    for (int number = 1; number <= static_cast<int>(std::size(kWorkouts)); ++number) {
        GameObject* level = kit::Node("Level" + std::to_string(number), exercises->transform());
        if (number == 2) BuildJoggingLevel(level->transform());
        else if (number == 3) BuildSwimmingLevel(level->transform());
        else BuildWorkoutLevel(level->transform(), number, kWorkouts[number - 1]);
        level->SetActive(false);
        gp.LevelsObject.push_back(level);
    }

    // Only the jogging and swimming levels start away from the entrance.
    Transform* spawns = kit::Node("LevelSpawnPoints", gym)->transform();
    GameObject* entrance = SpawnPoint("Entrance", spawns, layout::kEntrance);
    GameObject* jogging = SpawnPoint("JoggingStart", spawns, layout::kJoggingStart);
    GameObject* poolSide = SpawnPoint("PoolSide", spawns, layout::kPoolSide);
    gp.LevelSpawnPoint.assign(gp.LevelsObject.size(), entrance);
    gp.LevelSpawnPoint[1] = jogging;
    gp.LevelSpawnPoint[2] = poolSide;
}

}  // namespace scenes
