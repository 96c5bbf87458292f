/*
 * Makes an mp3 in two steps, each a child process that is waited for: sox writes a sine tone to a
 * temporary wav, and lame encodes it. The wav is removed whether or not the steps succeed, and
 * failure is reported as an empty path.
 */
#include "tests/support/Mp3Maker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace support {

namespace fs = std::filesystem;

namespace {

// Runs `argv` (no shell) and returns whether it exited with 0.
bool RunTool(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The array borrows the strings of `argv`, which must outlive the spawn. posix_spawnp takes
    // non-const pointers, hence the cast, and needs the null entry that follows to find the end.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    // Blocks until the child ends, so the next step can read its finished output. A child ended by
    // a signal did not exit normally and counts as a failure.
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OnPath(const std::string& tool) {
    // getenv gives null when PATH is unset; the empty text used instead yields no folders, so the
    // tool counts as absent.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((fs::path(folder) / tool).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

bool Mp3ToolsPresent() { return OnPath("sox") && OnPath("lame"); }

fs::path MakeMp3(const fs::path& path, const Tone& tone) {
    // Appends to the full name instead of replacing the extension: "song.mp3" gives
    // "song.mp3.wav", which leaves a neighbouring "song.wav" alone.
    const fs::path wav = fs::path(path).concat(".wav");
    std::vector<std::string> encode{"lame", "--quiet"};
    encode.insert(encode.end(), tone.lameOptions.begin(), tone.lameOptions.end());
    encode.insert(encode.end(), {wav.string(), path.string()});
    // 6 dB below full scale, so the encoder never clips the tone.
    const bool made = RunTool({"sox", "-q", "-n", "-r", std::to_string(tone.sampleRate), "-c",
                               std::to_string(tone.channels), wav.string(), "synth", std::to_string(tone.seconds),
                               "sine", "440", "gain", "-6"}) &&
                      RunTool(encode);
    // Taking an error code keeps a failed removal from throwing, so it does not hide the result of
    // the encoding.
    std::error_code ignored;
    fs::remove(wav, ignored);
    return made ? path : fs::path();
}

}  // namespace support
