// The town round the gym: the ring road with its pavements, lamps, trees and houses, the hedge and
// hills at its edge; the car park with the five cars of the shop and two motorbikes the trainee can
// take; the traffic driving the ring both ways; the townspeople. Also what driving needs around the trainee: its boarding
// component and driving motions, the vehicle camera with its own guidance, the traffic and control
// managers, the get-in prompt and the on-screen driving controls.
#include "scenes/gameplay/GamePlayParts.h"

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GamePlayHud.h"
#include "engine/core/WeakRef.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/media/SoundManagerScript.h"
#include "game/media/SoundManagerScript.h"
#include "game/state/GameConstants.h"
#include "game/vehicles/CameraSmoothFollow.h"
#include "game/vehicles/DriveVehicleTPS.h"
#include "game/vehicles/IntelligentDistanceCalculator.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/ControlManager.h"
#include "packages/vehicles/TrafficManager.h"
#include "packages/vehicles/VehicleFollowCamera.h"
#include "packages/vehicles/VehicleRecord.h"
#include "scenes/gameplay/DrivingAnimations.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"
#include "scenes/gameplay/TownEdge.h"
#include "scenes/gameplay/TownLayout.h"
#include "scenes/gameplay/TownVehicles.h"
#include "scenes/gameplay/Townspeople.h"
#include "scenes/kit/UiKit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kAsphalt{0.26f, 0.27f, 0.30f, 1.0f};
constexpr vec4 kLaneLine{0.95f, 0.93f, 0.80f, 1.0f};
constexpr vec4 kPavement{0.72f, 0.71f, 0.68f, 1.0f};
constexpr vec4 kHouseWalls[] = {{0.93f, 0.80f, 0.62f, 1.0f}, {0.78f, 0.86f, 0.92f, 1.0f}, {0.95f, 0.72f, 0.70f, 1.0f},
                                {0.82f, 0.90f, 0.76f, 1.0f}};
constexpr vec4 kHouseRoof{0.55f, 0.24f, 0.18f, 1.0f};
constexpr vec4 kBikePaints[] = {{0.10f, 0.55f, 0.80f, 1.0f}, {0.85f, 0.35f, 0.10f, 1.0f}};

constexpr float kRoadTop = 0.02f;

// The ring road's middle line: half a road width outside the block on every side.
vec2 RingMin() { return town::kBlockMin - vec2(town::kRoadWidth * 0.5f); }
vec2 RingMax() { return town::kBlockMax + vec2(town::kRoadWidth * 0.5f); }

// A flat strip lying on the ground between two corners (x, z).
void Strip(const char* name, Transform* parent, vec2 from, vec2 to, float top, vec4 color) {
    const vec2 size = glm::abs(to - from);
    const vec2 mid = (from + to) * 0.5f;
    kit::Box(name, parent, {mid.x, top * 0.5f, mid.y}, {size.x, top, size.y}, color);
}

// The line down the middle of a straight stretch from `a` to `b`.
void CentreLine(Transform* parent, vec2 a, vec2 b) {
    const bool alongX = std::abs(b.x - a.x) > std::abs(b.y - a.y);
    const vec2 half = alongX ? vec2(0.0f, 0.09f) : vec2(0.09f, 0.0f);
    Strip("CentreLine", parent, a - half, b + half, kRoadTop + 0.005f, kLaneLine);
}

