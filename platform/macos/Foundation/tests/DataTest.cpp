// The Foundation stand-in's data: bytes copied in when made, or lent by the
// caller and read in place.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include "LeakCheck.h"

namespace {

using foundation_test::LeakCheckedTest;

class DataTest : public LeakCheckedTest {};

TEST_F(DataTest, CopiedBytesStayAsTheyWereWhenMade) {
    unsigned char bytes[] = {1, 2, 3};
    ns::NSData* data = ns::NSData::dataWithBytes(bytes, sizeof bytes);
    bytes[0] = 9;

    ASSERT_EQ(data->length(), 3u);
    EXPECT_NE(data->bytes(), static_cast<const void*>(bytes));
    EXPECT_EQ(static_cast<const unsigned char*>(data->bytes())[0], 1);
}

TEST_F(DataTest, LentBytesAreReadWhereTheyLie) {
    unsigned char bytes[] = {1, 2, 3};
    ns::NSData* data = ns::NSData::dataWithBytesNoCopy(bytes, sizeof bytes);

    EXPECT_EQ(data->bytes(), static_cast<const void*>(bytes));
    EXPECT_EQ(data->length(), 3u);
}

TEST_F(DataTest, EqualContentMakesEqualDataHoweverItIsHeld) {
    const unsigned char bytes[] = {1, 2, 3};
    const unsigned char other[] = {1, 2, 4};
    ns::NSData* copied = ns::NSData::dataWithBytes(bytes, sizeof bytes);
    ns::NSData* lent = ns::NSData::dataWithBytesNoCopy(bytes, sizeof bytes);

    EXPECT_TRUE(copied->isEqual(lent));
    EXPECT_EQ(copied->hash(), lent->hash());
    EXPECT_FALSE(copied->isEqual(ns::NSData::dataWithBytesNoCopy(other, sizeof other)));
    EXPECT_FALSE(copied->isEqual(ns::NSData::dataWithBytesNoCopy(bytes, 2)));
    EXPECT_TRUE(ns::NSData::dataWithBytes(nullptr, 0)->isEqual(ns::NSData::dataWithBytesNoCopy(nullptr, 0)));
}

}  // namespace
