#include "engine/system/Settings.h"

#include <toml++/toml.h>

#include <charconv>
#include <sstream>

namespace engine {
namespace {

// The defaults of every setting the game and the desktop build read.
const std::map<std::string, std::string>& Defaults() {
    static const std::map<std::string, std::string> defaults = {
        {"ads.appKey", "3f07ae261"},
        {"ads.fillRate", "1.0"},
        {"ads.loadDelaySeconds", "1.0"},
        {"ads.failEveryNth", "0"},
        {"store.webAddress", "https://store.example.com"},
        {"music.folder", ""},
        {"window.width", "1280"},
        {"window.height", "720"},
        {"window.fullscreen", "false"},
        {"controls.mode", "keyboard"},
    };
    return defaults;
}

std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values = Defaults();
    return values;
}

void Flatten(const toml::table& table, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const toml::table* sub = node.as_table()) {
            Flatten(*sub, name, out);
        } else if (auto s = node.value<std::string>(); s && node.is_string()) {
            out[name] = *s;
        } else if (node.is_boolean()) {
            out[name] = *node.value<bool>() ? "true" : "false";
        } else if (node.is_integer()) {
            out[name] = std::to_string(*node.value<int64_t>());
        } else if (node.is_floating_point()) {
            std::ostringstream text;
            text << *node.value<double>();
            out[name] = text.str();
        }
    }
}

}  // namespace

void Settings::ResetToDefaults() { Values() = Defaults(); }

bool Settings::MergeFile(const std::filesystem::path& file, std::string& error) {
    toml::table parsed;
    try {
        parsed = toml::parse_file(file.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream message;
        message << file.string() << ":" << e.source().begin.line << ": " << e.description();
        error = message.str();
        return false;
    }
    std::map<std::string, std::string> merged;
    Flatten(parsed, "", merged);
    for (auto& [k, v] : merged) Values()[k] = v;
    return true;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) {
    const std::string text = GetString(key);
    int value = fallback;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) {
    const std::string text = GetString(key);
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const std::string text = GetString(key);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }

const std::map<std::string, std::string>& Settings::All() { return Values(); }

}  // namespace engine
