// Mp3Maker: real mp3 files made at test time, a sine tone from sox encoded by lame (both installed by
// scripts/install-deps; the repository keeps no audio). The tools are started directly, never
// through a shell, so no path is ever read as a command. The benchmarks build this file too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct Tone {
    double seconds = 1.0;
    int channels = 1;
    int sampleRate = 8000;  // low, so a minute-long song takes a moment to make
    std::vector<std::string> lameOptions{"-b", "32"};  // {"-V", "4"}: a variable bit rate
};

// Whether sox and lame are on the PATH.
bool Mp3ToolsPresent();

// The tone as an mp3 at `path`: `path` when made, empty when a tool is missing or fails.
std::filesystem::path MakeMp3(const std::filesystem::path& path, const Tone& tone = {});

}  // namespace support
