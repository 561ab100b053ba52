// Arcs of the Cairo output keep at most two full turns of their sweep, of the
// same parity, so that a stream cannot make cairo lay down thousands of turns.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "windowing-system/graphics/cairo/ArcSweep.h"

namespace {

using harlix::graphics::arcEndWithinTwoTurns;
using harlix::graphics::arcNegativeEndWithinTwoTurns;

constexpr double PI = std::numbers::pi;

struct SweepCase {
    const char* name;
    double start;
    double end;
    double expectedEnd;  // of arc; arcNegative is checked on the mirrored case
};

class ArcSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ArcSweepTest, KeepsAtMostTwoTurnsOfTheSameParity) {
    const SweepCase& c = GetParam();
    EXPECT_NEAR(arcEndWithinTwoTurns(c.start, c.end), c.expectedEnd, 1e-9);
    EXPECT_NEAR(arcNegativeEndWithinTwoTurns(-c.start, -c.end), -c.expectedEnd, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ArcSweepTest,
                         ::testing::Values(SweepCase{"shortSweep", 0, 1, 1},
                                           SweepCase{"exactlyTwoTurns", 0, 4 * PI, 4 * PI},
                                           SweepCase{"twoAndAHalfTurns", 0, 5 * PI, 5 * PI},
                                           SweepCase{"threeAndAHalfTurnsKeepOneAndAHalf", 0, 7 * PI, 3 * PI},
                                           SweepCase{"fourTurnsAndABitKeepTwoAndTheBit", 1, 1 + 8 * PI + 0.5,
                                                     1 + 4 * PI + 0.5},
                                           SweepCase{"againstTheDirectionIsLeftToCairo", 0, -10, -10},
                                           // 10^6 radians are 159,154 whole turns (an even count) and a bit.
                                           SweepCase{"aMillionRadiansKeepTwoTurnsAndTheBit", 0, 1e6,
                                                     4 * PI + (1e6 - 159154 * 2 * PI)}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return std::string(info.param.name);
                         });

// Past 2^53 turns a subtraction can no longer tell the part short of a turn.
// What cairo is handed then sweeps at most three turns (nothing, where the
// start angle is too large to tell a turn from it).
TEST(ArcSweep, SweepsOfAnyFiniteLengthKeepAtMostThreeTurns) {
    const double largest = std::numeric_limits<double>::max();
    for (const auto& [start, end] :
         {std::pair{0.0, 1e20}, std::pair{0.0, 1e200}, std::pair{0.0, largest},
          std::pair{-5.4106982292394343e160, 1.740036549224e-312}, std::pair{-1e300, 1e300}}) {
        const double sweep = arcEndWithinTwoTurns(start, end) - start;
        EXPECT_GE(sweep, 0) << start << " to " << end;
        EXPECT_LE(sweep, 6 * PI) << start << " to " << end;
        const double negativeSweep = -start - arcNegativeEndWithinTwoTurns(-start, -end);
        EXPECT_GE(negativeSweep, 0) << -start << " to " << -end;
        EXPECT_LE(negativeSweep, 6 * PI) << -start << " to " << -end;
    }
}

TEST(ArcSweep, EndsThatAreNoNumberOrInfiniteAreLeftToCairo) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(arcEndWithinTwoTurns(0, infinity), infinity);
    EXPECT_EQ(arcNegativeEndWithinTwoTurns(0, -infinity), -infinity);
    EXPECT_TRUE(std::isnan(arcEndWithinTwoTurns(0, std::nan(""))));
}

}  // namespace
