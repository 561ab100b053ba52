// The size-class allocator of Objects: its classes, the malloc path every
// Object takes while no pool exists, and pools added behind a class.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "assertions/RecordingAssertionHandler.h"
#include "base/core/ConcurrentAllocator.h"
#include "base/core/ConcurrentFixedSizeAllocator.h"
#include "base/core/Exceptions.h"
#include "base/core/tests/FailingAllocation.h"
#include "base/core/tests/MallocRecorder.h"

using namespace base::core;

namespace {

struct SizeClassCase {
    std::size_t size;
    int sizeClass;
};

class SizeClassTest : public ::testing::TestWithParam<SizeClassCase> {};

TEST_P(SizeClassTest, IsTheSmallestClassThatFits) {
    EXPECT_EQ(ConcurrentAllocator::sizeClassOf(GetParam().size), GetParam().sizeClass);
}

// Class i serves blocks of 8 x 2^i bytes; above 16384 there is none (-1).
INSTANTIATE_TEST_SUITE_P(Sizes, SizeClassTest,
                         ::testing::Values(SizeClassCase{0, 0}, SizeClassCase{1, 0}, SizeClassCase{8, 0},
                                           SizeClassCase{9, 1}, SizeClassCase{16, 1}, SizeClassCase{17, 2},
                                           SizeClassCase{1024, 7}, SizeClassCase{1025, 8},
                                           SizeClassCase{8193, 11}, SizeClassCase{16384, 11},
                                           SizeClassCase{16385, -1}, SizeClassCase{SIZE_MAX, -1}));

class WithoutPoolsTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WithoutPoolsTest, MallocServesExactlyTheRequestedSize) {
    const std::size_t size = GetParam();
    MallocRecorder recorder;

    void* memory = ConcurrentAllocator::getGeneral().allocate(size);
    ConcurrentAllocator::getGeneral().deallocate(memory, size);

    ASSERT_EQ(recorder.allocations().size(), 1u);
    EXPECT_EQ(recorder.allocations()[0].size, size);
    EXPECT_EQ(recorder.allocations()[0].pointer, memory);
    EXPECT_EQ(recorder.frees(), std::vector<void*>{memory});
}

INSTANTIATE_TEST_SUITE_P(Sizes, WithoutPoolsTest, ::testing::Values(8, 9, 16384, 16385));

TEST(WithoutPools, NoMemoryIsBadAlloc) {
    failNextAllocationOnThisThread();
    EXPECT_THROW(ConcurrentAllocator::getGeneral().allocate(64), std::bad_alloc);
}

TEST(WithoutPools, ANullBlockIsIgnored) {
    MallocRecorder recorder;

    ConcurrentAllocator::getGeneral().deallocate(nullptr, 16);

    EXPECT_TRUE(recorder.frees().empty());
}

// An allocator of its own whose 16-byte class (1) has pools, so the process's
// Objects keep their malloc path.
class PooledAllocatorTest : public ::testing::Test {
protected:
    static constexpr int SIXTEEN_BYTES = 1;

    ConcurrentFixedSizeAllocator* addPool(uint32_t blockCount) {
        auto* pool = new ConcurrentFixedSizeAllocator(SIXTEEN_BYTES, blockCount, "sixteen");
        mAllocator.addPool(UniquePtr<ConcurrentFixedSizeAllocator>(pool));
        return pool;
    }

    ConcurrentAllocator mAllocator;
};

