// SampleRing: a ring of float samples between one writer thread (the stream decoder) and one reader
// thread (the mixer in the sound device's callback). Lock-free and allocation-free once made.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

class SampleRing {
public:
    // Room for at least `minimumSamples` samples (rounded up to a power of two).
    explicit SampleRing(size_t minimumSamples);

    size_t capacity() const { return capacity_; }
    // Samples ready to read (reader) or room to write (writer); each side may see the other lag.
    size_t available() const;
    size_t space() const;

    // Writer: copies up to `count` samples; returns how many were taken.
    size_t Write(const float* samples, size_t count);
    // Reader: copies up to `count` samples out; returns how many were read.
    size_t Read(float* out, size_t count);

private:
    std::unique_ptr<float[]> data_;
    size_t capacity_;
    alignas(64) std::atomic<size_t> readIndex_{0};
    alignas(64) std::atomic<size_t> writeIndex_{0};
};

}  // namespace engine
