// Small mp3 files made at test time from sox tones with lame (both installed by scripts/install-deps).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace io_test {

inline bool Mp3ToolsPresent() {
    return std::system("command -v sox >/dev/null 2>&1 && command -v lame >/dev/null 2>&1") == 0;
}

// A 440 Hz tone of `seconds` at 44.1 kHz as `folder`/`name`.mp3, encoded with `lameOptions`
// ("-b 96" constant bit rate, "-V 4" variable). Empty on failure.
inline std::filesystem::path MakeToneMp3(const std::filesystem::path& folder, const std::string& name,
                                         double seconds, int channels, const std::string& lameOptions) {
    const std::filesystem::path wav = folder / (name + ".wav");
    const std::filesystem::path mp3 = folder / (name + ".mp3");
    const std::string command = "sox -q -n -r 44100 -c " + std::to_string(channels) + " '" + wav.string() +
                                "' synth " + std::to_string(seconds) + " sine 440 gain -6 && lame --quiet " +
                                lameOptions + " '" + wav.string() + "' '" + mp3.string() + "'";
    const bool made = std::system(command.c_str()) == 0;
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    return made ? mp3 : std::filesystem::path();
}

}  // namespace io_test
