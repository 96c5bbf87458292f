// RunRecording: a run's whole input in a file (`--record FILE`), and that file played back
// (`--replay FILE`) to the same state: a player's bug report becomes a run we can repeat.
//
// The game is deterministic between frames: given the same start (settings, saved progress, first
// scene, screen size, music folder) and, before each frame, the same input fed in the same order,
// with the same frame length, it reaches the same state. So the file holds exactly that: a header
// with the start, then for each frame the input fed before it (keys, pointers and fingers, typed
// text, held movement axes, the screen's size when it changes, and the few script acts that
// bypass Input) and the frame's length.
//
// The file is JSON lines. Line 1 is the header object; every further line is an array:
//   ["key", NAME, DOWN]  ["pointer", X, Y, DOWN, ID]  ["text", UTF8]  ["axes", X, Y] / ["axes"]
//   ["axis", NAME, VALUE] (a gamepad's stick or trigger)
//   ["screen", W, H]     ["act", WORD...]     ["frame", SECONDS, HASH]      ["end", FRAMES, HASH]
// HASH is the FNV-1a 64-bit hash, in hex, of every byte of the file before its line: a damaged
// file is refused at the first line that does not match. A run that stopped without its "end"
// line (the game was killed) still replays up to its last whole frame, with a warning.
#pragma once

#include "engine/input/InputFeedListener.h"
#include "engine/prefs/PrefValue.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a recorded run started.
struct RunStart {
    std::string gameVersion;
    int screenWidth = 0;              // the window or picture size asked for
    int screenHeight = 0;
    std::string scene;                // the first scene asked for; empty for the game's own first
    std::optional<int> level;
    std::string musicFolder;
    std::map<std::string, std::string> settings;  // every setting's value as the run read it
    std::vector<PrefEntry> prefs;                  // the saved progress at the start
};

class RunRecorder final : public InputFeedListener {
public:
    RunRecorder() = default;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    // Writes the "end" line and stops listening.
    ~RunRecorder() override;

    // Creates `path`, writes the header and starts listening to Input and the script acts.
    bool Open(const std::string& path, const RunStart& start, std::string& error);
    // Closes the input fed so far as one frame of `deltaSeconds`; call just before running it.
    void FrameStarts(double deltaSeconds);
    int64_t frames() const { return frames_; }

    void OnKeyFed(std::string_view key, bool down) override;
    void OnPointerFed(glm::vec2 position, bool down, int pointerId) override;
    void OnTextFed(std::string_view utf8) override;
    void OnHeldAxesFed(std::optional<glm::vec2> axes) override;
    void OnAxisFed(std::string_view name, float value) override;

private:
    void WriteLine(const nlohmann::json& line);
    void WriteLine(const std::string& line);
    void WriteHashedLine(const std::string& kind, const std::string& value);

    std::ofstream out_;
    uint64_t hash_ = 0;
    int64_t frames_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool failed_ = false;
};

class RunReplay {
public:
    // Reads and checks the whole file; false with a message a player can act on.
    bool Load(const std::string& path, const std::string& gameVersion, std::string& error);
    const RunStart& start() const { return start_; }
    int64_t frameCount() const { return static_cast<int64_t>(frames_.size()); }

    // Feeds the next frame's input and gives its length; false once every frame was played (the
    // input fed after the last frame is fed then too, as it was in the recorded run).
    bool FeedNextFrame(double& deltaSeconds);

private:
    struct Event {
        enum class Kind { Key, Pointer, Text, Axes, Axis, Screen, Act } kind = Kind::Key;
        std::string text;                // key or axis name, or typed text
        glm::vec2 position{0};           // pointer position, axes, an axis's value (x) or screen size
        bool down = false;
        bool hasAxes = false;
        int pointerId = 0;
        std::vector<std::string> words;  // an act's line
    };
    struct Frame {
        std::vector<Event> events;
        double deltaSeconds = 0;
    };

    static void Feed(const Event& event);

    RunStart start_;
    std::vector<Frame> frames_;
    std::vector<Event> trailing_;
    size_t next_ = 0;
};

}  // namespace engine
