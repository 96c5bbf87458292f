/*
 * Compares an object's world position with a point or a ground rectangle. Both checks parse their
 * numbers first, then resolve the path, then read the position, so a malformed line is an Error
 * and an object that is not found or out of place is a Fail. Each looks once and does not wait.
 */
#include "engine/automation/PlaceExpectations.h"

#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <cstdio>

namespace engine {
namespace {

// The index is not checked here, so callers must test the word count first. On false, out may be
// partly filled.
bool ParseNumbers(const std::vector<std::string>& words, size_t from, size_t count, double* out) {
    for (size_t i = 0; i < count; ++i)
        if (!ParseNumber(words[from + i], out[i])) return false;
    return true;
}

std::string Where(const GameObject& g) {
    const glm::vec3 p = g.transform()->position();
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    return g.Path() + " is at " + text;
}

// Sets failure only when it returns null, so callers return failure in just that case.
GameObject* Target(const std::string& path, CommandResult& failure) {
    std::string why;
    GameObject* g = LookupObject(path, LookupRule::AnyPreferActive, why);
    if (!g) failure = CommandResult::Fail(why);
    return g;
}

CommandResult ExpectPosition(CommandContext& ctx) {
    // The fourth slot is the default tolerance. With four arguments n - 1 is 3 and it stays 0.5;
    // with five it is overwritten.
    double v[4] = {0, 0, 0, 0.5};
    const size_t n = ctx.args.size();
    if ((n != 4 && n != 5) || !ParseNumbers(ctx.args, 1, n - 1, v) || v[3] < 0)
        return CommandResult::Error("usage: expect position PATH X Y Z [TOLERANCE]");
    CommandResult failure;
    GameObject* g = Target(ctx.args[0], failure);
    if (!g) return failure;
    const glm::dvec3 wanted(v[0], v[1], v[2]);
    // The limit itself passes: an object at (3, 0, 4) is 5 from the origin and meets a tolerance
    // of 5.
    const double off = glm::distance(glm::dvec3(g->transform()->position()), wanted);
    if (off <= v[3]) return CommandResult::Next();
    char text[48];
    std::snprintf(text, sizeof text, ", %.3f m away", off);
    return CommandResult::Fail(Where(*g) + text);
}

CommandResult ExpectInside(CommandContext& ctx) {
    double v[4];
    // The words come as min X, min Z, max X, max Z, so v[0] pairs with v[2] and v[1] with v[3].
    if (ctx.args.size() != 5 || !ParseNumbers(ctx.args, 1, 4, v) || v[0] > v[2] || v[1] > v[3])
        return CommandResult::Error("usage: expect inside PATH MINX MINZ MAXX MAXZ (min <= max)");
    CommandResult failure;
    GameObject* g = Target(ctx.args[0], failure);
    if (!g) return failure;
    const glm::vec3 p = g->transform()->position();
    if (p.x >= v[0] && p.x <= v[2] && p.z >= v[1] && p.z <= v[3]) return CommandResult::Next();
    return CommandResult::Fail(Where(*g) + ", outside x " + ctx.args[1] + ".." + ctx.args[3] + ", z " + ctx.args[2] +
                               ".." + ctx.args[4]);
}

}  // namespace

void RegisterPlaceExpectations() {
    ScriptRunner::RegisterExpectation("position", ExpectPosition);
    ScriptRunner::RegisterExpectation("inside", ExpectInside);
}

}  // namespace engine