void BuildRoads(Transform* town) {
    GameObject* roads = kit::Node("Roads", town);
    Transform* r = roads->transform();
    const float half = town::kRoadWidth * 0.5f;
    const vec2 lo = RingMin(), hi = RingMax();
    Strip("RoadSouth", r, {lo.x - half, lo.y - half}, {hi.x + half, lo.y + half}, kRoadTop, kAsphalt);
    Strip("RoadNorth", r, {lo.x - half, hi.y - half}, {hi.x + half, hi.y + half}, kRoadTop, kAsphalt);
    Strip("RoadWest", r, {lo.x - half, lo.y + half}, {lo.x + half, hi.y - half}, kRoadTop, kAsphalt);
    Strip("RoadEast", r, {hi.x - half, lo.y + half}, {hi.x + half, hi.y - half}, kRoadTop, kAsphalt);
    CentreLine(r, {lo.x + half, lo.y}, {hi.x - half, lo.y});
    CentreLine(r, {lo.x + half, hi.y}, {hi.x - half, hi.y});
    CentreLine(r, {lo.x, lo.y + half}, {lo.x, hi.y - half});
    CentreLine(r, {hi.x, lo.y + half}, {hi.x, hi.y - half});

    // The pavement on the ring's inner side.
    const vec2 a = town::kBlockMin, b = town::kBlockMax;
    const float w = town::kPavementWidth, top = 0.04f;
    Strip("PavementSouth", r, {a.x, a.y}, {b.x, a.y + w}, top, kPavement);
    Strip("PavementNorth", r, {a.x, b.y - w}, {b.x, b.y}, top, kPavement);
    Strip("PavementWest", r, {a.x, a.y + w}, {a.x + w, b.y - w}, top, kPavement);
    Strip("PavementEast", r, {b.x - w, a.y + w}, {b.x, b.y - w}, top, kPavement);

    // The car park and its bays, with a walkway from the doorway.
    Strip("CarPark", r, town::kCarParkMin, town::kCarParkMax, kRoadTop, kAsphalt);
    for (int i = 0; i <= 5; ++i) {
        const float x = town::kFirstCarX - town::kCarSpacing * 0.5f + town::kCarSpacing * static_cast<float>(i);
        kit::Box("BayLine", r, {x, kRoadTop + 0.003f, town::kCarRowZ}, {0.12f, 0.005f, 5.2f}, kLaneLine);
    }
    Strip("Walkway", r, {-1.5f, town::kCarParkMax.y}, {1.5f, -12.0f}, 0.03f, kPavement);
}

void BuildLamp(Transform* parent, vec3 at) {
    GameObject* lamp = kit::Node("StreetLamp", parent, at);
    kit::Cylinder("Post", lamp->transform(), {0, 2.2f, 0}, 0.14f, 4.4f, palette::kDarkSteel);
    kit::Ball("Lamp", lamp->transform(), {0, 4.5f, 0}, 0.45f, palette::kLamp);
}

void BuildTree(Transform* parent, vec3 at, float size) {
    GameObject* tree = kit::Node("Tree", parent, at);
    kit::Cylinder("Trunk", tree->transform(), {0, 1.0f * size, 0}, 0.3f * size, 2.0f * size, palette::kWood);
    kit::Ball("Crown", tree->transform(), {0, 2.8f * size, 0}, 2.4f * size, palette::kPlant);
}

// Lamps along the pavement, trees along the ring's outer side.
void BuildStreetFurniture(Transform* town) {
    GameObject* street = kit::Node("Street", town);
    Transform* s = street->transform();
    const vec2 a = town::kBlockMin + vec2(0.6f), b = town::kBlockMax - vec2(0.6f);
    for (float x = a.x; x <= b.x; x += 22.0f) {
        BuildLamp(s, {x, 0, a.y});
        BuildLamp(s, {x, 0, b.y});
    }
    for (float z = a.y + 21.0f; z < b.y - 10.0f; z += 21.0f) {
        BuildLamp(s, {a.x, 0, z});
        BuildLamp(s, {b.x, 0, z});
    }
    const vec2 outLo = RingMin() - vec2(town::kRoadWidth * 0.5f + 3.0f);
    const vec2 outHi = RingMax() + vec2(town::kRoadWidth * 0.5f + 3.0f);
    int i = 0;
    for (float x = outLo.x; x <= outHi.x; x += 16.0f, ++i) {
        BuildTree(s, {x, 0, outLo.y}, 0.9f + 0.15f * static_cast<float>(i % 3));
        BuildTree(s, {x, 0, outHi.y}, 1.0f + 0.1f * static_cast<float>(i % 2));
    }
}

// Houses facing the ring from outside: solid, so the trainee and the cars go round them.
void BuildHouses(Transform* town) {
    GameObject* houses = kit::Node("Houses", town);
    Transform* h = houses->transform();
    const float back = town::kRoadWidth * 0.5f + 12.0f;
    const vec2 lo = RingMin() - vec2(back), hi = RingMax() + vec2(back);
    int n = 0;
    auto house = [&](vec3 at, vec3 size) {
        const vec4 wall = kHouseWalls[n++ % 4];
        kit::Block("House", h, {at.x, size.y * 0.5f, at.z}, size, wall);
        kit::Box("HouseRoof", h, {at.x, size.y + 0.4f, at.z}, {size.x + 0.6f, 0.8f, size.z + 0.6f}, kHouseRoof);
    };
    for (float x = lo.x + 6.0f; x < hi.x - 4.0f; x += 18.0f) {
        house({x, 0, lo.y}, {11.0f, 6.0f + 2.0f * static_cast<float>(n % 3), 9.0f});
        house({x, 0, hi.y}, {11.0f, 5.0f + 2.0f * static_cast<float>(n % 2), 9.0f});
    }
    for (float z = lo.y + 20.0f; z < hi.y - 12.0f; z += 20.0f) {
        house({lo.x, 0, z}, {9.0f, 7.0f, 12.0f});
        house({hi.x, 0, z}, {9.0f, 6.0f, 12.0f});
    }
}

