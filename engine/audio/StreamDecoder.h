// StreamDecoder: the thread that opens streamed clips and keeps each playing one's ring topped up,
// so file reads and mp3 decoding stay off both the game thread and the sound device's thread.
// Looping streams go back to their start here; a stream that cannot be opened or read ends (one
// warning) and the mixer lets its voice go.
#pragma once

#include "engine/audio/StreamFeed.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class StreamDecoder {
public:
    StreamDecoder();
    ~StreamDecoder();  // stops and joins the thread
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    void Add(std::shared_ptr<StreamFeed> feed);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<StreamFeed>> incoming_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace engine
