// The array readout: values copied from a hand-built engine block when its
// update counter changes.

#include <cstdint>
#include <vector>

#include "ReadoutFixture.h"
#include "base/core/Exceptions.h"
#include "trundo/app/document/graphics-extensions/ArrayReadoutVisualizationData.h"

namespace harlix::testing {
namespace {

using document::ArrayReadoutVisualizationData;
using Values = std::vector<float>;

class ArrayReadoutTest : public ReadoutTest {
protected:
    // A readout of count values over the block.
    void create(EngineBlock& block, int32_t count) { init(readout, over(block).i32(count)); }

    ArrayReadoutVisualizationData readout;
};

TEST_F(ArrayReadoutTest, HoldsCountZerosUntilTheFirstUpdate) {
    ArrayReadoutBlock block(3);
    create(block, 3);
    EXPECT_EQ(valuesOf(readout), (Values{0, 0, 0}));
}

TEST_F(ArrayReadoutTest, TheFirstUpdateCopiesTheValues) {
    ArrayReadoutBlock block(3);
    block.publish(0, Values{1.5f, -2, 0.25f});
    create(block, 3);
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{1.5f, -2, 0.25f}));
}

TEST_F(ArrayReadoutTest, AnUnchangedCounterKeepsTheValuesEvenWhenTheBlockChanged) {
    ArrayReadoutBlock block(2);
    block.publish(7, Values{1, 2});
    create(block, 2);
    readout.beginFrame();
    block.publish(7, Values{3, 4});
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{1, 2}));
    block.publish(8, Values{5, 6});
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{5, 6}));
}

TEST_F(ArrayReadoutTest, AnEngineThatHasNotPublishedYetIsNotRead) {
    ArrayReadoutBlock block(2);
    block.put(0, int32_t{-1});
    block.put(4, 9.0f);
    create(block, 2);
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{0, 0}));
}

TEST_F(ArrayReadoutTest, CountZeroReadsOnlyTheCounter) {
    EngineBlock counterOnly(4);
    counterOnly.put(0, int32_t{3});
    create(counterOnly, 0);
    EXPECT_NO_THROW(readout.beginFrame());
    EXPECT_TRUE(readout.getArrayValues().empty());
}

// The block holds the counter and two of three values.
TEST_F(ArrayReadoutTest, AShortBlockKeepsWhatWasReadAndTriesAgainNextFrame) {
    EngineBlock shortBlock(4 + 2 * 4);
    shortBlock.put(0, int32_t{1});
    shortBlock.put(4, 0.5f);
    shortBlock.put(8, 0.75f);
    create(shortBlock, 3);
    EXPECT_THROW(readout.beginFrame(), base::core::EOSException);
    EXPECT_EQ(valuesOf(readout), (Values{0.5f, 0.75f, 0}));
    // The counter was not taken: the same update is read again.
    EXPECT_THROW(readout.beginFrame(), base::core::EOSException);
}

TEST_F(ArrayReadoutTest, WithoutABlockNothingIsRead) {
    RenderCommandWriter operands;
    operands.i64(0).i32(16).i32(2);
    init(readout, operands);
    EXPECT_NO_THROW(readout.beginFrame());
    EXPECT_EQ(valuesOf(readout), (Values{0, 0}));
}

class ArrayReadoutCountTest : public ArrayReadoutTest, public ::testing::WithParamInterface<int32_t> {};

// Before anything is allocated for it.
TEST_P(ArrayReadoutCountTest, OutsideZeroToTheLargestIsRefused) {
    ArrayReadoutBlock block(1);
    EXPECT_THROW(create(block, GetParam()), base::core::RuntimeException);
    EXPECT_TRUE(readout.getArrayValues().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, ArrayReadoutCountTest,
                         ::testing::Values(-1, ArrayReadoutVisualizationData::MAX_COUNT + 1, INT32_MIN));

TEST_F(ArrayReadoutTest, ANegativeSizeIsRefused) {
    ArrayReadoutBlock block(1);
    RenderCommandWriter operands;
    operands.i64(block.address()).i32(-8).i32(1);
    EXPECT_THROW(init(readout, operands), base::core::RuntimeException);
}

}  // namespace
}  // namespace harlix::testing