TEST_F(PooledAllocatorTest, RequestsOfTheClassComeFromTheRegion) {
    ConcurrentFixedSizeAllocator* pool = addPool(2);
    MallocRecorder recorder;

    void* first = mAllocator.allocate(16);
    void* second = mAllocator.allocate(9);

    EXPECT_TRUE(pool->holds(first));
    EXPECT_TRUE(pool->holds(second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(recorder.allocations().empty());
    mAllocator.deallocate(first, 16);
    mAllocator.deallocate(second, 9);
}

TEST_F(PooledAllocatorTest, AnEmptyPoolFallsBackToMallocOfTheBlockSize) {
    addPool(1);
    void* pooled = mAllocator.allocate(16);
    MallocRecorder recorder;

    void* extra = mAllocator.allocate(10);

    ASSERT_EQ(recorder.allocations().size(), 1u);
    EXPECT_EQ(recorder.allocations()[0].size, 16u);
    EXPECT_EQ(recorder.allocations()[0].pointer, extra);
    mAllocator.deallocate(extra, 10);
    EXPECT_EQ(recorder.frees(), std::vector<void*>{extra});
    mAllocator.deallocate(pooled, 16);
}

TEST_F(PooledAllocatorTest, NoMemoryForTheFallBackIsBadAlloc) {
    addPool(1);
    void* pooled = mAllocator.allocate(16);
    failNextAllocationOnThisThread();

    EXPECT_THROW(mAllocator.allocate(16), std::bad_alloc);
    mAllocator.deallocate(pooled, 16);
}

TEST_F(PooledAllocatorTest, ABlockOfTheRegionGoesBackToItsPool) {
    ConcurrentFixedSizeAllocator* pool = addPool(1);
    void* block = mAllocator.allocate(16);
    MallocRecorder recorder;

    mAllocator.deallocate(block, 16);
    void* again = mAllocator.allocate(16);

    EXPECT_TRUE(recorder.frees().empty());
    EXPECT_TRUE(recorder.allocations().empty());
    EXPECT_EQ(again, block);
    EXPECT_TRUE(pool->holds(again));
    mAllocator.deallocate(again, 16);
}

TEST_F(PooledAllocatorTest, OtherClassesStayWithMalloc) {
    addPool(1);
    MallocRecorder recorder;

    void* memory = mAllocator.allocate(17);

    ASSERT_EQ(recorder.allocations().size(), 1u);
    EXPECT_EQ(recorder.allocations()[0].size, 17u);
    mAllocator.deallocate(memory, 17);
    EXPECT_EQ(recorder.frees(), std::vector<void*>{memory});
}

TEST_F(PooledAllocatorTest, ChainedPoolsServeInTurnAndTakeBackTheirOwnBlocks) {
    ConcurrentFixedSizeAllocator* first = addPool(1);
    ConcurrentFixedSizeAllocator* second = addPool(1);
    ASSERT_EQ(first->getNext(), second);

    void* fromFirst = mAllocator.allocate(16);
    void* fromSecond = mAllocator.allocate(16);
    EXPECT_TRUE(first->holds(fromFirst));
    EXPECT_TRUE(second->holds(fromSecond));

    mAllocator.deallocate(fromSecond, 16);
    void* again = mAllocator.allocate(16);
    EXPECT_EQ(again, fromSecond);
    mAllocator.deallocate(fromFirst, 16);
    mAllocator.deallocate(again, 16);
}

TEST(ConcurrentFixedSizeAllocator, NoMemoryForTheRegionIsBadAlloc) {
    const String name("sixteen");
    failNextAllocationOnThisThread();
    EXPECT_THROW(ConcurrentFixedSizeAllocator(1, 4, name), std::bad_alloc);
}

struct InvalidClassCase {
    const char* name;
    int sizeClass;
    const char* condition;
};

class InvalidSizeClassTest : public ::testing::TestWithParam<InvalidClassCase> {};

// The class is checked before it sizes anything: from class 29 on, the
// class's size no longer fits the 32-bit block size (a class of 40 wraps to
// blocks of 0 bytes), and one of -1 or 64 cannot even be shifted by. Large
// allocations fail meanwhile, so that a pool that took its region before it
// checked the class of 12 (4 blocks of 32768 bytes) would throw
// std::bad_alloc; what the refusal itself allocates is far smaller.
TEST_P(InvalidSizeClassTest, IsReportedAndRefusedBeforeAnythingIsAllocated) {
    const String name("invalid");
    harlix::testing::RecordingAssertionHandler handler;
    const LargeAllocationsFail noRegion(65536);

    EXPECT_THROW(ConcurrentFixedSizeAllocator(GetParam().sizeClass, 4, name), RuntimeException);

    EXPECT_EQ(handler.assertions(),
              (std::vector<harlix::testing::RecordedAssertion>{{GetParam().condition, ""}}));
}

INSTANTIATE_TEST_SUITE_P(
        Classes, InvalidSizeClassTest,
        ::testing::Values(
                InvalidClassCase{
                        "firstAboveTheLast", 12,
                        "sizeClass in range 0...ConcurrentAllocator::NUM_SIZE_CLASSES - 1 (12 in range "
                        "0...11)"},
                InvalidClassCase{
                        "terabytes", 40,
                        "sizeClass in range 0...ConcurrentAllocator::NUM_SIZE_CLASSES - 1 (40 in range "
                        "0...11)"},
                InvalidClassCase{
                        "negative", -1,
                        "sizeClass in range 0...ConcurrentAllocator::NUM_SIZE_CLASSES - 1 (-1 in range "
                        "0...11)"},
                InvalidClassCase{
                        "widerThanAShift", 64,
                        "sizeClass in range 0...ConcurrentAllocator::NUM_SIZE_CLASSES - 1 (64 in range "
                        "0...11)"}),
        [](const auto& info) { return info.param.name; });

TEST(ConcurrentFixedSizeAllocator, DeinitFreesRegionsAndForeignBlocksOnly) {
    // Owned here, not by an allocator; the second pool belongs to the first's chain.
    ConcurrentFixedSizeAllocator pool(0, 2, "eight");
    auto* second = new ConcurrentFixedSizeAllocator(0, 1, "eight, second");
    pool.append(second);
    // Blocks are handed out in address order, so the first of each pool starts its region.
    void* firstRegion = pool.allocate();
    void* pooled = pool.allocate();
    void* secondRegion = pool.allocate();
    ASSERT_TRUE(second->holds(secondRegion));
    pool.giveBack(pooled);
    second->giveBack(secondRegion);
    void* foreign = std::malloc(8);
    pool.giveBack(foreign);
    MallocRecorder recorder;

    pool.deinit();

    const std::vector<void*> frees = recorder.frees();
    auto freedOnce = [&frees](void* block) { return std::count(frees.begin(), frees.end(), block) == 1; };
    EXPECT_TRUE(freedOnce(foreign));
    EXPECT_TRUE(freedOnce(firstRegion));
    EXPECT_TRUE(freedOnce(secondRegion));
    EXPECT_EQ(std::count(frees.begin(), frees.end(), pooled), 0) << "a block inside a region is dropped";
    EXPECT_FALSE(pool.hasRegion());
    EXPECT_EQ(pool.getNext(), nullptr);
}

}  // namespace