// A view that hangs back and high behind a driven vehicle and swings round after it; the vehicle
// camera's "c" key cycles to it. Not under the vehicle, so the vehicle's turns reach it smoothed.
Transform* HighChaseView(Transform* views, GameObject* vehicle) {
    GameObject* node = kit::Node(vehicle->name + "HighView", views);
    auto* follow = node->AddComponent<game::CameraSmoothFollow>();
    follow->target = vehicle->transform();
    follow->distance = 13.0f;
    follow->height = 8.0f;
    follow->rotationDamping = 2.0f;
    follow->heightDamping = 2.0f;
    const Transform* t = vehicle->transform();
    node->transform()->SetPosition(t->position() - t->forward() * follow->distance + vec3(0, follow->height, 0));
    return node->transform();
}

void AddHighChaseView(Transform* views, GameObject* vehicle) {
    auto* record = vehicle->GetComponent<pkg::VehicleRecord>();
    record->cameraViews.push_back(HighChaseView(views, vehicle));
}

void BuildParkedVehicles() {
    GameObject* views = GameObject::Create("VehicleViews");
    const std::vector<CarModel>& cars = ShopCars();
    for (size_t i = 0; i < cars.size(); ++i) {
        const float x = town::kFirstCarX + town::kCarSpacing * static_cast<float>(i);
        GameObject* car = BuildParkedCar("Car" + std::to_string(i + 1), cars[i], {x, 0, town::kCarRowZ}, 180.0f);
        AddHighChaseView(views->transform(), car);
    }
    for (int i = 0; i < 2; ++i) {
        const float x = town::kFirstBikeX - town::kBikeSpacing * static_cast<float>(i);
        GameObject* bike = BuildParkedBike("Bike" + std::to_string(i + 1), kBikePaints[i], {x, 0, town::kBikeRowZ}, 180.0f);
        AddHighChaseView(views->transform(), bike);
    }
}

// One lane round the ring, corner by corner in driving order.
std::vector<Transform*> Lane(Transform* parent, const char* name, bool clockwise) {
    const float off = clockwise ? -town::kLaneOffset : town::kLaneOffset;
    const vec2 lo = RingMin() - vec2(off), hi = RingMax() + vec2(off);
    std::vector<vec3> corners{{lo.x, 0, hi.y}, {hi.x, 0, hi.y}, {hi.x, 0, lo.y}, {lo.x, 0, lo.y}};
    if (!clockwise) std::reverse(corners.begin(), corners.end());
    GameObject* lane = kit::Node(name, parent);
    std::vector<Transform*> points;
    for (const vec3& c : corners) points.push_back(kit::Node("Waypoint", lane->transform(), c)->transform());
    return points;
}

// A traffic car part way along its lane, heading for the lane's corner `next`.
pkg::AIVehicle* TrafficOnLane(const char* name, const CarModel& model, std::vector<Transform*> lane, int next,
                              float share) {
    const size_t count = lane.size();
    const vec3 to = lane[static_cast<size_t>(next) % count]->position();
    const vec3 from = lane[(static_cast<size_t>(next) + count - 1) % count]->position();
    const vec3 at = from + (to - from) * share;
    const vec3 dir = glm::normalize(to - from);
    const float yaw = std::atan2(dir.x, dir.z) * 57.29578f;
    std::rotate(lane.begin(), lane.begin() + next, lane.end());
    return BuildTrafficCar(name, model, at, yaw, std::move(lane));
}

std::vector<pkg::AIVehicle*> BuildTraffic(Transform* town) {
    GameObject* lanes = kit::Node("TrafficLanes", town);
    const std::vector<Transform*> clockwise = Lane(lanes->transform(), "ClockwiseLane", true);
    const std::vector<Transform*> anticlockwise = Lane(lanes->transform(), "AnticlockwiseLane", false);
    const std::vector<CarModel>& models = ShopCars();
    return {TrafficOnLane("Traffic1", models[1], clockwise, 1, 0.3f),
            TrafficOnLane("Traffic2", models[3], clockwise, 3, 0.5f),
            TrafficOnLane("Traffic3", models[4], anticlockwise, 1, 0.4f),
            TrafficOnLane("Traffic4", models[0], anticlockwise, 3, 0.6f)};
}

