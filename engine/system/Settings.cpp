/*
 * Holds the settings as text in one map, filled from the defaults on first use, and converts them
 * to numbers or booleans at each read. MergeFile takes a file through a fixed chain: read it,
 * check its nesting, parse it, flatten its tables to dotted names, then store each value that
 * Refusal lets through. The steps that can reject the whole file come before the first store. The
 * getters fall back when a text is absent or does not convert in full.
 */
#include "engine/system/Settings.h"

#include "engine/core/Debug.h"
#include "engine/core/Excerpt.h"
#include "engine/system/RegularFile.h"
#include "engine/system/WebAddress.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The defaults of every setting the game and the desktop build read.
const std::map<std::string, std::string>& Defaults() {
    static const std::map<std::string, std::string> defaults = {
        {"ads.appKey", "3f07ae261"},
        {"ads.fillRate", "1.0"},
        {"ads.loadDelaySeconds", "1.0"},
        {"ads.failEveryNth", "0"},
        {"ads.interstitialMinSeconds", "120"},
        {"store.webAddress", "https://store.example.com"},
        {"music.folder", ""},
        {"window.width", "1280"},
        {"window.height", "720"},
        {"window.fullscreen", "false"},
        {"controls.mode", "keyboard"},
        {"render.api", "gl33"},
        {"render.msaa", "auto"},
        {"display.safeArea", "0, 0, 0, 0"},
    };
    return defaults;
}

std::map<std::string, std::string>& Values() {
    // Copied from Defaults on the first call; being inside a function, it is ready even if another
    // static initialiser asks for a setting.
    static std::map<std::string, std::string> values = Defaults();
    return values;
}

// A settings file is a few tables deep; anything deeper is refused before it is parsed, so no
// file can run the parser or the flattening out of stack.
constexpr int kMaxNesting = 64;

// The last index of the quoted string that starts at `start` (its closing quote, or the end).
std::size_t StringEnd(std::string_view text, std::size_t start) {
    const char quote = text[start];
    const bool basic = quote == '"';
    // Three equal quotes in a row open a multi-line string. Near the end of the text substr gives
    // fewer characters, and the comparison is then false.
    const bool multiLine = text.substr(start, 3) == std::string(3, quote);
    const std::size_t open = multiLine ? 3 : 1;
    for (std::size_t i = start + open; i < text.size(); ++i) {
        // Only double-quoted strings have escapes: the character after a backslash is skipped, so
        // an escaped quote does not close the string. In a single-quoted string a backslash is
        // plain text.
        if (basic && text[i] == '\\') {
            ++i;
        } else if (!multiLine && text[i] == '\n') {
            // An unclosed one-line string ends just before the line break, so NestingDepth still
            // sees the break and resets its dot count.
            return i - 1;
        } else if (text[i] == quote && (!multiLine || text.substr(i, 3) == std::string(3, quote))) {
            return multiLine ? i + 2 : i;
        }
    }
    return text.size();
}

// How deeply a TOML text nests, seen without parsing it: the brackets and braces open at any
// point, plus the parts of the dotted key being read ([a.b.c], a.b.c = ...).
int NestingDepth(std::string_view text) {
    // [a.b.c] gives one bracket plus two dots, 3; a.b = [[1]] gives 2, as the equals sign clears
    // the dot before the brackets open.
    int brackets = 0, dots = 0, deepest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            // Stops one short of the line break so that the loop's own step lands on it and the
            // dots are reset.
            case '#': i = std::min(text.find('\n', i), text.size()) - 1; break;
            case '"':
            case '\'': i = StringEnd(text, i); break;
            case '[':
            case '{': ++brackets; break;
            case ']':
            // Held at zero so that stray closing brackets cannot cancel opening ones that come
            // later.
            case '}': brackets = std::max(0, brackets - 1); break;
            // Dots inside numbers are counted too, until the next comma, equals sign or line break
            // clears them.
            case '.': ++dots; break;
            case '=':
            case ',':
            case '\n': dots = 0; break;
            default: break;
        }
        deepest = std::max(deepest, brackets + dots);
    }
    return deepest;
}

