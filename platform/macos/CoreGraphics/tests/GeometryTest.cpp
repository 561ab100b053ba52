// The CoreGraphics stand-in's rectangle intersection.

#include <CoreGraphics/CoreGraphics.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct IntersectionCase {
    const char* name;
    CGRect first;
    CGRect second;
    CGRect common;
};

class IntersectionTest : public ::testing::TestWithParam<IntersectionCase> {};

void expectRect(const CGRect& actual, const CGRect& expected) {
    EXPECT_EQ(actual.origin.x, expected.origin.x);
    EXPECT_EQ(actual.origin.y, expected.origin.y);
    EXPECT_EQ(actual.size.width, expected.size.width);
    EXPECT_EQ(actual.size.height, expected.size.height);
}

TEST_P(IntersectionTest, IsTheCommonPart) {
    expectRect(CGRectIntersection(GetParam().first, GetParam().second), GetParam().common);
    expectRect(CGRectIntersection(GetParam().second, GetParam().first), GetParam().common);
}

INSTANTIATE_TEST_SUITE_P(
        Rectangles, IntersectionTest,
        ::testing::Values(IntersectionCase{"Overlapping", CGRectMake(0, 0, 100, 50),
                                           CGRectMake(60, 20, 100, 100), CGRectMake(60, 20, 40, 30)},
                          IntersectionCase{"Inside", CGRectMake(-10, -10, 100, 100), CGRectMake(5, 6, 7, 8),
                                           CGRectMake(5, 6, 7, 8)},
                          IntersectionCase{"TouchingAlongAnEdge", CGRectMake(0, 0, 10, 10),
                                           CGRectMake(10, 2, 5, 5), CGRectMake(10, 2, 0, 5)},
                          IntersectionCase{"NegativeSizeIsStandardised", CGRectMake(10, 10, -10, -10),
                                           CGRectMake(5, 5, 10, 10), CGRectMake(5, 5, 5, 5)}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(Intersection, OfRectanglesThatDoNotMeetIsNull) {
    const CGRect common = CGRectIntersection(CGRectMake(0, 0, 10, 10), CGRectMake(20, 0, 10, 10));

    EXPECT_TRUE(CGRectIsNull(common));
    EXPECT_EQ(common.size.width * common.size.height, 0);
}

TEST(Intersection, WithTheNullRectangleIsNull) {
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectNull, CGRectMake(0, 0, 10, 10))));
    EXPECT_FALSE(CGRectIsNull(CGRectZero));
}

}  // namespace
