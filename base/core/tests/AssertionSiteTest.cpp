// Assertion sites handed to a handler of the calling thread, in process.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

#include "assertions/RecordingAssertionHandler.h"
#include "base/core/Debug.h"
#include "base/core/StringBuilder.h"
#include "base/core/tests/FailingAllocation.h"

using namespace base::core;
using harlix::testing::RecordedAssertion;
using harlix::testing::RecordingAssertionHandler;

namespace {

class AssertionSiteTest : public ::testing::Test {
protected:
    RecordingAssertionHandler handler;
};

TEST_F(AssertionSiteTest, RangeSiteReportsTheRangeAndTheValues) {
    const int argc = 0;
    HX_ASSERT_IN_RANGE(argc, 1, 10240);
    EXPECT_EQ(handler.assertions(),
              (std::vector<RecordedAssertion>{{"argc in range 1...10240 (0 in range 1...10240)", ""}}));
}

TEST_F(AssertionSiteTest, HoldingConditionsReachNoHandler) {
    const int argc = 10240;
    HX_ASSERT_IN_RANGE(argc, 1, 10240);
    HX_ASSERT(argc > 0, "never reported");
    EXPECT_TRUE(handler.assertions().empty());
}

TEST_F(AssertionSiteTest, ConditionIsNotEvaluatedWhileAssertionsAreOff) {
    int evaluations = 0;
    ARE_ASSERTIONS_ENABLED = false;
    HX_ASSERT(++evaluations == 0, "off");
    HX_ASSERT_IN_RANGE(++evaluations, 5, 6);
    ARE_ASSERTIONS_ENABLED = true;
    HX_ASSERT(++evaluations == 0, "on");
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(handler.assertions(), (std::vector<RecordedAssertion>{{"++evaluations == 0", "on"}}));
}

TEST_F(AssertionSiteTest, RangeSiteEvaluatesEachArgumentOnce) {
    int values = 0;
    int lows = 0;
    int highs = 0;
    auto next = [](int& counter) { return ++counter; };
    HX_ASSERT_IN_RANGE(next(values) + 10, next(lows), next(highs) + 1);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(lows, 1);
    EXPECT_EQ(highs, 1);
    // What was checked is what is reported.
    EXPECT_EQ(handler.assertions(),
              (std::vector<RecordedAssertion>{
                      {"next(values) + 10 in range next(lows)...next(highs) + 1 (11 in range 1...2)", ""}}));
}

// A failed growth is reported through a builder that needs to grow as well.
// When the heap has no block for it either, the nested failure must not be
// reported again (and again): the growth ends in std::bad_alloc.
TEST_F(AssertionSiteTest, GrowthFailureWhoseReportCannotGrowEndsInBadAlloc) {
    StringBuilder builder;
    for (uint32_t i = 0; i + 1 < StringBuilder::INLINE_CAPACITY; ++i) {
        builder.append(Char{'a'});
    }
    {
        // The builder's first heap storage (4 x 128 code points) and anything larger.
        const LargeAllocationsFail noLargeBlock(4 * StringBuilder::INLINE_CAPACITY * sizeof(Char));
        EXPECT_THROW(builder.append(Char{'b'}), std::bad_alloc);
    }
    EXPECT_EQ(builder.length(), StringBuilder::INLINE_CAPACITY - 1);
    EXPECT_TRUE(handler.assertions().empty());
}

struct RangeTextCase {
    const char* name;
    void (*fail)();
    const char* condition;
};

class RangeSiteTextTest : public AssertionSiteTest, public ::testing::WithParamInterface<RangeTextCase> {};

TEST_P(RangeSiteTextTest, PrintsEachValueInItsOwnType) {
    GetParam().fail();
    EXPECT_EQ(handler.assertions(), (std::vector<RecordedAssertion>{{GetParam().condition, ""}}));
}

INSTANTIATE_TEST_SUITE_P(
        Values, RangeSiteTextTest,
        ::testing::Values(
                RangeTextCase{"largestUnsigned",
                              [] {
                                  const unsigned long long size = ULLONG_MAX;
                                  HX_ASSERT_IN_RANGE(size, 0u, 16384u);
                              },
                              "size in range 0u...16384u (18446744073709551615 in range 0...16384)"},
                RangeTextCase{"aboveTheLargestSigned",
                              [] {
                                  const uint64_t offset = uint64_t{1} << 63;
                                  HX_ASSERT_IN_RANGE(offset, 0, LLONG_MAX);
                              },
                              "offset in range 0...LLONG_MAX (9223372036854775808 in range "
                              "0...9223372036854775807)"},
                RangeTextCase{"smallestSigned",
                              [] {
                                  const long long delta = LLONG_MIN;
                                  HX_ASSERT_IN_RANGE(delta, -1, 1);
                              },
                              "delta in range -1...1 (-9223372036854775808 in range -1...1)"},
                // Compared by value, not after a conversion to unsigned: -1 is below 0.
                RangeTextCase{"negativeAgainstUnsignedBounds",
                              [] {
                                  const int index = -1;
                                  HX_ASSERT_IN_RANGE(index, 0u, 10u);
                              },
                              "index in range 0u...10u (-1 in range 0...10)"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
