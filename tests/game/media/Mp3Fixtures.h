// Mp3Fixtures: real mp3 files for the music tests, made at test time with sox and lame (no audio is
// kept in the repository). Tones are mono at 8 kHz so a minute-long song takes a moment to make.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace media_test {

// Runs `argv` (no shell) and returns whether it exited with 0.
bool RunTool(const std::vector<std::string>& argv);

// An mp3 tone of `seconds` at `path`; fails the calling test when the tools are missing.
void MakeSong(const std::filesystem::path& path, double seconds);

// The same file, made once per test program and copied from then on.
void CopySong(const std::filesystem::path& path, double seconds);

}  // namespace media_test
