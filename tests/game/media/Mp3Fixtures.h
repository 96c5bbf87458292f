// Mp3Fixtures: the music tests' songs, real mp3 tones (tests/support/Mp3Maker.h) made once per
// test program and copied from then on.
#pragma once

#include <filesystem>

namespace media_test {

// A song of `seconds` at `path`; fails the calling test when the tools are missing.
void CopySong(const std::filesystem::path& path, double seconds);

}  // namespace media_test
