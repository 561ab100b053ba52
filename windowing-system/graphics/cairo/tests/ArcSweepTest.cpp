// Arcs of the Cairo output keep at most two full turns of their sweep, of the
// same parity, so that a stream cannot make cairo lay down thousands of turns.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "windowing-system/graphics/cairo/ArcSweep.h"

namespace {

using harlix::graphics::ArcAngles;
using harlix::graphics::arcNegativeWithinTwoTurns;
using harlix::graphics::arcWithinTwoTurns;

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
    const ArcAngles angles = arcWithinTwoTurns(c.start, c.end);
    EXPECT_EQ(angles.start, c.start);
    EXPECT_NEAR(angles.end, c.expectedEnd, 1e-9);
    const ArcAngles negative = arcNegativeWithinTwoTurns(-c.start, -c.end);
    EXPECT_EQ(negative.start, -c.start);
    EXPECT_NEAR(negative.end, -c.expectedEnd, 1e-9);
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
// What cairo is handed then still sweeps at most three turns.
TEST(ArcSweep, SweepsOfAnyFiniteLengthKeepAtMostThreeTurns) {
    const double largest = std::numeric_limits<double>::max();
    for (const auto& [start, end] :
         {std::pair{0.0, 1e20}, std::pair{0.0, 1e200}, std::pair{0.0, largest},
          std::pair{-5.4106982292394343e160, 1.740036549224e-312}, std::pair{-1e300, 1e300}}) {
        const ArcAngles angles = arcWithinTwoTurns(start, end);
        EXPECT_GE(angles.end - angles.start, 0) << start << " to " << end;
        EXPECT_LE(angles.end - angles.start, 6 * PI) << start << " to " << end;
        const ArcAngles negative = arcNegativeWithinTwoTurns(-start, -end);
        EXPECT_GE(negative.start - negative.end, 0) << -start << " to " << -end;
        EXPECT_LE(negative.start - negative.end, 6 * PI) << -start << " to " << -end;
    }
}

// At 8.3e16 radians neighbouring angles lie 16 apart, so cairo's halving of
// a sweep of 16 would give back one of its ends, forever. Taken within a turn
// of zero, the start points the same way and the sweep halves.
TEST(ArcSweep, AStartTooLargeToHalveASweepIsTakenWithinATurn) {
    const double start = 8.284850566497237e16;
    const double end = std::nextafter(start, INFINITY);
    ASSERT_EQ(end - start, 16);
    for (const ArcAngles& angles : {arcWithinTwoTurns(start, end), arcNegativeWithinTwoTurns(end, start)}) {
        EXPECT_LT(std::abs(angles.start), 2 * PI);
        EXPECT_NEAR(std::abs(angles.end - angles.start), 16, 1e-9);
    }
}

TEST(ArcSweep, AStartPastATurnIsTakenAWholeTurnBack) {
    const ArcAngles angles = arcWithinTwoTurns(10, 11);
    EXPECT_NEAR(angles.start, 10 - 2 * PI, 1e-12);
    EXPECT_NEAR(angles.end, 11 - 2 * PI, 1e-12);
    const ArcAngles negative = arcNegativeWithinTwoTurns(-10, -11);
    EXPECT_NEAR(negative.start, 2 * PI - 10, 1e-12);
    EXPECT_NEAR(negative.end, 2 * PI - 11, 1e-12);
}

TEST(ArcSweep, AnglesThatAreNoNumberOrInfiniteAreLeftToCairo) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(arcWithinTwoTurns(0, infinity).end, infinity);
    EXPECT_EQ(arcNegativeWithinTwoTurns(0, -infinity).end, -infinity);
    EXPECT_TRUE(std::isnan(arcWithinTwoTurns(0, std::nan("")).end));
    EXPECT_EQ(arcWithinTwoTurns(infinity, 0).start, infinity);
}

}  // namespace
