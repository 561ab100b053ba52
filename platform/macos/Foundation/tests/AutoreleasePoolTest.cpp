#include <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <thread>

using namespace standin::foundation;

namespace {

TEST(AutoreleasePoolStandIn, CountsPoolsOfTheCallingThread) {
    const unsigned created = autoreleasePoolsCreated();
    const unsigned drained = autoreleasePoolsDrained();
    ns::AutoreleasePool* pool = ns::AutoreleasePool::alloc()->init();
    EXPECT_EQ(openAutoreleasePools(), 1u);
    std::thread([] { EXPECT_EQ(openAutoreleasePools(), 0u); }).join();
    pool->drain();
    EXPECT_EQ(openAutoreleasePools(), 0u);
    EXPECT_EQ(autoreleasePoolsCreated(), created + 1);
    EXPECT_EQ(autoreleasePoolsDrained(), drained + 1);
}

TEST(AutoreleasePoolStandIn, DrainingAnOuterPoolDrainsTheInnerOnes) {
    const unsigned drained = autoreleasePoolsDrained();
    ns::AutoreleasePool* outer = ns::AutoreleasePool::alloc()->init();
    ns::AutoreleasePool::alloc()->init();
    ns::AutoreleasePool::alloc()->init();
    outer->drain();
    EXPECT_EQ(openAutoreleasePools(), 0u);
    EXPECT_EQ(autoreleasePoolsDrained(), drained + 3);
}

TEST(AutoreleasePoolStandInDeathTest, DrainingTwiceIsAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
            {
                ns::AutoreleasePool* pool = ns::AutoreleasePool::alloc()->init();
                pool->drain();
                pool->drain();
            },
            "not open on this thread");
}

}  // namespace
