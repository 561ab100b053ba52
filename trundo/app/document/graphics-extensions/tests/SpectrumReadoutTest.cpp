// The spectrum readout: bin magnitudes (square root of the power, times 5.6)
// copied from a hand-built engine block when its update counter changes.

#include <vector>

#include "ReadoutFixture.h"
#include "base/core/Exceptions.h"
#include "trundo/app/document/graphics-extensions/SpectrumReadoutVisualizationData.h"

namespace harlix::testing {
namespace {

using document::SpectrumReadoutVisualizationData;
using Values = std::vector<float>;

class SpectrumReadoutTest : public ReadoutTest {
protected:
    void create(EngineBlock& block, int32_t log2Size) { init(readout, over(block).i32(log2Size)); }

    SpectrumReadoutVisualizationData readout;
};

TEST_F(SpectrumReadoutTest, IsEmptyUntilTheFirstUpdate) {
    SpectrumReadoutBlock block(2);
    create(block, 2);
    EXPECT_TRUE(readout.getArrayValues().empty());
}

// N = 4: bins 0, 1 and 2.
TEST_F(SpectrumReadoutTest, KeepsTheScaledMagnitudeOfEveryBin) {
    SpectrumReadoutBlock block(2);
    block.publish(0, Values{0, 1, 4});
    create(block, 2);
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{0, 5.6f, 2 * 5.6f}));
}

TEST_F(SpectrumReadoutTest, AnUnchangedCounterKeepsTheValues) {
    SpectrumReadoutBlock block(1);
    block.publish(4, Values{1, 1});
    create(block, 1);
    readout.beginFrame();
    block.publish(4, Values{4, 4});
    readout.beginFrame();
    EXPECT_EQ(valuesOf(readout), (Values{5.6f, 5.6f}));
}

TEST_F(SpectrumReadoutTest, AnEngineThatHasNotPublishedYetIsNotRead) {
    SpectrumReadoutBlock block(1);
    block.put(0, int32_t{-1});
    create(block, 1);
    readout.beginFrame();
    EXPECT_TRUE(readout.getArrayValues().empty());
}

struct SizeCase {
    int32_t log2Size;
    size_t values;  // N / 2 + 1
};

class SpectrumSizeTest : public SpectrumReadoutTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SpectrumSizeTest, HoldsHalfTheTransformAndOneBin) {
    SpectrumReadoutBlock block(GetParam().log2Size);
    block.put(0, int32_t{0});
    create(block, GetParam().log2Size);
    readout.beginFrame();
    EXPECT_EQ(readout.getArrayValues().size(), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpectrumSizeTest,
                         ::testing::Values(SizeCase{0, 1}, SizeCase{1, 2}, SizeCase{10, 513},
                                           SizeCase{14, 8193}));

// log2Size 3 asks for five bins; the block holds two.
TEST_F(SpectrumReadoutTest, AShortBlockKeepsTheBinsReadAndIsNotReadAgain) {
    EngineBlock shortBlock(4 + 2 * 4);
    shortBlock.put(0, int32_t{2});
    shortBlock.put(4, 1.0f);
    shortBlock.put(8, 4.0f);
    create(shortBlock, 3);
    EXPECT_THROW(readout.beginFrame(), base::core::EOSException);
    EXPECT_EQ(valuesOf(readout), (Values{5.6f, 2 * 5.6f}));
    // The counter was taken before the bins: the same update is skipped.
    EXPECT_NO_THROW(readout.beginFrame());
    EXPECT_EQ(valuesOf(readout), (Values{5.6f, 2 * 5.6f}));
}

// 2^29 + 1 bins asked for: only what the block holds is taken.
TEST_F(SpectrumReadoutTest, TheLargestSizeTakesNoMoreThanTheBlockHolds) {
    EngineBlock smallBlock(4 + 3 * 4);
    smallBlock.put(0, int32_t{0});
    create(smallBlock, 30);
    EXPECT_THROW(readout.beginFrame(), base::core::EOSException);
    EXPECT_EQ(readout.getArrayValues().size(), 3u);
}

class SpectrumExponentTest : public SpectrumReadoutTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SpectrumExponentTest, OutsideZeroToThirtyIsRefused) {
    SpectrumReadoutBlock block(0);
    EXPECT_THROW(create(block, GetParam()), base::core::RuntimeException);
}

INSTANTIATE_TEST_SUITE_P(Exponents, SpectrumExponentTest, ::testing::Values(-1, 31, 32, INT32_MIN));

}  // namespace
}  // namespace harlix::testing
