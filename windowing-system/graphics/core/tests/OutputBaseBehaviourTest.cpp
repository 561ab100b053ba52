// What the drawing-output base does for the backends that keep it: striped
// rectangles through the output's own operations, no blur, and the framing of
// batched commands; and how much both backends lengthen dashes.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;
using graphics::NativeRenderCommandColor;
using graphics::NativeRenderCommandGraphicsOutput;

constexpr double SQRT_HALF = 0.7071067811865476;
const NativeRenderCommandColor A = NativeRenderCommandColor::fromARGB(0xFF000000);
const NativeRenderCommandColor B = NativeRenderCommandColor::fromARGB(0x80FFFFFF);

class StripedRectTest : public ::testing::Test {
protected:
    void paint(long long x, long long y, int width, int height, long long offset, int stripeWidth) {
        output.NativeRenderCommandGraphicsOutput::paintStripedRect(x, y, width, height, A, B, offset,
                                                                   stripeWidth);
    }
    // The x of every stripe rectangle, in order.
    std::vector<double> stripeStarts() const {
        std::vector<double> starts;
        for (const std::string& line : log.lines()) {
            if (line.starts_with("out.rectangle(") && !line.starts_with("out.rectangle(0, 0,")) {
                starts.push_back(std::stod(line.substr(14)));
            }
        }
        return starts;
    }

    CallLog log;
    RecordingGraphicsOutput output{log, "out"};
};

TEST_F(StripedRectTest, ClipsRotatesAndFillsAlternatingStripes) {
    paint(3, -4, 10, 10, 0, 4);
    Lines expected = {"out.save()",
                      "out.translate(3, -4)",
                      "out.rectangle(0, 0, 10, 10)",
                      "out.clip()",
                      "out.rotate(0.7853981633974483)",
                      "out.setFillRule(1)",
                      "out.setLineWidth(4)",
                      "out.setLineCap(1)"};
    for (int stripe = 0; stripe < 6; ++stripe) {
        const int t = -4 + 4 * stripe;
        expected.push_back("out.rectangle(" + describe(double{t * 1.0}) + ", " + describe(-10 * SQRT_HALF) +
                           ", 4, " + describe(20 * SQRT_HALF) + ")");
        expected.push_back("out.doSetColor(" + describe(stripe % 2 == 0 ? A : B) + ")");
        expected.push_back("out.fill()");
    }
    expected.push_back("out.restore()");
    EXPECT_EQ(log.lines(), expected);
}

struct OffsetCase {
    long long offset;
    std::vector<double> starts;
};

class StripeOffsetTest : public StripedRectTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(StripeOffsetTest, OffsetShiftsEveryStripeAlongTheStripes) {
    paint(0, 0, 10, 10, GetParam().offset, 4);
    EXPECT_EQ(stripeStarts(), GetParam().starts);
}

// The remainder keeps the sign of the offset.
INSTANTIATE_TEST_SUITE_P(Offsets, StripeOffsetTest,
                         ::testing::Values(OffsetCase{0, {-4, 0, 4, 8, 12, 16}},
                                           OffsetCase{5, {-3, 1, 5, 9, 13, 17}},
                                           OffsetCase{-1, {-5, -1, 3, 7, 11, 15, 19}},
                                           OffsetCase{-8, {-4, 0, 4, 8, 12, 16}}));

struct NothingCase {
    const char* name;
    int width;
    int height;
    int stripeWidth;
};

