// The bounded lock-free queue behind the pools: order, capacity, the wait and
// the one-time report of a full queue, and many threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "assertions/RecordingAssertionHandler.h"
#include "base/core/Debug.h"
#include "base/core/LockfreeConcurrentQueueV3.h"

using namespace base::core;

namespace {

// Distinct non-null pointers that are never dereferenced.
void* item(uintptr_t number) {
    return reinterpret_cast<void*>(number + 1);
}

struct CapacityCase {
    uint32_t requested;
    uint32_t capacity;
};

class QueueCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(QueueCapacityTest, IsAPowerOfTwo) {
    LockfreeConcurrentQueueV3 queue(GetParam().requested, "q");
    EXPECT_EQ(queue.getCapacity(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Requests, QueueCapacityTest,
                         ::testing::Values(CapacityCase{0, 1}, CapacityCase{1, 1}, CapacityCase{3, 4},
                                           CapacityCase{4, 4}, CapacityCase{5, 8}));

class QueueOrderTest : public ::testing::TestWithParam<uint32_t> {};

// Three rounds of filling and draining the slots, so the indices wrap over the slot array.
TEST_P(QueueOrderTest, PopsInPushOrder) {
    const uint32_t capacity = GetParam();
    LockfreeConcurrentQueueV3 queue(capacity, "q");
    uintptr_t pushed = 0;
    uintptr_t popped = 0;
    for (int round = 0; round < 3; ++round) {
        for (uint32_t i = 0; i < capacity; ++i) {
            queue.push(item(pushed++));
        }
        for (uint32_t i = 0; i < capacity; ++i) {
            EXPECT_EQ(queue.pop(), item(popped++));
        }
        EXPECT_EQ(queue.pop(), nullptr);
    }
    EXPECT_EQ(queue.getOverflowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Capacities, QueueOrderTest, ::testing::Values(1, 2, 4, 16));

TEST(Queue, EmptyPopsNull) {
    LockfreeConcurrentQueueV3 queue(4, "q");
    EXPECT_EQ(queue.pop(), nullptr);
}

// Pushes into a full queue from a second thread and lets it through with one pop.
void overflowOnce(LockfreeConcurrentQueueV3& queue, void* extra, void* oldest) {
    const uint32_t overflowsBefore = queue.getOverflowCount();
    std::atomic<bool> pushed{false};
    std::thread producer([&] {
        queue.push(extra);
        pushed = true;
    });
    while (queue.getOverflowCount() == overflowsBefore) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(pushed.load()) << "no slot was free";
    EXPECT_EQ(queue.pop(), oldest);
    producer.join();
}

TEST(Queue, AFullQueueWaitsForAPopAndReportsOnlyTheFirstOverflow) {
    LockfreeConcurrentQueueV3 queue(4, "free-16");
    for (uintptr_t i = 0; i < 4; ++i) {
        queue.push(item(i));
    }
    ::testing::internal::CaptureStdout();

    overflowOnce(queue, item(4), item(0));
    overflowOnce(queue, item(5), item(1));

    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string report = " error] Queue free-16 overflow (capacity = 4)\n";
    EXPECT_NE(out.find(report), std::string::npos) << out;
    EXPECT_EQ(out.find(report), out.rfind(report)) << out;
    EXPECT_EQ(queue.getOverflowCount(), 2u);
    for (uintptr_t i = 2; i < 6; ++i) {
        EXPECT_EQ(queue.pop(), item(i));
    }
}

TEST(Queue, ManyProducersAndConsumersLoseAndDuplicateNothing) {
    constexpr int PRODUCERS = 4;
    constexpr int CONSUMERS = 4;
    constexpr uintptr_t PER_PRODUCER = 20000;
    constexpr uintptr_t TOTAL = PRODUCERS * PER_PRODUCER;
    // Small, so that the slots are reused many times and producers find it full.
    LockfreeConcurrentQueueV3 queue(8, "contended");
    std::vector<std::atomic<int>> seen(TOTAL);
    std::atomic<uintptr_t> taken{0};

    ::testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int p = 0; p < PRODUCERS; ++p) {
        threads.emplace_back([&queue, p] {
            for (uintptr_t i = 0; i < PER_PRODUCER; ++i) {
                queue.push(item(p * PER_PRODUCER + i));
            }
        });
    }
    for (int c = 0; c < CONSUMERS; ++c) {
        threads.emplace_back([&] {
            while (taken.load() < TOTAL) {
                if (void* pointer = queue.pop()) {
                    seen[reinterpret_cast<uintptr_t>(pointer) - 1].fetch_add(1);
                    taken.fetch_add(1);
                } else {
                    std::this_thread::yield();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    ::testing::internal::GetCapturedStdout();

    int wrongCounts = 0;
    for (const std::atomic<int>& count : seen) {
        wrongCounts += count.load() != 1 ? 1 : 0;
    }
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(taken.load(), TOTAL);
    EXPECT_EQ(queue.pop(), nullptr);
}

TEST(Queue, ANullPointerIsRefused) {
    LockfreeConcurrentQueueV3 queue(2, "q");
    {
        harlix::testing::RecordingAssertionHandler handler;
        queue.push(nullptr);
        ASSERT_EQ(handler.assertions().size(), 1u);
        EXPECT_EQ(handler.assertions()[0].condition, "pointer != nullptr");
    }
    queue.push(item(7));
    EXPECT_EQ(queue.pop(), item(7));
    EXPECT_EQ(queue.pop(), nullptr);
}

}  // namespace
