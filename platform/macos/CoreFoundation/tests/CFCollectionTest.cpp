// The CoreFoundation stand-in's numbers and dictionaries, and equality across types.

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include "standin/CoreFoundationControl.h"

namespace {

CFNumberRef number(int64_t value) {
    return CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &value);
}

CFMutableDictionaryRef dictionary() {
    return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

class CFCollectionTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveBefore) << "an object was leaked";
    }

private:
    CFIndex mLiveBefore = 0;
};

TEST_F(CFCollectionTest, NumbersHoldA64BitValue) {
    CFNumberRef big = number(0x100000A11);
    int64_t value = 0;

    EXPECT_EQ(CFGetTypeID(big), CFNumberGetTypeID());
    EXPECT_TRUE(CFNumberGetValue(big, kCFNumberSInt64Type, &value));
    EXPECT_EQ(value, 0x100000A11);
    EXPECT_FALSE(CFNumberGetValue(big, 3, &value));
    EXPECT_EQ(CFNumberCreate(kCFAllocatorDefault, 3, &value), nullptr);
    CFRelease(big);
}

TEST_F(CFCollectionTest, EqualityNeedsTheSameTypeAndValue) {
    CFNumberRef one = number(1);
    CFNumberRef otherOne = number(1);
    CFNumberRef two = number(2);

    EXPECT_TRUE(CFEqual(one, otherOne));
    EXPECT_FALSE(CFEqual(one, two));
    EXPECT_FALSE(CFEqual(one, CFSTR("1")));
    CFRelease(one);
    CFRelease(otherOne);
    CFRelease(two);
}

TEST_F(CFCollectionTest, DictionariesRetainWhatTheyHoldAndFindKeysByValue) {
    CFMutableDictionaryRef matching = dictionary();
    CFStringRef key =
            CFStringCreateWithCString(kCFAllocatorDefault, "IOProviderClass", kCFStringEncodingUTF8);
    CFNumberRef first = number(1);
    CFNumberRef second = number(2);

    CFDictionarySetValue(matching, key, first);
    EXPECT_EQ(CFGetRetainCount(first), 2);
    CFDictionarySetValue(matching, CFSTR("IOProviderClass"), second);
    EXPECT_EQ(CFGetRetainCount(first), 1) << "the replaced value is released";
    EXPECT_EQ(CFDictionaryGetCount(matching), 1);
    EXPECT_EQ(CFDictionaryGetValue(matching, CFSTR("IOProviderClass")), second);
    EXPECT_EQ(CFDictionaryGetValue(matching, CFSTR("IORegistryEntryID")), nullptr);

    CFRelease(key);
    CFRelease(first);
    CFRelease(second);
    CFRelease(matching);
}

TEST_F(CFCollectionTest, DictionariesAreEqualWithEqualValuesUnderEqualKeys) {
    CFMutableDictionaryRef a = dictionary();
    CFMutableDictionaryRef b = dictionary();
    CFDictionarySetValue(a, CFSTR("k"), CFSTR("v"));
    EXPECT_FALSE(CFEqual(a, b));
    CFDictionarySetValue(b, CFSTR("k"), CFSTR("v"));
    EXPECT_TRUE(CFEqual(a, b));
    CFDictionarySetValue(b, CFSTR("k"), CFSTR("w"));
    EXPECT_FALSE(CFEqual(a, b));
    CFRelease(a);
    CFRelease(b);
}

TEST_F(CFCollectionTest, CreationsFailWhenTestsSaySo) {
    standin::cf::failNextCreations(2);
    EXPECT_EQ(number(1), nullptr);
    EXPECT_EQ(dictionary(), nullptr);
    standin::cf::clearInjectedFailures();
}

}  // namespace
