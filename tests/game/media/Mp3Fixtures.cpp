/*
 * Makes each length of song once, keeps it in a temporary folder, and serves later requests for
 * that length by copying the file.
 */
#include "Mp3Fixtures.h"

#include "tests/support/Engine.h"
#include "tests/support/Mp3Maker.h"

#include <gtest/gtest.h>

#include <map>

namespace media_test {

namespace fs = std::filesystem;

void CopySong(const fs::path& path, double seconds) {
    static const fs::path folder = support::TempFolder("songs");
    static std::map<double, fs::path> made;
    auto it = made.find(seconds);
    if (it == made.end()) {
        const fs::path song = support::MakeMp3(folder / (std::to_string(seconds) + ".mp3"), {.seconds = seconds});
        // ASSERT returns from this function on failure, so nothing is remembered or copied, and a
        // later call tries again.
        ASSERT_FALSE(song.empty()) << "sox and lame are needed (scripts/install-deps)";
        it = made.emplace(seconds, song).first;
    }
    fs::copy_file(it->second, path, fs::copy_options::overwrite_existing);
}

}  // namespace media_test
