/*
 * Writes a run as lines of JSON and plays it back frame by frame. The recorder listens to Input
 * and ScriptRunner and writes events as they arrive; the next frame line then closes the group
 * before it. A hash runs over the lines, and frame and end lines carry its value so far, which
 * lets Load notice that earlier lines were changed. Load checks the file and sorts the events into
 * frames before FeedNextFrame feeds them. Writer and reader must change together, because Load
 * refuses a line whose shape it does not know.
 */
#include "engine/automation/RunRecording.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

using nlohmann::json;

// Load refuses a file with another number, so a change to the shape of the lines calls for a new
// one.
constexpr int kFormat = 1;
// Recorder and replay must both start from this value, or the first hash comparison fails.
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;

// Takes the running hash and returns the new one, so calls chain: a line and then "\n" give the
// same result as both joined. Reading bytes as unsigned char keeps those above 127 from being
// sign-extended into the high bits, and the unsigned product simply wraps.
uint64_t HashBytes(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The buffer holds sixteen digits and the closing zero. Padding fixes the length, so 255 gives
// 00000000000000ff and Load can compare hashes as text.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The member's name carries the type, so a float 1 does not come back as an int.
json PrefsToJson(const std::vector<PrefEntry>& prefs) {
    json out = json::array();
    for (const PrefEntry& entry : prefs) {
        json item = {{"key", entry.key}};
        if (const int* i = std::get_if<int>(&entry.value)) item["int"] = *i;
        else if (const float* f = std::get_if<float>(&entry.value)) item["float"] = *f;
        else item["string"] = std::get<std::string>(entry.value);
        out.push_back(std::move(item));
    }
    return out;
}

// Entries are appended as they are read, so on false prefs may already hold those before the bad
// one.
bool PrefsFromJson(const json& in, std::vector<PrefEntry>& prefs) {
    if (!in.is_array()) return false;
    for (const json& item : in) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) return false;
        PrefEntry entry{item["key"].get<std::string>(), 0};
        if (item.contains("int") && item["int"].is_number_integer()) entry.value = item["int"].get<int>();
        else if (item.contains("float") && item["float"].is_number()) entry.value = item["float"].get<float>();
        else if (item.contains("string") && item["string"].is_string()) entry.value = item["string"].get<std::string>();
        else return false;
        prefs.push_back(std::move(entry));
    }
    return true;
}

// A missing member or a wrong type throws inside at or get, and the single catch turns that into
// false. By then start may be partly filled.
bool StartFromJson(const json& header, RunStart& start) {
    try {
        start.gameVersion = header.at("game").get<std::string>();
        start.screenWidth = header.at("screen").at(0).get<int>();
        start.screenHeight = header.at("screen").at(1).get<int>();
        start.scene = header.at("scene").get<std::string>();
        // Null means the run had no level, and start.level is left alone; the member itself must
        // still be present.
        if (!header.at("level").is_null()) start.level = header.at("level").get<int>();
        start.musicFolder = header.at("musicFolder").get<std::string>();
        start.settings = header.at("settings").get<std::map<std::string, std::string>>();
        return PrefsFromJson(header.at("prefs"), start.prefs);
    } catch (const json::exception&) {
        return false;
    }
}

// The callers test the line's size first, because at throws past the end. The type is tested
// before get for the same reason.
bool IsFinitePosition(const json& line, size_t first) {
    return line.at(first).is_number() && line.at(first + 1).is_number() &&
           std::isfinite(line.at(first).get<double>()) && std::isfinite(line.at(first + 1).get<double>());
}

}  // namespace

// The listeners come off first, so that no event can reach the recorder while it closes. The end
// line carries the number of frames, which Load compares with the number it read.
RunRecorder::~RunRecorder() {
    if (!out_.is_open()) return;
    Input::SetFeedListener(nullptr);
    ScriptRunner::SetActListener(nullptr);
    WriteHashedLine("end", std::to_string(frames_));
    out_.close();
    // Closing flushes what is still buffered and can itself fail, so the stream is tested only
    // afterwards.
    if (failed_ || out_.fail()) Debug::LogError("recording: the file could not be written whole");
}

