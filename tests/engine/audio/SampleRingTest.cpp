/*
 * Checks the two queues that pass samples and items from one thread to another. SampleRing moves
 * blocks of floats and may accept or deliver fewer than asked, so its callers must go by the
 * returned count. SpscQueue moves single items and refuses when full.
 */
#include "engine/audio/SampleRing.h"
#include "engine/audio/SpscQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(SampleRingTest, WritesBeyondTheRoomAreCutAndReadsWrapAround) {
    SampleRing ring(8);
    const std::vector<float> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ring.Write(ten.data(), ten.size()), 8u);
    std::vector<float> out(5);
    EXPECT_EQ(ring.Read(out.data(), 5), 5u);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ring.Write(ten.data(), 4), 4u);  // wraps past the end of the storage
    out.assign(8, 0);
    // Three old samples and four new ones make seven, so the eighth place in the output stays
    // untouched.
    EXPECT_EQ(ring.Read(out.data(), 8), 7u);
    EXPECT_EQ(out, (std::vector<float>{6, 7, 8, 1, 2, 3, 4, 0}));
}

TEST(SampleRingTest, OneWriterAndOneReaderOnTwoThreadsLoseAndReorderNothing) {
    SampleRing ring(1024);
    constexpr int kCount = 2'000'000;
    std::thread writer([&] {
        // The block sizes 97 and 61 don't divide the ring's 1024, so reads and writes keep
        // crossing its end at different places.
        std::vector<float> block(97);
        int next = 0;
        while (next < kCount) {
            const int n = std::min<int>(static_cast<int>(block.size()), kCount - next);
            // Values wrap at 65536 because a float holds whole numbers of that size exactly, so
            // they can be compared with ==.
            for (int i = 0; i < n; ++i) block[static_cast<size_t>(i)] = static_cast<float>((next + i) % 65536);
            size_t done = 0;
            while (done < static_cast<size_t>(n)) done += ring.Write(block.data() + done, static_cast<size_t>(n) - done);
            next += n;
        }
    });
    std::vector<float> block(61);
    int expected = 0;
    bool inOrder = true;
    while (expected < kCount) {
        const size_t n = ring.Read(block.data(), block.size());
        for (size_t i = 0; i < n; ++i, ++expected) inOrder &= block[i] == static_cast<float>(expected % 65536);
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.available(), 0u);
}

TEST(SpscQueueTest, FullQueueRefusesAndHandsItemsOutInOrder) {
    SpscQueue<int, 4> queue;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.Push(i));
    // All four places are usable, and the refused item must not turn up among those popped below.
    EXPECT_FALSE(queue.Push(99));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(queue.Pop(), i);
    EXPECT_FALSE(queue.Pop().has_value());
}

}  // namespace
