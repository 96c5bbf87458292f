// Mp3File: one open mp3 file and its mpg123 decoder, giving float frames at the file's own rate.
//
// Only regular files are opened (a folder, a device, a pipe or a dangling link is refused at once,
// so nothing can hang on it), read through a buffer of our own so that measuring the length touches
// each frame header once. Exact length needs a pass over the frame headers (Scan); no audio is
// decoded for it, and a truncated file measures as far as its frames really go.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

struct mpg123_handle_struct;

namespace engine {

class Mp3File {
public:
    // The file with its format read from the first frame; null with `error` set when it is not a
    // readable mp3.
    static std::unique_ptr<Mp3File> Open(const std::filesystem::path& path, std::string& error);
    ~Mp3File();
    Mp3File(const Mp3File&) = delete;
    Mp3File& operator=(const Mp3File&) = delete;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    // Walks every frame header and returns the exact number of frames of sound (encoder delay and
    // padding left out when the file records them); -1 with `error` set when there is none.
    int64_t Scan(std::string& error);

    // Decodes up to `frames` frames of interleaved floats into `out`; 0 at the end or on a broken frame
    // it cannot get past.
    int Read(float* out, int frames);
    bool Seek(int64_t frame);

private:
    Mp3File() = default;

    mpg123_handle_struct* handle_ = nullptr;
    std::FILE* file_ = nullptr;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace engine