// A held-up traffic car sounds "trafficHorn", heard when it honks near enough to the trainee.
void WireTrafficHorns(const std::vector<pkg::AIVehicle*>& traffic, GamePlayParts& parts) {
    constexpr float kEarshot = 45.0f;
    const engine::WeakRef<game::SoundManagerScript> sounds(parts.soundManager);
    const engine::WeakRef<GameObject> trainee(parts.trainee);
    for (pkg::AIVehicle* car : traffic) {
        const engine::WeakRef<pkg::AIVehicle> honking(car);
        car->hornSounded = [sounds, trainee, honking] {
            if (!sounds || !trainee || !honking) return;
            if (glm::distance(trainee->transform()->position(), honking->transform()->position()) > kEarshot) return;
            sounds->PlayAudioClip("trafficHorn");
        };
    }
}

// The camera of a driven vehicle, with its own guidance display on the HUD's arrow and marker.
pkg::VehicleFollowCamera* BuildVehicleCamera(GamePlayParts& parts) {
    GameObject* object = GameObject::Create("VehicleCamera");
    auto* follow = object->AddComponent<pkg::VehicleFollowCamera>();
    auto* camera = object->AddComponent<engine::Camera>();
    camera->nearClipPlane = parts.mainCamera->nearClipPlane;
    camera->farClipPlane = parts.mainCamera->farClipPlane;
    auto* listener = object->AddComponent<engine::AudioListener>();

    const game::IntelligentDistanceCalculator* onFoot = parts.gamePlay->playerIntelligentDistanceCalculator;
    auto* guide = object->AddComponent<game::IntelligentDistanceCalculator>();
    guide->playerCamera = object->transform();
    guide->arrow2D_Object = onFoot->arrow2D_Object;
    guide->arrowImage = onFoot->arrowImage;
    guide->destinatonImage = onFoot->destinatonImage;
    guide->distanceWithArrow_Text = onFoot->distanceWithArrow_Text;
    guide->distanceOnDestination_Text = onFoot->distanceOnDestination_Text;
    // The trainee rides along in the vehicle: the distance is still the trainee's.
    guide->distanceFrom = onFoot->distanceFrom;
    parts.vehicleGuide = guide;
    // The level's destination; the jogging and swimming levels show no guidance at all.
    const int level = game::GameConstants::levelNo;
    const std::vector<GameObject*>& levels = parts.gamePlay->LevelsObject;
    if (level >= 1 && level <= static_cast<int>(levels.size()) && level != 2 && level != 3 && levels[level - 1] &&
        levels[level - 1]->transform()->childCount() > 0)
        guide->targetDestination = levels[level - 1]->transform()->GetChild(0);
    follow->destinationIndicator = guide;

    // All off until the trainee sits in a vehicle.
    for (engine::Behaviour* part : std::initializer_list<engine::Behaviour*>{follow, camera, listener, guide})
        part->SetEnabled(false);
    return follow;
}

// Shown while the trainee stands at a vehicle's door: the key to press, or the button to tap.
engine::Button* BuildGetInPrompt(Transform* controls, pkg::ControlManager& manager) {
    const bool touch = manager.controlMode == pkg::ControlManager::kTouch;
    engine::Image* prompt =
        ui::Decoration("GetInPrompt", controls, {ui::kBottom, {0, 40}, {440, 110}}, palette::kPanel, 22.0f);
    manager.getInPrompt = prompt->gameObject();
    prompt->gameObject()->SetActive(false);
    if (!touch) {
        ui::Label("PromptText", prompt->transform(), {ui::kCenter, {0, 0}, {420, 100}}, "Press F to drive", 34.0f,
                  engine::UiTextAlign::MiddleCenter, palette::kText, true);
        return nullptr;
    }
    return ui::MakeButton("GetInButton", prompt->transform(), {ui::kCenter, {0, 0}, {380, 90}}, "DRIVE", palette::kGo,
                          36.0f);
}

