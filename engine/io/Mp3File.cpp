/*
 * Open checks the file, attaches an mpg123 decoder to it through the two stdio callbacks and pins
 * the output to 32-bit float in one format. Scan, Read and Seek then work on that single decoder
 * and share its position. Lengths and positions are in frames, one sample for each channel.
 */
#include "engine/io/Mp3File.h"

#include <mpg123.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kReadBuffer = 64 * 1024;

// Open may run on a loader's worker and on the game thread at the same time; call_once lets one of
// them initialise while the other waits.
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

ssize_t ReadFile(void* handle, void* buffer, size_t bytes) {
    auto* file = static_cast<std::FILE*>(handle);
    const size_t got = std::fread(buffer, 1, bytes, file);
    // Bytes read before an error are delivered first; only a read that got nothing reports -1, and
    // 0 means the end of the file.
    if (got == 0 && std::ferror(file)) return -1;
    return static_cast<ssize_t>(got);
}

off_t SeekFile(void* handle, off_t offset, int whence) {
    auto* file = static_cast<std::FILE*>(handle);
    if (fseeko(file, offset, whence) != 0) return -1;
    // mpg123 expects the new offset as lseek would return it, while fseeko gives only 0 for
    // success.
    return ftello(file);
}

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Opens `path` for reading only if it is a non-empty regular file.
std::FILE* OpenRegularFile(const std::filesystem::path& path, std::string& error) {
    // Non-blocking, so a pipe or device behind the name cannot stall the open; checked before reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot open the file");
        return nullptr;
    }
    struct stat info{};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // later, even if the name is changed meanwhile.
    if (::fstat(fd, &info) != 0) {
        // The message is built before the close, which could overwrite errno.
        error = SystemError("cannot read the file");
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    if (info.st_size == 0) {
        error = "the file is empty";
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes it; only a failure leaves it to
    // be closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = SystemError("cannot read the file");
        ::close(fd);
        return nullptr;
    }
    // Has to come before the first read from the stream.
    std::setvbuf(file, nullptr, _IOFBF, kReadBuffer);
    return file;
}

}  // namespace

std::unique_ptr<Mp3File> Mp3File::Open(const std::filesystem::path& path, std::string& error) {
    InitLibrary();
    // From here on each early return lets the destructor release whatever has been acquired so
    // far.
    std::unique_ptr<Mp3File> mp3(new Mp3File);
    mp3->file_ = OpenRegularFile(path, error);
    if (!mp3->file_) return nullptr;

    int code = MPG123_OK;
    mp3->handle_ = mpg123_new(nullptr, &code);
    if (!mp3->handle_) {
        error = std::string("the mp3 decoder cannot start: ") + mpg123_plain_strerror(code);
        return nullptr;
    }
    mpg123_handle* h = mp3->handle_;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0.0);
    // Clears the default formats so that the loop can allow float alone, at every rate mpg123
    // supports, in mono and stereo. This precedes the opening, since the format is chosen when the
    // first frame is read.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    // The null cleanup callback leaves the stream to this class: mpg123 never closes it, the
    // destructor does.
    if (mpg123_replace_reader_handle(h, &ReadFile, &SeekFile, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, mp3->file_) != MPG123_OK) {
        error = std::string("the mp3 decoder cannot read the file: ") + mpg123_strerror(h);
        return nullptr;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Makes the decoder read on to the first audio frame, so a file without MPEG audio is found
    // out here.
    code = mpg123_getformat(h, &rate, &channels, &encoding);
    if (code != MPG123_OK || rate <= 0 || channels <= 0) {
        error = code == MPG123_DONE || code == MPG123_NEED_MORE
                    ? std::string("no MPEG audio found in the file")
                    : std::string("not a readable mp3: ") + mpg123_strerror(h);
        return nullptr;
    }
    // One format for the whole file, whatever later frames claim.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    mp3->channels_ = channels;
    mp3->frequency_ = static_cast<int>(rate);
    return mp3;
}

Mp3File::~Mp3File() {
    // The decoder goes before the stream it reads through. Either may be null when Open failed
    // halfway.
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
    if (file_) std::fclose(file_);
}

int64_t Mp3File::Scan(std::string& error) {
    // Walks all frame headers without decoding the sound; mpg123_length could otherwise be only an
    // estimate.
    if (mpg123_scan(handle_) != MPG123_OK) {
        error = std::string("cannot read the mp3's frames: ") + mpg123_strerror(handle_);
        return -1;
    }
    const off_t frames = mpg123_length(handle_);
    if (frames <= 0) {
        error = "the mp3 holds no sound";
        return -1;
    }
    return frames;
}

// Returns whole frames, fewer than asked at the end of the sound and 0 when nothing is left. In
// stereo a frame is 8 bytes, so 1024 frames ask for 8192.
int Mp3File::Read(float* out, int frames) {
    if (frames <= 0) return 0;
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels_);
    size_t total = 0;
    const size_t wanted = static_cast<size_t>(frames) * frameBytes;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    // A frame that fails to decode is skipped (mpg123 resynchronises); several in a row end the read.
    int failures = 0;
    while (total < wanted) {
        size_t done = 0;
        const int code = mpg123_read(handle_, bytes + total, wanted - total, &done);
        total += done;
        // NEW_FORMAT is only a notice, given as the first format is announced, and the samples
        // follow with the next read.
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT) continue;
        // The count starts anew with each call, and the ninth failure that yields no bytes ends
        // it. What was decoded before is still returned.
        if (code == MPG123_DONE || done > 0 || ++failures > 8) break;
    }
    return static_cast<int>(total / frameBytes);
}

bool Mp3File::Seek(int64_t frame) { return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0; }

}  // namespace engine
