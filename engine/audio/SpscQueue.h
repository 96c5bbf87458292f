// SpscQueue: a fixed-capacity queue between exactly one producer thread and one consumer thread,
// without locks or allocation after construction. The game thread hands the mixer its commands
// through one, so the sound device's callback never waits on the game.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

template <class T, size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer. False when the queue is full (the item is not taken).
    bool Push(const T& item) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
        items_[tail & (Capacity - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer. The oldest item, or nothing when the queue is empty.
    std::optional<T> Pop() {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
        T item = items_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return item;
    }

private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