class StripesDrawNothingTest : public StripedRectTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(StripesDrawNothingTest, CallsNoOperation) {
    paint(1, 1, GetParam().width, GetParam().height, 3, GetParam().stripeWidth);
    EXPECT_EQ(log.lines(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, StripesDrawNothingTest,
                         ::testing::Values(NothingCase{"zeroWidth", 0, 10, 4},
                                           NothingCase{"zeroHeight", 10, 0, 4},
                                           NothingCase{"zeroStripeWidth", 10, 10, 0},
                                           NothingCase{"negativeStripeWidth", 10, 10, -3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StripedRectTest, SidesAddUpBeyond32Bits) {
    // limit = 2 x (2^31 - 1) = 4294967294: stripes from -2^30 in steps of 2^30.
    paint(0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 1 << 30);
    EXPECT_EQ(stripeStarts(),
              (std::vector<double>{-1073741824.0, 0.0, 1073741824.0, 2147483648.0, 3221225472.0}));
}

TEST_F(StripedRectTest, TheSmallestWidthIsNegatedWithoutOverflow) {
    // limit = -2^31 + 2^31 - 1 = -1; from t = (-5 mod 10) - 10 = -15: stripes at -15 and -5, each
    // from -width x sqrt(1/2) = 2^31 x sqrt(1/2), as long as (width + height) x sqrt(1/2).
    paint(0, 0, INT_MIN, INT_MAX, -5, 10);
    const std::string rest =
            ", " + describe(2147483648.0 * SQRT_HALF) + ", 10, " + describe(-SQRT_HALF) + ")";
    Lines stripes;
    for (const std::string& line : log.lines()) {
        if (line.starts_with("out.rectangle(-")) {
            stripes.push_back(line);
        }
    }
    EXPECT_EQ(stripes, (Lines{"out.rectangle(-15" + rest, "out.rectangle(-5" + rest}));
}

TEST_F(StripedRectTest, ColoursPassThroughTheAdjustment) {
    output.setColorAdjustment(0, 0.05f);
    paint(0, 0, 1, 1, 0, 4);
    const NativeRenderCommandColor liftedBlack{0.05f, 0.05f, 0.05f, 1};
    EXPECT_EQ(log.lines()[9], "out.doSetColor(" + describe(liftedBlack) + ")");
}

TEST_F(StripedRectTest, BaseBlurDoesNothing) {
    output.NativeRenderCommandGraphicsOutput::blurRect(0, 0, 10, 10, 2, 2);
    EXPECT_EQ(log.lines(), Lines{});
}

struct BatchCase {
    const char* name;
    std::vector<uint8_t> block;
    uint64_t consumed;
};

class BatchFramingTest : public StripedRectTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchFramingTest, ConsumesTheBlock) {
    std::vector<uint8_t> stream = GetParam().block;
    stream.resize(stream.size() + 3, 0xEE);  // what follows the block
    base::core::MemoryInputStream in(stream.data(), stream.size(), base::core::ENDIAN_LITTLE);
    output.NativeRenderCommandGraphicsOutput::batchedCommands(in);
    EXPECT_EQ(in.getPosition(), GetParam().consumed);
}

// Mode byte, i32 quad count, i32 data size, then the data (mode 0) or its address (mode 1).
INSTANTIATE_TEST_SUITE_P(
        Modes, BatchFramingTest,
        ::testing::Values(BatchCase{"inlineData", {0, 1, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB}, 11},
                          BatchCase{
                                  "nativeAddress", {1, 1, 0, 0, 0, 64, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 17},
                          BatchCase{"noData", {2, 1, 0, 0, 0, 64, 0, 0, 0}, 9},
                          // More inline data than is left: the rest of the stream.
                          BatchCase{"inlineDataBeyondTheEnd", {0, 1, 0, 0, 0, 100, 0, 0, 0, 0xAA}, 13},
                          // The size counts as unsigned.
                          BatchCase{"inlineDataSizeAsUnsigned", {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 12}),
        [](const auto& info) { return info.param.name; });

TEST_F(StripedRectTest, BatchWithoutItsModeByteEndsTheStream) {
    base::core::MemoryInputStream in(nullptr, 0, base::core::ENDIAN_LITTLE);
    EXPECT_THROW(output.NativeRenderCommandGraphicsOutput::batchedCommands(in), base::core::EOSException);
}

}  // namespace
}  // namespace harlix::testing
