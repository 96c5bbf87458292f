/*
 * Builds cars and motorbikes out of primitive shapes, then wires the finished parts into the
 * components that drive them and let the trainee board. One shared routine makes every car body
 * and hands back the few parts needed later. The parked-car builder links those to a record, a
 * handle point, a trigger volume and sounds, while the traffic builder adds waypoints and a dummy
 * driver instead. The motorbike has its own builder, which keeps the wheels apart from a frame
 * that leans. Parts are placed relative to a root at road level, with +z ahead and -x on the
 * driver's side.
 */
#include "scenes/gameplay/TownVehicles.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/BikeController.h"
#include "packages/vehicles/CarController.h"
#include "packages/vehicles/VehicleRecord.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneKit.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr vec4 kHubcap{0.75f, 0.77f, 0.80f, 1.0f};
constexpr vec4 kSeat{0.18f, 0.18f, 0.22f, 1.0f};
constexpr vec4 kHeadlight{1.0f, 0.97f, 0.80f, 1.0f};
constexpr vec4 kTailLight{0.85f, 0.08f, 0.08f, 1.0f};
// Lamps switched on: a brighter face, a little proud of the lamp so it shows over it.
constexpr vec4 kHeadlightOn{1.0f, 1.0f, 0.93f, 1.0f};
constexpr vec4 kTailLightOn{1.0f, 0.45f, 0.30f, 1.0f};
// Depth keeps its factor of 1, because the step forward comes from kLitProud alone.
constexpr vec3 kLitGrowth{1.3f, 1.3f, 1.0f};
constexpr float kLitProud = 0.03f;
constexpr vec4 kBumper{0.20f, 0.21f, 0.24f, 1.0f};

constexpr float kWheelDiameter = 0.66f;
// The cabin's floor: the driver's feet (the seat point) rest on it.
constexpr float kFloorTop = 0.35f;
// The cabin's open side runs between these two z (the front door spans most of it).
constexpr float kCabinFront = 0.55f;
// Measured from the car's middle, so the boot's length is the half length plus this negative
// value. The cabin is 0.55 + 1.15 = 1.7 long in every model; a longer car gains bonnet and boot,
// not cabin.
constexpr float kCabinBack = -1.15f;
constexpr float kDoorLength = 1.05f;
constexpr float kDoorThickness = 0.08f;
// The driver sits on the left, the door on that side.
constexpr float kDriverX = -0.42f;
constexpr float kSeatZ = -0.2f;
// The trainee stands clear of the door's swing, behind it, facing the car.
constexpr float kHandleOut = 0.6f;
// The shut door's free edge lies at 0.55 - 1.05 = -0.5, so this spot is 0.45 behind it. Changing
// the door's length or the cabin's front moves that edge, and this value has to follow.
constexpr float kHandleZ = -0.95f;