bool RunRecorder::Open(const std::string& path, const RunStart& start, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    json header = {{"trevanto-recording", kFormat},
                   {"game", start.gameVersion},
                   {"screen", {start.screenWidth, start.screenHeight}},
                   {"scene", start.scene},
                   {"level", start.level ? json(*start.level) : json(nullptr)},
                   {"musicFolder", start.musicFolder},
                   {"settings", start.settings},
                   {"prefs", PrefsToJson(start.prefs)}};
    // The hash is set before the header is written, so the first frame line vouches for the header
    // too.
    hash_ = kHashSeed;
    WriteLine(header);
    // Load takes the first line as the header, so the listeners are set only once it has been
    // written.
    Input::SetFeedListener(this);
    // The lambda holds this, so the recorder must stay at its address until the destructor removes
    // the listener.
    ScriptRunner::SetActListener([this](const std::vector<std::string>& words) {
        json line = json::array({"act"});
        for (const std::string& word : words) line.push_back(word);
        WriteLine(line);
    });
    return true;
}

// Closes the group of events written since the previous frame line. A changed screen size is
// written before that line, so on replay the size is set before the frame runs.
void RunRecorder::FrameStarts(double deltaSeconds) {
    if (Screen::width != screenWidth_ || Screen::height != screenHeight_) {
        screenWidth_ = Screen::width;
        screenHeight_ = Screen::height;
        WriteLine(json::array({"screen", screenWidth_, screenHeight_}));
    }
    // The JSON form of a double reads back as the same value, whereas std::to_string would cut
    // 0.016666666666666666 to 0.016667 and the replay would drift.
    json value = deltaSeconds;
    WriteHashedLine("frame", value.dump());
    ++frames_;
    out_.flush();  // a run that crashes later still leaves every frame before it
    // failed_ limits the message to one and makes WriteLine drop whatever follows.
    if (!out_ && !failed_) {
        failed_ = true;
        Debug::LogError("recording: the file could not be written (disk full?); the rest of the run is not recorded");
    }
}

void RunRecorder::OnKeyFed(std::string_view key, bool down) {
    WriteLine(json::array({"key", std::string(key), down}));
}

void RunRecorder::OnPointerFed(glm::vec2 position, bool down, int pointerId) {
    WriteLine(json::array({"pointer", position.x, position.y, down, pointerId}));
}

void RunRecorder::OnTextFed(std::string_view utf8) {
    WriteLine(json::array({"text", std::string(utf8)}));
}

// No axes is written as a line with the kind alone, which keeps it distinct from axes held at (0,
// 0).
void RunRecorder::OnHeldAxesFed(std::optional<glm::vec2> axes) {
    WriteLine(axes ? json::array({"axes", axes->x, axes->y}) : json::array({"axes"}));
}

void RunRecorder::OnAxisFed(std::string_view name, float value) {
    WriteLine(json::array({"axis", std::string(name), value}));
}

