// The Carbon stand-in's input sources and keyboard type, and their control side.

#include <Carbon/Carbon.h>
#include <gtest/gtest.h>
#include <standin/CarbonControl.h>
#include <standin/CoreFoundationControl.h>

#include <vector>

namespace {

class InputSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        standin::carbon::reset();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveBefore) << "an input source was leaked";
    }

private:
    CFIndex mLiveBefore = 0;
};

TEST_F(InputSourcesTest, WithoutSourcesTheCopiesAreNull) {
    EXPECT_EQ(TISCopyCurrentKeyboardInputSource(), nullptr);
    EXPECT_EQ(TISCopyCurrentKeyboardLayoutInputSource(), nullptr);
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("en")), nullptr);
}

TEST_F(InputSourcesTest, CopiesAreTheSourcesRetained) {
    TISInputSourceRef source = standin::carbon::createInputSource(std::vector<UInt8>{1, 2, 3});
    standin::carbon::setCurrentKeyboardLayoutInputSource(source);
    standin::carbon::setInputSourceForLanguage("en", source);
    EXPECT_EQ(CFGetRetainCount(source), 3);

    TISInputSourceRef copy = TISCopyCurrentKeyboardLayoutInputSource();
    EXPECT_EQ(copy, source);
    EXPECT_EQ(CFGetRetainCount(source), 4);
    EXPECT_EQ(TISCopyCurrentKeyboardInputSource(), nullptr);
    CFRelease(copy);

    TISInputSourceRef english = TISCopyInputSourceForLanguage(CFSTR("en"));
    EXPECT_EQ(english, source);
    CFRelease(english);
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("de")), nullptr);
    CFRelease(source);
}

TEST_F(InputSourcesTest, TheLayoutPropertyIsTheSourcesData) {
    TISInputSourceRef source = standin::carbon::createInputSource(std::vector<UInt8>{1, 2, 3});
    auto data = static_cast<CFDataRef>(TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData));

    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<UInt8>(CFDataGetBytePtr(data), CFDataGetBytePtr(data) + CFDataGetLength(data)),
              (std::vector<UInt8>{1, 2, 3}));
    EXPECT_EQ(TISGetInputSourceProperty(source, CFSTR("TISPropertyInputSourceID")), nullptr);
    CFRelease(source);
}

TEST_F(InputSourcesTest, AnInputMethodWithoutLayoutHasNoLayoutProperty) {
    TISInputSourceRef method = standin::carbon::createInputSource(std::nullopt);

    EXPECT_EQ(TISGetInputSourceProperty(method, kTISPropertyUnicodeKeyLayoutData), nullptr);
    CFRelease(method);
}

TEST_F(InputSourcesTest, TheKeyboardTypeIsSetByTheControlSide) {
    EXPECT_EQ(LMGetKbdType(), 40);
    standin::carbon::setKeyboardType(43);
    EXPECT_EQ(LMGetKbdType(), 43);
    standin::carbon::reset();
    EXPECT_EQ(LMGetKbdType(), 40);
}

}  // namespace