// Scales the colour only and keeps alpha, so a darkened paint stays as opaque as it was.
vec4 Darker(vec4 c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// The sign of at.x decides which way is outward, so the parent's x = 0 must be the middle of the
// car. The hubcap is 0.02 narrower than the tyre but shifted 0.02 outward: its outer face ends
// 0.13 from the wheel's centre against the tyre's 0.12, so it shows on the outside and stays
// hidden inside the tyre on the other.
void Wheel(Transform* parent, vec3 at) {
    GameObject* wheel = kit::Cylinder("Wheel", parent, at, kWheelDiameter, 0.24f, kTyre);
    kit::LayAlongX(wheel);
    GameObject* hub = kit::Cylinder("Hubcap", parent, at + vec3(at.x < 0 ? -0.02f : 0.02f, 0, 0), 0.34f, 0.22f, kHubcap);
    kit::LayAlongX(hub);
}

// Each sound gets a child object of its own, so one vehicle can carry several named sources.
// Clearing playOnAwake keeps a newly built vehicle silent; the caller stores the returned source
// in the controller.
engine::AudioSource* Sound(GameObject* owner, const char* name, std::shared_ptr<engine::AudioClip> clip) {
    auto* source = GameObject::Create(name, owner->transform())->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    return source;
}

// Carries the parts that have to be reached after building from BuildCarBody to its callers. The
// pointers own nothing: the doorPivot, seat, bonnetView and lamps all hang below root.
struct CarBody {
    GameObject* root;
    Transform* doorPivot;
    Transform* seat;
    Transform* bonnetView;
    std::vector<GameObject*> litLamps;
};

// The lit look of a lamp at `center` facing along z (`facing` +1 ahead, -1 behind), hidden until
// the lights go on.
GameObject* LitLamp(Transform* parent, vec3 center, vec3 size, float facing, vec4 color) {
    // A headlight of 0.32 x 0.14 x 0.04 gets a lit box of 0.416 x 0.182 x 0.04. As both are
    // equally deep, the shift along `facing` is what brings the lit face out by 0.03; without it
    // the two faces would lie in one plane and flicker.
    GameObject* lit = kit::Box("LitLamp", parent, center + vec3(0.0f, 0.0f, facing * kLitProud), size * kLitGrowth, color);
    lit->SetActive(false);
    return lit;
}

// The body of a car: chassis, bonnet, boot, open cabin with pillars and roof, seats, wheel, the
// driver's door on its own hinge, lights and wheels. The cabin has no glass, so the driver shows.
CarBody BuildCarBody(std::string name, const CarModel& m, vec3 position, float yaw) {
    // No parent is passed, so the position and yaw set below are world values.
    GameObject* root = GameObject::Create(std::move(name));
    root->transform()->localPosition = position;
    root->transform()->localRotation = engine::Euler(0.0f, yaw, 0.0f);
    Transform* t = root->transform();
    const float halfL = m.length * 0.5f, halfW = m.width * 0.5f;
    const vec4 trim = Darker(m.paint, 0.7f);

    kit::Box("Floor", t, {0, 0.3f, 0}, {m.width - 0.1f, 0.1f, m.length - 0.2f}, kBumper);
    // Bonnet and boot fill whatever the fixed cabin leaves over. For a length of 3.9 the bonnet is
    // 1.95 - 0.55 = 1.4 long and the boot 1.95 - 1.15 = 0.8. A model must therefore be longer than
    // 2.3, or the boot's length drops to zero or below.
    const float bonnetLength = halfL - kCabinFront;
    kit::Box("Bonnet", t, {0, (kFloorTop + m.bonnetHeight) * 0.5f, kCabinFront + bonnetLength * 0.5f},
             {m.width, m.bonnetHeight - kFloorTop, bonnetLength}, m.paint);
    const float bootLength = halfL + kCabinBack;
    kit::Box("Boot", t, {0, (kFloorTop + m.bonnetHeight) * 0.5f, kCabinBack - bootLength * 0.5f},
             {m.width, m.bonnetHeight - kFloorTop, bootLength}, m.paint);
    const float sideHeight = m.bonnetHeight - kFloorTop;
    const float cabinLength = kCabinFront - kCabinBack;
    kit::Box("RightSide", t, {halfW - 0.04f, kFloorTop + sideHeight * 0.5f, (kCabinFront + kCabinBack) * 0.5f},
             {kDoorThickness, sideHeight, cabinLength}, m.paint);
    // The fixed panel fills the driver's side behind the door: 1.7 - 1.05 = 0.65, from z = -1.15
    // to -0.5, just where the shut door ends. A door longer than the cabin would make this
    // negative.
    const float rearPanel = cabinLength - kDoorLength;
    kit::Box("LeftRearPanel", t, {-halfW + 0.04f, kFloorTop + sideHeight * 0.5f, kCabinBack + rearPanel * 0.5f},
             {kDoorThickness, sideHeight, rearPanel}, m.paint);

    // Pillars and roof over the cabin.
    const float pillarHeight = m.roofHeight - m.bonnetHeight;
    // The pillars start at bonnet height, on top of the side panels, and end at the middle of the
    // roof slab, which hides their upper ends. A model's roofHeight must be above its
    // bonnetHeight.
    for (float x : {-halfW + 0.06f, halfW - 0.06f})
        for (float z : {kCabinFront - 0.05f, kCabinBack + 0.05f})
            kit::Box("Pillar", t, {x, m.bonnetHeight + pillarHeight * 0.5f, z}, {0.08f, pillarHeight, 0.08f}, trim);
    kit::Box("Roof", t, {0, m.roofHeight, (kCabinFront + kCabinBack) * 0.5f}, {m.width - 0.04f, 0.08f, cabinLength + 0.1f},
             m.paint);

    // Inside: seats, the wheel on its column.
    for (float x : {kDriverX, -kDriverX}) {
        kit::Box("SeatCushion", t, {x, 0.62f, kSeatZ - 0.1f}, {0.5f, 0.14f, 0.5f}, kSeat);
        kit::Box("SeatBack", t, {x, 0.86f, kSeatZ - 0.4f}, {0.5f, 0.38f, 0.12f}, kSeat);
    }
    GameObject* wheel = kit::Cylinder("SteeringWheel", t, {kDriverX, 1.0f, kCabinFront - 0.15f}, 0.38f, 0.04f, kBumper);
    wheel->transform()->localRotation = engine::Euler(65.0f, 0.0f, 0.0f);

    // The driver's door, hung on its front edge: local identity is shut, +45 degrees swings it out.
    GameObject* pivot = kit::Node("DoorPivot", t, {-halfW + kDoorThickness * 0.5f, 0.0f, kCabinFront});
    // Shifted back by half its length, so the front edge sits on the pivot and turning the pivot
    // swings the door like a hinge. Centred on the pivot, it would spin about its own middle.
    kit::Box("Door", pivot->transform(), {0.0f, kFloorTop + sideHeight * 0.5f, -kDoorLength * 0.5f},
             {kDoorThickness, sideHeight, kDoorLength}, m.paint);
    // Hangs from the pivot too, so it swings with the door; it sits 0.15 short of the free edge.
    kit::Box("DoorHandle", pivot->transform(), {-0.05f, m.bonnetHeight - 0.12f, -kDoorLength + 0.15f},
             {0.03f, 0.04f, 0.16f}, kHubcap);

    // Lights, bumpers, wheels.
    std::vector<GameObject*> litLamps;
    for (float x : {-halfW + 0.28f, halfW - 0.28f}) {
        const vec3 head{x, m.bonnetHeight - 0.15f, halfL + 0.01f}, tail{x, m.bonnetHeight - 0.15f, -halfL - 0.01f};
        const vec3 headSize{0.32f, 0.14f, 0.04f}, tailSize{0.3f, 0.12f, 0.04f};
        kit::Box("Headlight", t, head, headSize, kHeadlight);
        kit::Box("TailLight", t, tail, tailSize, kTailLight);
        // Filled as head, tail, head, tail, left side first, giving four lamps in a single list
        // for the record.
        litLamps.push_back(LitLamp(t, head, headSize, 1.0f, kHeadlightOn));
        litLamps.push_back(LitLamp(t, tail, tailSize, -1.0f, kTailLightOn));
    }
    kit::Box("FrontBumper", t, {0, 0.4f, halfL + 0.04f}, {m.width + 0.04f, 0.16f, 0.1f}, kBumper);
    kit::Box("RearBumper", t, {0, 0.4f, -halfL - 0.04f}, {m.width + 0.04f, 0.16f, 0.1f}, kBumper);
    const float axle = halfL - 0.78f;
    // Half the diameter as height puts the bottom of the tyres at y = 0, the same level as the
    // underside of the collider.
    for (float x : {-halfW + 0.1f, halfW - 0.1f})
        for (float z : {axle, -axle}) Wheel(t, {x, kWheelDiameter * 0.5f, z});

    // What stops other bodies: the whole car as one box, down to the road so it rests on its wheels.
    root->AddComponent<engine::BoxCollider>(vec3(m.width, m.roofHeight, m.length), vec3(0.0f, m.roofHeight * 0.5f, 0.0f));

    CarBody body;
    body.root = root;
    body.doorPivot = pivot->transform();
    // A child of the root at floor height, not on the cushion, because the point marks the feet.
    body.seat = kit::Node("SeatPoint", t, {kDriverX, kFloorTop, kSeatZ})->transform();
    body.bonnetView = kit::Node("BonnetView", t, {0.0f, m.roofHeight + 0.1f, kCabinFront + 0.3f})->transform();
    body.litLamps = std::move(litLamps);
    return body;
}

// The volume beside the driver's side where the get-in prompt shows.
void AddHandleVolume(Transform* vehicle, vec3 center, vec3 size) {
    GameObject* volume = kit::Node("HandleTrigger", vehicle, center);
    volume->tag = "HandleTrigger";
    // The zero offset centres the box on the node, so `center` is the middle of the volume and not
    // its base.
    kit::AddTrigger(volume, size, vec3(0.0f));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<CarModel>& ShopCars() {
    static const std::vector<CarModel> cars{
        {"Sprint", 3.9f, 1.8f, 0.95f, 1.72f, {0.86f, 0.16f, 0.14f, 1.0f}},
        {"Stride", 4.4f, 1.85f, 0.92f, 1.70f, {0.15f, 0.38f, 0.82f, 1.0f}},
        {"Summit", 4.5f, 2.0f, 1.1f, 1.92f, {0.20f, 0.55f, 0.30f, 1.0f}},
        {"Pulse", 4.2f, 1.9f, 0.88f, 1.66f, {0.98f, 0.78f, 0.12f, 1.0f}},
        {"Titan", 4.8f, 2.0f, 1.05f, 1.90f, {0.22f, 0.22f, 0.26f, 1.0f}},
    };
    return cars;
}

GameObject* BuildParkedCar(std::string name, const CarModel& model, vec3 position, float yaw) {
    CarBody body = BuildCarBody(std::move(name), model, position, yaw);
    Transform* t = body.root->transform();
    const float halfW = model.width * 0.5f;
    // Yaw 90 turns the point towards +x, facing the car from its left.
    GameObject* handle = kit::Node("HandlePoint", t, {-halfW - kHandleOut, 0.0f, kHandleZ}, 90.0f);
    // The volume follows the car's width: its near face is always 0.9 - 0.8 = 0.1 clear of the
    // body. It spans z from -1.8 to 0.8 and so includes the handle point.
    AddHandleVolume(t, {-halfW - 0.9f, 1.0f, -0.5f}, {1.6f, 2.0f, 2.6f});

    auto* record = body.root->AddComponent<pkg::CarRecord>();
    record->handlePoint = handle->transform();
    record->seatPoint = body.seat;
    record->doorPivot = body.doorPivot;
    record->litLamps = body.litLamps;
    record->cameraViews = {body.bonnetView};
    // Grows with the car, so the view keeps its room behind a long one: 3.9 gives 6.4, and 4.8
    // gives 7.3.
    record->cameraDistance = model.length + 2.5f;
    record->cameraHeight = model.roofHeight + 1.0f;
    record->cameraAngle = 12.0f;

    body.root->AddComponent<pkg::AIVehicle>();
    auto* control = body.root->AddComponent<pkg::CarController>();
    const engine::SynthClips& clips = engine::SynthClips::Shared();
    control->openDoorSound = Sound(body.root, "DoorOpenSound", clips.doorOpen);
    control->closeDoorSound = Sound(body.root, "DoorCloseSound", clips.doorClose);
    control->engineSound = Sound(body.root, "EngineSound", clips.engineHum);
    return body.root;
}

// Returns the AI component rather than the root. The waypoints are plain pointers, so their
// transforms must outlive the car's use of them.
pkg::AIVehicle* BuildTrafficCar(std::string name, const CarModel& model, vec3 position, float yaw,
                                std::vector<Transform*> waypoints) {
    CarBody body = BuildCarBody(std::move(name), model, position, yaw);
    auto* ai = body.root->AddComponent<pkg::AIVehicle>();
    ai->waypoints = std::move(waypoints);
    body.root->AddComponent<pkg::CarController>();
    // A driver at the wheel: traffic is never empty.
    kit::Capsule("Driver", body.root->transform(), {kDriverX, 1.1f, kSeatZ}, 0.4f, 0.8f, palette::kTraineeShorts);
    kit::Ball("DriverHead", body.root->transform(), {kDriverX, 1.5f, kSeatZ + 0.02f}, 0.26f, palette::kSkin);
    return ai;
}

GameObject* BuildParkedBike(std::string name, vec4 paint, vec3 position, float yaw) {
    GameObject* root = GameObject::Create(std::move(name));
    root->transform()->localPosition = position;
    root->transform()->localRotation = engine::Euler(0.0f, yaw, 0.0f);
    Transform* t = root->transform();

    // Everything but the wheels leans into the turns, the rider with it.
    GameObject* lean = kit::Node("Frame", t);
    // What hangs from `f` tilts with the frame, and what hangs from `t` stays upright. The seat
    // point and the handlebar view belong to `f`, so rider and camera lean along; the wheels,
    // handle point and trigger volume belong to `t`.
    Transform* f = lean->transform();
    for (float z : {0.75f, -0.72f}) {
        kit::LayAlongX(kit::Cylinder("Wheel", t, {0, 0.32f, z}, 0.64f, 0.14f, kTyre));
        kit::LayAlongX(kit::Cylinder("Hub", t, {0, 0.32f, z}, 0.22f, 0.16f, kHubcap));
    }
    kit::Box("Engine", f, {0, 0.45f, 0.0f}, {0.34f, 0.32f, 0.55f}, kBumper);
    kit::Box("Tank", f, {0, 0.78f, 0.25f}, {0.36f, 0.24f, 0.55f}, paint);
    kit::Box("Saddle", f, {0, 0.76f, -0.25f}, {0.3f, 0.1f, 0.6f}, kSeat);
    kit::Box("Tail", f, {0, 0.72f, -0.62f}, {0.26f, 0.14f, 0.3f}, paint);
    GameObject* fork = kit::Box("Fork", f, {0, 0.62f, 0.66f}, {0.08f, 0.7f, 0.08f}, kHubcap);
    fork->transform()->localRotation = engine::Euler(-20.0f, 0.0f, 0.0f);
    kit::LayAlongX(kit::Cylinder("Handlebar", f, {0, 1.0f, 0.55f}, 0.04f, 0.7f, kBumper));
    const vec3 head{0, 0.9f, 0.72f}, tail{0, 0.74f, -0.78f};
    const vec3 headSize{0.16f, 0.12f, 0.06f}, tailSize{0.14f, 0.06f, 0.03f};
    kit::Box("Headlight", f, head, headSize, kHeadlight);
    kit::Box("TailLight", f, tail, tailSize, kTailLight);
    const std::vector<GameObject*> litLamps{LitLamp(f, head, headSize, 1.0f, kHeadlightOn),
                                            LitLamp(f, tail, tailSize, -1.0f, kTailLightOn)};
    kit::Box("FootrestLeft", f, {-0.24f, 0.3f, -0.1f}, {0.14f, 0.04f, 0.1f}, kBumper);
    kit::Box("FootrestRight", f, {0.24f, 0.3f, -0.1f}, {0.14f, 0.04f, 0.1f}, kBumper);
    Transform* seat = kit::Node("SeatPoint", f, {0.0f, 0.2f, -0.2f})->transform();
    Transform* view = kit::Node("HandlebarView", f, {0.0f, 1.55f, 0.1f})->transform();

    // Added to the root, not the frame, so the box stays upright in a lean. Its centre is at half
    // its height, which puts the underside at y = 0, level with the wheels.
    root->AddComponent<engine::BoxCollider>(vec3(0.7f, 1.1f, 2.1f), vec3(0.0f, 0.55f, 0.0f));
    GameObject* handle = kit::Node("HandlePoint", t, {-0.85f, 0.0f, -0.15f}, 90.0f);
    AddHandleVolume(t, {-0.9f, 1.0f, 0.0f}, {1.3f, 2.0f, 1.8f});

    auto* record = root->AddComponent<pkg::BikeRecord>();
    record->handlePoint = handle->transform();
    record->seatPoint = seat;
    record->litLamps = litLamps;
    record->cameraViews = {view};
    // Fixed camera numbers suffice here, as bikes differ only in paint.
    record->cameraDistance = 4.5f;
    record->cameraHeight = 2.0f;
    record->cameraAngle = 10.0f;

    root->AddComponent<pkg::AIVehicle>();
    auto* control = root->AddComponent<pkg::BikeController>();
    // Must be the frame and not the root, or the wheels would tilt too.
    control->leanPivot = f;
    control->engineSound = Sound(root, "EngineSound", engine::SynthClips::Shared().engineHum);
    return root;
}

}  // namespace scenes
