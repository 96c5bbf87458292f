#include "Mp3Fixtures.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

extern char** environ;

namespace media_test {

namespace fs = std::filesystem;

bool RunTool(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MakeSong(const fs::path& path, double seconds) {
    const fs::path wav = fs::path(path).concat(".wav");
    ASSERT_TRUE(RunTool({"sox", "-q", "-n", "-r", "8000", "-c", "1", wav.string(), "synth",
                         std::to_string(seconds), "sine", "440"}))
        << "sox is needed (scripts/install-deps)";
    ASSERT_TRUE(RunTool({"lame", "--quiet", "-b", "32", wav.string(), path.string()}))
        << "lame is needed (scripts/install-deps)";
    fs::remove(wav);
}

namespace {

// The songs made so far, removed when the test program ends.
struct MadeSongs {
    fs::path folder = fs::path(::testing::TempDir()) / ("media_songs_" + std::to_string(getpid()));
    std::map<double, fs::path> bySeconds;
    ~MadeSongs() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

}  // namespace

void CopySong(const fs::path& path, double seconds) {
    static MadeSongs made;
    auto it = made.bySeconds.find(seconds);
    if (it == made.bySeconds.end()) {
        fs::create_directories(made.folder);
        const fs::path master = made.folder / (std::to_string(seconds) + ".mp3");
        MakeSong(master, seconds);
        it = made.bySeconds.emplace(seconds, master).first;
    }
    fs::copy_file(it->second, path, fs::copy_options::overwrite_existing);
}

}  // namespace media_test