// An indent of -1 keeps the value on one line, and line breaks inside text are escaped, so Load's
// getline gets one whole event at a time.
void RunRecorder::WriteLine(const json& line) {
    // Text that is not UTF-8 is kept readable rather than refused: the run goes on recording.
    WriteLine(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The line break is hashed too; Load adds it back after getline has stripped it.
void RunRecorder::WriteLine(const std::string& line) {
    if (failed_) return;
    out_ << line << '\n';
    hash_ = HashBytes(HashBytes(hash_, line), "\n");
}

// The hash is taken before this line joins it, so it covers only the lines above. The value goes
// in unquoted and must already be valid JSON, such as 120 for an end after 120 frames.
void RunRecorder::WriteHashedLine(const std::string& kind, const std::string& value) {
    WriteLine("[\"" + kind + "\"," + value + ",\"" + Hex(hash_) + "\"]");
}

// Events gather in pending until a frame line takes them. On false, start_ and frames_ may hold
// what was read before the refusal.
bool RunReplay::Load(const std::string& path, const std::string& gameVersion, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + path;
        return false;
    }
    const auto refuse = [&](size_t lineNumber, const std::string& why) {
        error = "the recording " + path + " is damaged at line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    std::string text;
    size_t number = 0;
    uint64_t hash = kHashSeed;
    bool ended = false;
    std::vector<Event> pending;
    while (std::getline(in, text)) {
        ++number;
        // A hashed line states the value from before itself, so that value is kept before the line
        // is added.
        const uint64_t hashBefore = hash;
        hash = HashBytes(HashBytes(hash, text), "\n");
        if (ended) return refuse(number, "lines after the end");
        // With exceptions off, a line that does not parse comes back as a discarded value.
        const json line = json::parse(text, nullptr, false);
        if (line.is_discarded()) return refuse(number, "not JSON");
        if (number == 1) {
            if (!line.is_object() || !line.contains("trevanto-recording"))
                return refuse(number, "not a Trevanto recording");
            if (line["trevanto-recording"] != kFormat) {
                error = "the recording " + path + " is in another format (" + line["trevanto-recording"].dump() +
                        "; this game reads " + std::to_string(kFormat) + ")";
                return false;
            }
            if (!StartFromJson(line, start_)) return refuse(number, "the start of the run is incomplete");
            if (start_.gameVersion != gameVersion) {
                error = "the recording " + path + " was made by trevanto " + start_.gameVersion + "; this is " +
                        gameVersion + ", which may play it differently";
                return false;
            }
            continue;
        }
        if (!line.is_array() || line.empty() || !line[0].is_string()) return refuse(number, "not an input line");
        const std::string kind = line[0].get<std::string>();
        Event event;
        if (kind == "frame" || kind == "end") {
            if (line.size() != 3 || !line[1].is_number() || !line[2].is_string())
                return refuse(number, "a malformed " + kind + " line");
            if (line[2].get<std::string>() != Hex(hashBefore)) return refuse(number, "the lines before it were changed");
            if (kind == "end") {
                // An end line that says 120 needs exactly 120 frame lines before it.
                if (line[1].get<int64_t>() != static_cast<int64_t>(frames_.size()))
                    return refuse(number, "frames are missing");
                ended = true;
                continue;
            }
            const double seconds = line[1].get<double>();
            if (!std::isfinite(seconds) || seconds < 0 || seconds > 10) return refuse(number, "a frame length out of range");
            frames_.push_back({std::move(pending), seconds});
            // A moved-from vector has no specified contents, so it is cleared before it collects
            // the next frame's events.
            pending.clear();
            continue;
        }
        // Size and types are tested before a value is read, so a known kind in the wrong shape
        // falls through to the refusal at the end instead of throwing.
        if (kind == "key" && line.size() == 3 && line[1].is_string() && line[2].is_boolean()) {
            event.kind = Event::Kind::Key;
            event.text = line[1].get<std::string>();
            event.down = line[2].get<bool>();
            if (!Input::IsKeyName(event.text)) return refuse(number, "an unknown key");
        } else if (kind == "pointer" && line.size() == 5 && IsFinitePosition(line, 1) && line[3].is_boolean() &&
                   line[4].is_number_integer()) {
            event.kind = Event::Kind::Pointer;
            event.position = {line[1].get<float>(), line[2].get<float>()};
            event.down = line[3].get<bool>();
            event.pointerId = line[4].get<int>();
        } else if (kind == "text" && line.size() == 2 && line[1].is_string()) {
            event.kind = Event::Kind::Text;
            event.text = line[1].get<std::string>();
        } else if (kind == "axes" && (line.size() == 1 || (line.size() == 3 && IsFinitePosition(line, 1)))) {
            event.kind = Event::Kind::Axes;
            event.hasAxes = line.size() == 3;
            if (event.hasAxes) event.position = {line[1].get<float>(), line[2].get<float>()};
        } else if (kind == "axis" && line.size() == 3 && line[1].is_string() && line[2].is_number() &&
                   std::isfinite(line[2].get<double>())) {
            event.kind = Event::Kind::Axis;
            event.text = line[1].get<std::string>();
            // An axis event keeps its name in text and its value in position.x, where Feed looks
            // for them.
            event.position.x = line[2].get<float>();
            if (!Input::IsAxisName(event.text)) return refuse(number, "an unknown axis");
        } else if (kind == "screen" && line.size() == 3 && line[1].is_number_integer() && line[2].is_number_integer()) {
            event.kind = Event::Kind::Screen;
            event.position = {line[1].get<int>(), line[2].get<int>()};
            // The size travels in a float position. Floats hold whole numbers up to 16384 exactly,
            // so the cast back in Feed loses nothing.
            if (event.position.x < 1 || event.position.y < 1 || event.position.x > 16384 || event.position.y > 16384)
                return refuse(number, "a screen size out of range");
        } else if (kind == "act" && line.size() >= 2) {
            event.kind = Event::Kind::Act;
            for (size_t i = 1; i < line.size(); ++i) {
                if (!line[i].is_string()) return refuse(number, "an act with a word that is not text");
                event.words.push_back(line[i].get<std::string>());
            }
        } else {
            return refuse(number, "an unknown or malformed \"" + kind + "\" line");
        }
        pending.push_back(std::move(event));
    }
    if (number == 0) {
        error = "the recording " + path + " is empty";
        return false;
    }
    // Events after the last frame line belong to no frame and are kept for the end of the replay.
    trailing_ = std::move(pending);
    if (!ended)
        Debug::LogWarning("the recording " + path + " has no end (the recorded game stopped during the run); replaying its " +
                          std::to_string(frames_.size()) + " whole frames");
    next_ = 0;
    return true;
}

// Feeds a frame's events before handing out its length, in the order they were recorded. Once the
// frames are used up it returns false and leaves deltaSeconds alone; the trailing events are fed
// on the first such call only, because the list is then cleared.
bool RunReplay::FeedNextFrame(double& deltaSeconds) {
    if (next_ >= frames_.size()) {
        for (const Event& event : trailing_) Feed(event);
        trailing_.clear();
        return false;
    }
    const Frame& frame = frames_[next_++];
    for (const Event& event : frame.events) Feed(event);
    deltaSeconds = frame.deltaSeconds;
    return true;
}

void RunReplay::Feed(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Key: Input::FeedKey(event.text, event.down); break;
        case Event::Kind::Pointer: Input::FeedPointer(event.position, event.down, event.pointerId); break;
        case Event::Kind::Text: Input::FeedText(event.text); break;
        case Event::Kind::Axes:
            Input::FeedHeldAxes(event.hasAxes ? std::optional<glm::vec2>(event.position) : std::nullopt);
            break;
        case Event::Kind::Axis: Input::FeedAxis(event.text, event.position.x); break;
        case Event::Kind::Screen:
            // The game laid itself out for the recorded screen; pointers are in its pixels.
            Screen::width = static_cast<int>(event.position.x);
            Screen::height = static_cast<int>(event.position.y);
            break;
        // The act is rebuilt from its recorded words and stepped once. Next and NextFrame count as
        // done; any other result, Again included, is logged and the replay goes on.
        case Event::Kind::Act: {
            CommandCall act(event.words);
            const CommandResult result = act.Step();
            if (result.kind != CommandResult::Kind::Next && result.kind != CommandResult::Kind::NextFrame)
                Debug::LogWarning("replay: \"" + act.text() + "\" did not act as recorded (" + result.message +
                                  "); the replay may part from the recorded run");
            break;
        }
    }
}

}  // namespace engine
