// The CoreFoundation stand-in's data: copies of bytes, compared by value.

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <vector>

#include "standin/CoreFoundationControl.h"

namespace {

class CFDataTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        standin::cf::clearInjectedFailures();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveBefore) << "data was leaked";
    }

private:
    CFIndex mLiveBefore = 0;
};

TEST_F(CFDataTest, HoldsACopyOfTheBytes) {
    std::vector<UInt8> bytes{1, 2, 0, 255};
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes.data(), 4);
    bytes[0] = 9;

    ASSERT_EQ(CFDataGetLength(data), 4);
    EXPECT_EQ(std::vector<UInt8>(CFDataGetBytePtr(data), CFDataGetBytePtr(data) + 4),
              (std::vector<UInt8>{1, 2, 0, 255}));
    CFRelease(data);
}

TEST_F(CFDataTest, EmptyDataHasNoBytes) {
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, nullptr, 0);

    EXPECT_EQ(CFDataGetLength(data), 0);
    EXPECT_EQ(CFDataGetBytePtr(data), nullptr);
    CFRelease(data);
}

TEST_F(CFDataTest, EqualWhenTheBytesAreEqual) {
    const UInt8 bytes[] = {7, 8, 9};
    CFDataRef first = CFDataCreate(kCFAllocatorDefault, bytes, 3);
    CFDataRef same = CFDataCreate(kCFAllocatorDefault, bytes, 3);
    CFDataRef shorter = CFDataCreate(kCFAllocatorDefault, bytes, 2);

    EXPECT_TRUE(CFEqual(first, same));
    EXPECT_FALSE(CFEqual(first, shorter));
    CFRelease(first);
    CFRelease(same);
    CFRelease(shorter);
}

TEST_F(CFDataTest, IsNeverEqualToAString) {
    // The bytes of "a" in UTF-16, as the string holds it.
    const UInt8 bytes[] = {'a', 0};
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, 2);
    CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, "a", kCFStringEncodingUTF8);

    EXPECT_FALSE(CFEqual(data, string));
    EXPECT_FALSE(CFEqual(string, data));
    CFRelease(data);
    CFRelease(string);
}

TEST_F(CFDataTest, InjectedFailureMakesCreationNull) {
    standin::cf::failNextCreations(1);
    const UInt8 byte = 1;

    EXPECT_EQ(CFDataCreate(kCFAllocatorDefault, &byte, 1), nullptr);
}

}  // namespace