// Every value under its dotted name, walked with a list of tables still to visit rather than
// recursion.
std::map<std::string, std::string> Flatten(const toml::table& root) {
    std::map<std::string, std::string> out;
    std::vector<std::pair<const toml::table*, std::string>> pending{{&root, ""}};
    while (!pending.empty()) {
        // Moved out of the list before pop_back, since the emplace_back below may reallocate the
        // list's storage.
        const auto [table, prefix] = std::move(pending.back());
        pending.pop_back();
        for (const auto& [key, node] : *table) {
            std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
            if (const toml::table* sub = node.as_table()) {
                pending.emplace_back(sub, std::move(name));
            } else if (auto s = node.value<std::string>(); s && node.is_string()) {
                out[name] = *s;
            } else if (node.is_boolean()) {
                out[name] = *node.value<bool>() ? "true" : "false";
            } else if (node.is_integer()) {
                out[name] = std::to_string(*node.value<int64_t>());
            } else if (node.is_floating_point()) {
                std::ostringstream text;
                // Default stream formatting drops trailing zeros: 2.0 is kept as "2", which GetInt
                // can read too.
                text << *node.value<double>();
                out[name] = text.str();
            } else if (const toml::array* list = node.as_array()) {
                // A list of numbers ("display.safeArea = [0, 0, 80, 0]") is kept as "0, 0, 80, 0".
                std::ostringstream text;
                for (const toml::node& item : *list) {
                    if (&item != &*list->begin()) text << ", ";
                    if (item.is_integer()) text << *item.value<int64_t>();
                    else if (item.is_floating_point()) text << *item.value<double>();
                    else if (auto itemText = item.value<std::string>(); itemText && item.is_string()) text << *itemText;
                }
                out[name] = text.str();
            }
        }
    }
    return out;
}

// A value the game must not take as it stands; the reason, or nothing when it is fine.
std::optional<std::string> Refusal(const std::string& key, const std::string& value) {
    if (key == "store.webAddress" && !IsWebAddress(value))
        return "store.webAddress \"" + Excerpt(value) + "\" is not an http or https address";
    return std::nullopt;
}

}  // namespace

void Settings::ResetToDefaults() { Values() = Defaults(); }

bool Settings::MergeFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!ReadRegularFile(file, text, error)) return false;
    if (NestingDepth(text) > kMaxNesting) {
        error = file.string() + ": nested more than " + std::to_string(kMaxNesting) + " levels deep";
        return false;
    }
    toml::table parsed;
    try {
        parsed = toml::parse(text, file.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream message;
        message << file.string() << ":" << e.source().begin.line << ": " << e.description();
        error = message.str();
        return false;
    }
    // Reached only once the whole file has parsed, so a failed merge leaves the settings as they
    // were. Keys without a default are stored too.
    for (auto& [key, value] : Flatten(parsed)) {
        if (const std::optional<std::string> refused = Refusal(key, value)) {
            Debug::LogWarning("settings: " + *refused + " (" + file.string() + "); it stays \"" + Values()[key] + "\"");
            continue;
        }
        Values()[key] = std::move(value);
    }
    return true;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) {
    // An absent key reads as empty text, which is no number and so yields the fallback.
    const std::string text = GetString(key);
    int value = fallback;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12px" and "1.5" stop early and give the fallback, as
    // does a value too large for int.
    return ec == std::errc() && ptr == text.data() + text.size() ? value : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) {
    const std::string text = GetString(key);
    try {
        // stod throws when there is no number or it is out of range, and stops at a character it
        // cannot use: for "1.5s" used is 3 of 4, so the fallback is returned.
        size_t used = 0;
        double value = std::stod(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const std::string text = GetString(key);
    // The spelling must match exactly; "True" or "yes" gives the fallback.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }

// A reference to the live map, so later changes through Set or MergeFile show in it.
const std::map<std::string, std::string>& Settings::All() { return Values(); }

}  // namespace engine
