/*
 * Steers the trainee to a named object by turning the next point of a route into joystick axes,
 * one call at a time. On the first call WalkTo has Begin turn the arguments into a Walk stored in
 * ctx.state, and Step then runs in that same call and in each later one. Step tests the endings
 * before it renews the route or sets the input. Its endings go through Finish, so the injected
 * input does not outlive the walk.
 */
#include "scenes/automation/WalkToCommand.h"

#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/MovementInput.h"
#include "packages/character/ThirdPersonController.h"
#include "scenes/automation/FloorPathPlanner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::CommandContext;
using engine::CommandResult;

constexpr const char* kTraineeName = "Trainee";
constexpr double kDefaultRadius = 0.5;
// Step's failure text spells this out as "60 s", so the two must change together.
constexpr double kGiveUpSeconds = 60.0;
constexpr double kHeldSeconds = 1.0;
// Less than this in kHeldSeconds counts as not moving.
constexpr float kStillDistance = 0.05f;
constexpr double kReplanSeconds = 1.0;
// A waypoint counts as passed this close.
constexpr float kWaypointReach = 0.35f;
// The route is planned again when the target has moved this far since, but not more often than
// every kReplanMovingSeconds.
constexpr float kTargetMoved = 1.0f;
constexpr double kReplanMovingSeconds = 0.25;

struct Walk {
    engine::WeakRef<engine::GameObject> target;
    std::string targetPath;
    float radius = 0.5f;
    std::vector<glm::vec3> route;
    std::size_t next = 0;
    // Negative until the first plan, which makes Step plan at once whatever the clock reads.
    double plannedAt = -1.0;
    glm::vec3 plannedFor{0.0f};
    glm::vec3 stillSince{0.0f};
    double stillSinceTime = 0.0;
};

// Leaves height out: from (0, 0, 0) to (3, 5, 4) is 5 m.
float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
    return text;
}

CommandResult Finish(CommandResult result) {
    pkg::MovementInput::ClearInjected();
    return result;
}

CommandResult Begin(CommandContext& ctx, pkg::ThirdPersonController*& legs) {
    if (ctx.args.empty() || ctx.args.size() > 2) return CommandResult::Error("usage: walkto PATH [RADIUS]");
    Walk walk;
    double radius = kDefaultRadius;
    // A radius of 0 is accepted, but arrival then needs a ground distance of exactly 0.
    if (ctx.args.size() == 2 && (!engine::ParseNumber(ctx.args[1], radius) || radius < 0))
        return CommandResult::Error("walkto: RADIUS must be a number of metres, 0 or more: " + ctx.args[1]);
    walk.radius = static_cast<float>(radius);
    std::string failure;
    engine::GameObject* target = engine::LookupObject(ctx.args[0], engine::LookupRule::ActiveOnly, failure);
    if (!target) return CommandResult::Fail("walkto: " + failure);
    walk.target = target;
    walk.targetPath = ctx.args[0];
    // The stillness clock starts here and now. From the zero defaults, a trainee near the origin
    // could count as held on the first Step.
    walk.stillSince = legs->transform()->position();
    walk.stillSinceTime = engine::Time::unscaledTime;
    ctx.state = walk;
    return CommandResult::Again();
}

void Replan(Walk& walk, const pkg::ThirdPersonController& legs, glm::vec3 at, glm::vec3 goal) {
    FloorPathPlanner planner;
    walk.route = planner.Plan(at, goal, legs.GetComponent<engine::Rigidbody>());
    // No way round found: head straight for it and let the walls say otherwise.
    if (walk.route.empty()) walk.route.push_back(goal);
    walk.next = 0;
    walk.plannedAt = engine::Time::unscaledTime;
    walk.plannedFor = goal;
}

CommandResult Step(CommandContext& ctx, pkg::ThirdPersonController& legs) {
    // A reference, so that changes to the route and the marks last into the next call.
    Walk& walk = std::any_cast<Walk&>(ctx.state);
    engine::GameObject* target = walk.target.get();
    if (!target || target->destroyRequested()) return Finish(CommandResult::Next());

    const double now = engine::Time::unscaledTime;
    const glm::vec3 at = legs.transform()->position();
    const glm::vec3 goal = target->transform()->position();
    const float distance = GroundDistance(at, goal);
    // Tested before the time limit, so arriving on the very call that reaches the limit still ends
    // well.
    if (distance <= walk.radius) return Finish(CommandResult::Next());
    if (now - ctx.startUnscaledTime >= kGiveUpSeconds)
        return Finish(CommandResult::Fail("walkto " + walk.targetPath + ": still " + Metres(distance) +
                                          " away after 60 s"));

    // The mark moves only once the trainee is more than 0.05 m from it, so slow steps add up: at
    // 0.02 m a call, the third call (0.06 m) resets the clock.
    if (GroundDistance(at, walk.stillSince) > kStillDistance) {
        walk.stillSince = at;
        walk.stillSinceTime = now;
    } else if (now - walk.stillSinceTime >= kHeldSeconds) {
        engine::Debug::Log("walkto " + walk.targetPath + ": the trainee is held " + Metres(distance) + " away");
        return Finish(CommandResult::Next());
    }

    const double sincePlan = now - walk.plannedAt;
    const bool targetMoved = GroundDistance(goal, walk.plannedFor) > kTargetMoved;
    // A target that moved 1.5 m just 0.1 s after the last plan waits until 0.25 s have passed; one
    // that moved 0.5 m waits for the full second.
    if (walk.plannedAt < 0 || sincePlan >= kReplanSeconds || (targetMoved && sincePlan >= kReplanMovingSeconds))
        Replan(walk, legs, at, goal);
    while (walk.next + 1 < walk.route.size() && GroundDistance(at, walk.route[walk.next]) < kWaypointReach) ++walk.next;
    // The route's last point is where the target stood when planned, so the live position replaces
    // it. A one-point route therefore heads straight for the target.
    const glm::vec3 aim = walk.next + 1 < walk.route.size() ? walk.route[walk.next] : goal;
    glm::vec2 axes = legs.AxesToward(aim - at);
    // Full tilt at any distance; a near-zero vector is left alone because normalizing it could
    // divide by zero.
    if (glm::length(axes) > 1e-4f) axes = glm::normalize(axes);
    pkg::MovementInput::SetInjected(axes);
    return CommandResult::Again();
}

CommandResult WalkTo(CommandContext& ctx) {
    engine::GameObject* trainee = engine::GameObject::Find(kTraineeName);
    pkg::ThirdPersonController* legs = trainee ? trainee->GetComponent<pkg::ThirdPersonController>() : nullptr;
    if (!legs) return Finish(CommandResult::Fail("walkto: no active Trainee with a character controller"));
    if (ctx.firstCall) {
        CommandResult begun = Begin(ctx, legs);
        // A refused start returns without Finish, leaving injected input as it was.
        if (begun.kind != CommandResult::Kind::Again) return begun;
    }
    return Step(ctx, *legs);
}

}  // namespace

void RegisterWalkToCommand() { engine::ScriptRunner::RegisterCommand("walkto", WalkTo); }

}  // namespace scenes