// Touch driving: steering on the left of centre, pedals on the right, the horn and the lights at
// either end, the way out at the top left.
void BuildTouchDrivingControls(Transform* controls, pkg::ControlManager& manager) {
    GameObject* panel = ui::Fill("DrivingControls", controls)->gameObject();
    Transform* p = panel->transform();
    const vec2 pedal{140, 140};
    manager.steerLeftButton = ui::MakeButton("SteerLeftButton", p, {ui::kBottom, {-245, 30}, pedal}, "\u25C0", palette::kButtonDark, 48.0f);
    manager.steerRightButton = ui::MakeButton("SteerRightButton", p, {ui::kBottom, {-90, 30}, pedal}, "\u25B6", palette::kButtonDark, 48.0f);
    manager.brakeButton = ui::MakeButton("BrakeButton", p, {ui::kBottom, {90, 30}, pedal}, "BRAKE", palette::kStop, 30.0f);
    manager.throttleButton = ui::MakeButton("ThrottleButton", p, {ui::kBottom, {245, 30}, pedal}, "GAS", palette::kGo, 34.0f);
    manager.getOutButton = ui::MakeButton("GetOutButton", p, {ui::kTopLeft, {136, -24}, {190, 96}}, "GET OUT", palette::kAccent, 30.0f);
    // The horn beside the steering, the lights switch beside the pedals, clear of the car.
    manager.hornButton = ui::MakeButton("HornButton", p, {ui::kBottom, {-405, 30}, {140, 100}}, "HORN", palette::kButtonDark, 28.0f);
    manager.lightsButton = ui::MakeButton("LightsButton", p, {ui::kBottom, {405, 30}, {140, 100}}, "LIGHTS", palette::kButtonDark, 28.0f);
    manager.touchDrivingControls = panel;
    panel->SetActive(false);
}

// The marker keeps clear of the prompt and the driving controls, on foot and at the wheel, and of
// the HUD's own controls at the wheel too.
void KeepGuidanceClearOfDriving(GamePlayParts& parts, const pkg::ControlManager& manager) {
    std::vector<engine::RectTransform*>& clear = parts.onFootGuide->keepClearOf;
    clear.push_back(manager.getInPrompt->GetComponent<engine::RectTransform>());
    for (engine::Button* button : {manager.steerLeftButton, manager.steerRightButton, manager.brakeButton,
                                   manager.throttleButton, manager.hornButton, manager.lightsButton,
                                   manager.getOutButton})
        clear.push_back(button->GetComponent<engine::RectTransform>());
    parts.vehicleGuide->keepClearOf = clear;
}

pkg::ControlManager* BuildControls(GamePlayParts& parts, GameObject* managers) {
    auto* manager = managers->AddComponent<pkg::ControlManager>();
    Transform* controls = parts.gamePlayUi->transform();
    manager->getInButton = BuildGetInPrompt(controls, *manager);
    BuildTouchDrivingControls(controls, *manager);
    KeepGuidanceClearOfDriving(parts, *manager);
    game::SoundManagerScript* sounds = parts.soundManager;
    manager->onHornStart.AddListener([sounds] { sounds->PlayAudioClip("hornStart"); });
    manager->onHornStop.AddListener([sounds] { sounds->PlayAudioClip("hornStop"); });
    manager->onLightsSwitched.AddListener([sounds] { sounds->PlayAudioClip("lightOnOff"); });
    // A drive left by a restart or a scene change must not carry the trainee into the next car.
    pkg::ControlManager::drivingRequest = false;
    return manager;
}

// The trainee's part: boarding, its on-foot pieces to switch off, and the driving motions.
void GiveTraineeVehicles(GamePlayParts& parts) {
    auto* drive = parts.trainee->AddComponent<game::DriveVehicleTPS>();
    drive->characterComponents.myRigidbody = parts.traineeBody;
    drive->characterComponents.myCollider = parts.traineeCollider;
    drive->characterComponents.gamePlayScript = parts.gamePlay;
    drive->characterComponents.myThirdPersonCharacter = parts.traineeController;
    AddDrivingStates(*parts.traineeAnimations);
    parts.hudStates->driver = drive;
}

}  // namespace

void BuildTown(GamePlayParts& parts) {
    GameObject* town = GameObject::Create("Town");
    BuildRoads(town->transform());
    BuildStreetFurniture(town->transform());
    BuildHouses(town->transform());
    BuildTownEdge(town->transform());
    BuildParkedVehicles();
    BuildTownspeople(town->transform());

    GameObject* managers = GameObject::Create("VehicleManagers");
    auto* traffic = managers->AddComponent<pkg::TrafficManager>();
    traffic->onFootCamera = parts.mainCamera->gameObject();
    traffic->vehicleCamera = BuildVehicleCamera(parts);
    traffic->traffic = BuildTraffic(town->transform());
    WireTrafficHorns(traffic->traffic, parts);
    BuildControls(parts, managers);
    GiveTraineeVehicles(parts);
}

}  // namespace scenes
