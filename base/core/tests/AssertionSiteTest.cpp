// Assertion sites handed to a handler of the calling thread, in process.

#include <gtest/gtest.h>

#include <string>

#include "base/core/Debug.h"

using namespace base::core;

namespace {

struct Failure {
    std::string condition;
    std::string message;
    int calls = 0;
};

thread_local Failure lastFailure;

bool recordFailure(const String& condition, const String& message, const char*, const char*, int,
                   std::atomic<bool>*) {
    lastFailure.condition = condition.getStdString();
    lastFailure.message = message.getStdString();
    ++lastFailure.calls;
    return false;
}

class AssertionSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        lastFailure = {};
        pushAssertionFailedHandlerForCurrentThread(&recordFailure);
    }
    void TearDown() override { popAssertionFailedHandlerForCurrentThread(); }
};

TEST_F(AssertionSiteTest, RangeSiteReportsTheRangeAndTheValues) {
    const int argc = 0;
    HX_ASSERT_IN_RANGE(argc, 1, 10240);
    EXPECT_EQ(lastFailure.condition, "argc in range 1...10240 (0 in range 1...10240)");
    EXPECT_EQ(lastFailure.message, "");
}

TEST_F(AssertionSiteTest, HoldingConditionsReachNoHandler) {
    const int argc = 10240;
    HX_ASSERT_IN_RANGE(argc, 1, 10240);
    HX_ASSERT(argc > 0, "never reported");
    EXPECT_EQ(lastFailure.calls, 0);
}

TEST_F(AssertionSiteTest, ConditionIsNotEvaluatedWhileAssertionsAreOff) {
    int evaluations = 0;
    ARE_ASSERTIONS_ENABLED = false;
    HX_ASSERT(++evaluations == 0, "off");
    ARE_ASSERTIONS_ENABLED = true;
    HX_ASSERT(++evaluations == 0, "on");
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(lastFailure.calls, 1);
    EXPECT_EQ(lastFailure.condition, "++evaluations == 0");
    EXPECT_EQ(lastFailure.message, "on");
}

}  // namespace
