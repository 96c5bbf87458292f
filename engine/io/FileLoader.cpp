/*
 * The constructor parses the address and shares a FileLoad record with a detached thread, which
 * runs Measure and then raises `done`. isDone, error and GetAudioClip look at that record, the
 * last two touching its results only after `done` is up. GetAudioClip then opens the file anew,
 * either at once to decode all of it or inside the opener it hands to a streamed clip. Both ways
 * compare the file's format with the measured one first.
 */
#include "engine/io/FileLoader.h"

#include "engine/core/Debug.h"
#include "engine/io/Mp3File.h"
#include "engine/io/Mp3SampleStream.h"

#include <atomic>
#include <cctype>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// What the worker finds out; read by the game thread only once `done` is up.
struct FileLoad {
    // Must be stored last: the release store pairs with the acquire load in isDone, so a thread
    // that sees true also sees every field written before it.
    std::atomic<bool> done{false};
    std::string error;
    std::filesystem::path path;
    int channels = 0;
    int frequency = 0;
    // Counts samples per channel, so three minutes at 44100 Hz are 7938000 frames in mono and
    // stereo alike.
    int64_t frames = 0;
};

namespace {

bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

void Measure(FileLoad& load) {
    std::string error;
    auto mp3 = Mp3File::Open(load.path, error);
    int64_t frames = mp3 ? mp3->Scan(error) : -1;
    // A failure leaves the numbers at 0 and is told apart from a good load only by the non-empty
    // error text.
    if (frames < 0) {
        load.error = error;
        return;
    }
    load.channels = mp3->channels();
    load.frequency = mp3->frequency();
    load.frames = frames;
}

std::shared_ptr<AudioClip> Decode(const FileLoad& load, const std::string& name, std::string& error) {
    // Divides as double so that a fraction of a second over the limit counts. At the limit, 44100
    // Hz stereo takes 26460000 frames, or about 212 MB of floats.
    if (static_cast<double>(load.frames) / load.frequency > FileLoader::kMaxDecodedSeconds) {
        error = "too long to hold in memory; load it streamed";
        return nullptr;
    }
    auto mp3 = Mp3File::Open(load.path, error);
    if (!mp3) return nullptr;
    // The buffer below is sized from the measured channel count while Read writes by the file's
    // own, so a file replaced by one with more channels would overrun it.
    if (mp3->channels() != load.channels || mp3->frequency() != load.frequency) {
        error = "the file changed since it was loaded";
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(load.frames * load.channels));
    int64_t got = 0;
    while (got < load.frames) {
        // Chunks of at most 65536 frames keep the count within int: 150000 frames are read as
        // 65536, 65536 and 18928.
        const int want = static_cast<int>(std::min<int64_t>(load.frames - got, 1 << 16));
        const int n = mp3->Read(samples.data() + got * load.channels, want);
        if (n <= 0) break;
        got += n;
    }
    // Decoding can end before the measured length; the unfilled tail is cut off rather than played
    // as silence.
    samples.resize(static_cast<size_t>(got * load.channels));
    return AudioClip::Create(name, std::move(samples), load.channels, load.frequency);
}

}  // namespace

FileLoader::FileLoader(std::string address) : address_(std::move(address)), load_(std::make_shared<FileLoad>()) {
    std::string error;
    std::optional<std::filesystem::path> path = PathFromAddress(address_, error);
    if (!path) {
        // A bad address finishes the load at once without a thread, so waiting code still wakes
        // and finds the error.
        load_->error = error;
        load_->done.store(true, std::memory_order_release);
        return;
    }
    load_->path = std::move(*path);
    try {
        // The thread holds its own reference to the record and never touches `this`, so the loader
        // may be destroyed while Measure runs.
        std::thread([load = load_] {
            Measure(*load);
            load->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error& e) {
        load_->error = std::string("cannot start loading: ") + e.what();
        load_->done.store(true, std::memory_order_release);
    }
}

FileLoader::~FileLoader() = default;

bool FileLoader::isDone() const { return load_->done.load(std::memory_order_acquire); }

std::string FileLoader::error() const {
    // `done` is tested first because the worker may still be writing the error string.
    if (!isDone() || load_->error.empty()) return {};
    return address_ + ": " + load_->error;
}

std::shared_ptr<AudioClip> FileLoader::GetAudioClip(bool /*threeD*/, bool stream, AudioType type) {
    if (!isDone()) {
        Debug::LogWarning("FileLoader: " + address_ + " is still loading; no clip yet");
        return nullptr;
    }
    if (!load_->error.empty()) {
        Debug::LogWarning("FileLoader: " + error());
        return nullptr;
    }
    switch (type) {
    case AudioType::MPEG: break;
    }
    const FileLoad& load = *load_;
    const std::string name = load.path.stem().string();
    if (stream) {
        // Copied out of the record so that the opener depends on neither the loader nor its
        // FileLoad.
        const std::filesystem::path path = load.path;
        const int channels = load.channels;
        const int frequency = load.frequency;
        return AudioClip::CreateStreamed(
            name, load.frames, channels, frequency,
            [path, channels, frequency](std::string& error) -> std::unique_ptr<SampleStream> {
                auto mp3 = Mp3File::Open(path, error);
                if (!mp3) return nullptr;
                // The clip was created with these two values, so a stream of another format would
                // play at the wrong speed or with its channels mixed up.
                if (mp3->channels() != channels || mp3->frequency() != frequency) {
                    error = "the file changed since it was loaded";
                    return nullptr;
                }
                return std::make_unique<Mp3SampleStream>(std::move(mp3));
            });
    }
    std::string decodeError;
    auto clip = Decode(load, name, decodeError);
    if (!clip) Debug::LogWarning("FileLoader: " + address_ + ": " + decodeError);
    return clip;
}

std::string FileLoader::AddressFromPath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    // Works on bytes, not letters: a blank (0x20) becomes "%20" and a two-byte UTF-8 letter
    // becomes two escapes. The unsigned type keeps `c >> 4` within 0..15.
    for (unsigned char c : absolute.native()) {
        if (Unreserved(c) || c == '/') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

std::optional<std::filesystem::path> FileLoader::PathFromAddress(std::string_view address, std::string& error) {
    if (!StartsWithNoCase(address, "file:")) {
        error = "only file:// addresses can be loaded";
        return std::nullopt;
    }
    std::string_view rest = address.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) {
            error = "the address names another machine (\"" + std::string(host) + "\")";
            return std::nullopt;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    // Cut before decoding, so an escaped "%3F" or "%23" stays part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (!rest.starts_with('/')) {
        error = "the address names no absolute path";
        return std::nullopt;
    }
    std::string path;
    path.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside `rest`; an escape cut short at the end yields -1 and is
            // refused like one with bad digits.
            const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
            const int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
            if (high < 0 || low < 0) {
                const size_t at = static_cast<size_t>(rest.data() - address.data()) + i;
                error = "malformed percent escape at character " + std::to_string(at + 1);
                return std::nullopt;
            }
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Catches "%00" as well as a raw NUL; system calls would take the path as ending there and
        // open another file.
        if (c == '\0') {
            error = "the address holds a NUL character";
            return std::nullopt;
        }
        path += c;
    }
    return std::filesystem::path(path);
}

}  // namespace engine
