/*
 * Passes floats from one writer thread to one reader thread without locks. Both indices only count
 * up, their difference is the fill level, and each side stores only its own index.
 */
#include "engine/audio/SampleRing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// A power of two lets a mask replace the remainder: a request for 1000 gives 1024.
SampleRing::SampleRing(size_t minimumSamples)
    : capacity_(std::bit_ceil(std::max<size_t>(minimumSamples, 2))) {
    data_ = std::make_unique<float[]>(capacity_);
}

size_t SampleRing::available() const {
    return writeIndex_.load(std::memory_order_acquire) - readIndex_.load(std::memory_order_acquire);
}

size_t SampleRing::space() const { return capacity_ - available(); }

size_t SampleRing::Write(const float* samples, size_t count) {
    const size_t write = writeIndex_.load(std::memory_order_relaxed);
    const size_t read = readIndex_.load(std::memory_order_acquire);
    const size_t n = std::min(count, capacity_ - (write - read));
    const size_t at = write & (capacity_ - 1);
    // The copy splits at the end: with capacity 8, index 6 and 5 samples, 2 go to the end and 3 to
    // the front.
    const size_t first = std::min(n, capacity_ - at);
    std::memcpy(data_.get() + at, samples, first * sizeof(float));
    std::memcpy(data_.get(), samples + first, (n - first) * sizeof(float));
    // Published after the copies, so the reader never sees unwritten samples.
    writeIndex_.store(write + n, std::memory_order_release);
    return n;
}

size_t SampleRing::Read(float* out, size_t count) {
    const size_t read = readIndex_.load(std::memory_order_relaxed);
    const size_t write = writeIndex_.load(std::memory_order_acquire);
    const size_t n = std::min(count, write - read);
    const size_t at = read & (capacity_ - 1);
    const size_t first = std::min(n, capacity_ - at);
    std::memcpy(out, data_.get() + at, first * sizeof(float));
    std::memcpy(out + first, data_.get(), (n - first) * sizeof(float));
    // Frees the space only after the samples are copied out.
    readIndex_.store(read + n, std::memory_order_release);
    return n;
}

}  // namespace engine
