/*
 * Runs one background thread that owns the open streams and moves their decoded frames into each
 * feed's ring. Add hands a feed over through a list under the mutex; Run takes the list, then
 * opens and fills without the lock, so a slow file read does not hold up Add. After that the two
 * sides meet in the feed itself: `cancelled` stops the work and `ended` reports that no more
 * samples will come.
 */
#include "engine/audio/StreamDecoder.h"

#include "engine/core/Debug.h"

#include <chrono>

namespace engine {
namespace {

constexpr int kReadFrames = 2048;
constexpr auto kRefillInterval = std::chrono::milliseconds(5);

struct ActiveStream {
    std::shared_ptr<StreamFeed> feed;
    std::unique_ptr<SampleStream> stream;
    bool readSinceStart = false;
};

bool Open(ActiveStream& active) {
    const AudioClip& clip = *active.feed->clip;
    std::string error;
    active.stream = clip.OpenStream(error);
    if (!active.stream) {
        Debug::LogWarning("audio: cannot play \"" + clip.name + "\": " + error);
        return false;
    }
    if (active.feed->startFrame > 0 && !active.stream->Seek(active.feed->startFrame)) {
        Debug::LogWarning("audio: cannot seek in \"" + clip.name + "\"");
        return false;
    }
    return true;
}

// Tops the ring up. False once the stream is over for good.
bool Fill(ActiveStream& active, std::vector<float>& buffer) {
    StreamFeed& feed = *active.feed;
    const int channels = feed.clip->channels();
    buffer.resize(static_cast<size_t>(kReadFrames * channels));
    // Goes on only while a whole block fits: with 2 channels that is room for 4096 floats, so
    // Write can take everything just read. The reader can only add room meanwhile.
    while (feed.ring.space() >= static_cast<size_t>(kReadFrames * channels)) {
        const int frames = active.stream->Read(buffer.data(), kReadFrames);
        if (frames > 0) {
            feed.ring.Write(buffer.data(), static_cast<size_t>(frames * channels));
            active.readSinceStart = true;
            continue;
        }
        // A stream that gives nothing even from its start would loop forever on nothing.
        if (!feed.loop.load(std::memory_order_relaxed) || !active.readSinceStart || !active.stream->Seek(0))
            return false;
        active.readSinceStart = false;
    }
    return true;
}

}  // namespace

// thread_ is declared last, so the mutex, the condition variable and the list exist before Run
// uses them.
StreamDecoder::StreamDecoder() : thread_([this] { Run(); }) {}

StreamDecoder::~StreamDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep.
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StreamDecoder::Add(std::shared_ptr<StreamFeed> feed) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(feed));
    }
    wake_.notify_one();
}

void StreamDecoder::Run() {
    std::vector<ActiveStream> active;
    std::vector<float> buffer;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            const auto woken = [this] { return quit_ || !incoming_.empty(); };
            // Idle until a stream arrives; while streams play, top them up every few milliseconds.
            if (active.empty()) wake_.wait(lock, woken);
            else wake_.wait_for(lock, kRefillInterval, woken);
            if (quit_) return;
            for (auto& feed : incoming_) active.push_back({std::move(feed), nullptr});
            incoming_.clear();
        }
        std::erase_if(active, [&](ActiveStream& a) {
            if (a.feed->cancelled.load(std::memory_order_relaxed)) return true;
            if ((!a.stream && !Open(a)) || !Fill(a, buffer)) {
                // Release order makes the last samples visible to a thread that reads `ended` with
                // acquire.
                a.feed->ended.store(true, std::memory_order_release);
                return true;
            }
            return false;
        });
    }
}

}  // namespace engine
