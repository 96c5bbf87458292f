/*
 * Gathers the active scene, clock, flags, preferences and every object into one JSON text. Flags
 * and shown text come through two hooks that other layers install, so this code needs no knowledge
 * of the game's constants or of UI components; without the hooks those parts are empty or left
 * out. The ordered JSON type keeps keys as inserted, which makes two dumps easy to compare line by
 * line.
 */
#include "engine/automation/StateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

std::function<StateDump::Flags()> g_flags;
std::function<std::optional<std::string>(const GameObject&)> g_text;

// Tenths of a millimetre and of a millidegree: where a thing stands, without float noise.
nlohmann::ordered_json Rounded(const glm::vec3& v) {
    // 1.23456 becomes 12345.6, then 12346, then 1.2346. The work is done in double so that the
    // result prints short, and adding 0.0 turns a negative zero, as from -0.00001, into plain
    // zero.
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4 + 0.0; };
    return nlohmann::ordered_json::array({round(v.x), round(v.y), round(v.z)});
}

}  // namespace

void StateDump::SetFlagProvider(std::function<Flags()> provider) { g_flags = std::move(provider); }
StateDump::Flags StateDump::ReadFlags() { return g_flags ? g_flags() : Flags{}; }

void StateDump::SetTextReader(std::function<std::optional<std::string>(const GameObject&)> reader) {
    g_text = std::move(reader);
}
std::optional<std::string> StateDump::ReadText(const GameObject& object) {
    return g_text ? g_text(object) : std::nullopt;
}

std::string StateDump::ToJson() {
    nlohmann::ordered_json root;
    root["scene"] = SceneManager::GetActiveScene().name;
    root["time"] = Time::time;
    root["frame"] = Time::frameCount;
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (const auto& [name, value] : ReadFlags()) {
        // Flags arrive as text and get their JSON type back: "true" becomes a boolean and "0" a
        // number. Parsing runs with exceptions off, so a word like abc comes back as discarded and
        // stays a string, as does valid JSON that is not a number.
        if (value == "true" || value == "false") flags[name] = value == "true";
        else if (auto n = nlohmann::json::parse(value, nullptr, false); !n.is_discarded() && n.is_number()) flags[name] = n;
        else flags[name] = value;
    }
    root["GameConstants"] = flags;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // visit hands over whichever type the entry holds, so numbers and strings keep their JSON
    // types.
    for (const PrefEntry& e : PlayerPrefs::Keys())
        std::visit([&](const auto& v) { prefs[e.key] = v; }, e.value);
    root["prefs"] = prefs;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* g : Runtime::AllObjects()) {
        nlohmann::ordered_json o;
        o["path"] = g->Path();
        o["active"] = g->activeInHierarchy();
        // The key is left out when an object shows no text, which keeps that apart from an object
        // showing an empty one.
        if (auto text = ReadText(*g)) o["text"] = *text;
        o["position"] = Rounded(g->transform()->position());
        o["rotation"] = Rounded(g->transform()->eulerAngles());
        if (const auto* body = g->GetComponent<Rigidbody>()) o["kinematic"] = body->isKinematic;
        objects.push_back(std::move(o));
    }
    root["objects"] = objects;
    // Texts typed by a player may be any bytes; never let a bad sequence stop the dump.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool StateDump::Write(const std::string& path, std::string& error) {
    // Opening empties an existing file, but does not create a missing folder; that ends in the
    // error below.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << ToJson() << "\n";
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
