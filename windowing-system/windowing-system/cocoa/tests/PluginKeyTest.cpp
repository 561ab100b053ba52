// Key events of other processes' plug-in windows, forwarded to the Java side
// of the window they name, and the notifications that are dropped.

#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/CarbonControl.h>
#include <standin/FoundationControl.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "HXDisplay.h"
#include "JavaDisplay.h"
#include "JavaWindow.h"

namespace {

using ns::NSNumber;
using ns::Ref;
using windowing_test::JavaWindow;

constexpr NSUInteger CAPS_LOCK = 1ul << 16;
constexpr NSUInteger SHIFT = 1ul << 17;
constexpr NSUInteger COMMAND = 1ul << 20;

class PluginKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::carbon::reset();
        standin::appkit::takeActivations();
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        mDisplay->setJavaDisplay(mJava.wrapper());
        mJava.takeCalls();
    }

    void TearDown() override {
        mDisplay = nullptr;
        standin::foundation::runMainLoopUntilIdle();
    }

    // What another process posts for a key of its plug-in window.
    ns::NSMutableDictionary* keyInfo(NSInteger windowId, NSInteger keyCode, const char* characters,
                                     NSUInteger modifiers, NSInteger mouseButtons, double timeStamp) {
        ns::NSMutableDictionary* info = ns::NSMutableDictionary::dictionary();
        info->setObjectForKey(NSNumber::numberWithInteger(windowId), NSSTR("windowId"));
        info->setObjectForKey(NSNumber::numberWithInteger(keyCode), NSSTR("keyCode"));
        info->setObjectForKey(NSNumber::numberWithBool(true), NSSTR("isARepeat"));
        info->setObjectForKey(NSNumber::numberWithInteger(static_cast<NSInteger>(modifiers)),
                              NSSTR("modifierFlags"));
        info->setObjectForKey(NSNumber::numberWithInteger(mouseButtons), NSSTR("pressedMouseButtons"));
        info->setObjectForKey(ns::NSString::stringWithUTF8String(characters),
                              NSSTR("charactersIgnoringModifiers"));
        info->setObjectForKey(NSNumber::numberWithDouble(timeStamp), NSSTR("timeStamp"));
        return info;
    }

    static void post(const char* name, ns::NSDictionary* info) {
        ns::NSDistributedNotificationCenter::defaultCenter()->postNotificationName(
                ns::NSString::stringWithUTF8String(name), NSSTR("com.harlix.plugin-host"), info);
    }

    ns::NSAutoreleasePool mPool;
    windowing_test::JavaDisplay mJava;
    Ref<HXDisplay> mDisplay;
    Ref<JavaWindow> mWindow = JavaWindow::make();
};

TEST_F(PluginKeyTest, KeysReachTheNamedWindowWithJavasCodes) {
    // No keyboard layout: the layout's code comes from the characters sent.
    post("HarlixPluginWindowKeyDown", keyInfo(mWindow->windowNumber(), 0, "a", SHIFT | CAPS_LOCK, 2, 12.5));
    // Key 12 is Q in the English layout, whatever the sender's layout made of it.
    post("HarlixPluginWindowKeyUp", keyInfo(mWindow->windowNumber(), 12, "a", COMMAND, 4, 0.001));

    EXPECT_EQ(mWindow->takeCalls(),
              (std::vector<std::string>{"handleKeyPressedEvent 12500000000 1 2 true 0 1 1 true",
                                        "handleKeyReleasedEvent 1000000 4 4 false 12 1 17"}));
    EXPECT_TRUE(mJava.takeCalls().empty());
}

TEST_F(PluginKeyTest, TimesJavaCannotHoldAreHeldToItsLimits) {
    struct Case {
        double timeStamp;
        const char* javaTime;
    };
    // Seconds from another process: anything a double can be.
    const Case cases[] = {
            {std::numeric_limits<double>::quiet_NaN(), "0"},
            {std::numeric_limits<double>::infinity(), "9223372036854775807"},
            {1e10, "9223372036854775807"},
            {-std::numeric_limits<double>::infinity(), "-9223372036854775808"},
    };
    for (const Case& each : cases) {
        post("HarlixPluginWindowKeyDown", keyInfo(mWindow->windowNumber(), 0, "a", 0, 0, each.timeStamp));

        EXPECT_EQ(mWindow->takeCalls(),
                  std::vector<std::string>{"handleKeyPressedEvent " + std::string(each.javaTime) +
                                           " 0 0 false 0 1 1 true"});
    }
}

TEST_F(PluginKeyTest, AWindowThatJavaDisposedHearsNothing) {
    mWindow->dispose();
    // A call on the missing Java object would raise, and the raised exception
    // would be described on standard error.
    ::testing::internal::CaptureStderr();
    post("HarlixPluginWindowKeyDown", keyInfo(mWindow->windowNumber(), 0, "a", 0, 0, 1));
    post("HarlixPluginWindowKeyUp", keyInfo(mWindow->windowNumber(), 0, "a", 0, 0, 1));
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(errors, "");
    EXPECT_TRUE(mWindow->takeCalls().empty());
}

struct Malformed {
    const char* name;
    const char* key;
    // nil: the key is left out.
    ns::NSObject* (*value)();
};

void PrintTo(const Malformed& malformed, std::ostream* out) {
    *out << malformed.name;
}

class MalformedPluginKeyTest : public PluginKeyTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedPluginKeyTest, IsIgnored) {
    for (const char* name : {"HarlixPluginWindowKeyDown", "HarlixPluginWindowKeyUp"}) {
        ns::NSMutableDictionary* info = keyInfo(mWindow->windowNumber(), 0, "a", 0, 0, 1);
        ns::NSString* key = ns::NSString::stringWithUTF8String(GetParam().key);
        if (GetParam().value == nullptr) {
            info->removeObjectForKey(key);
        } else {
            info->setObjectForKey(GetParam().value(), key);
        }
        post(name, info);
    }
    EXPECT_TRUE(mWindow->takeCalls().empty());
    EXPECT_FALSE(harlix::testing::jniEnv()->ExceptionCheck());
}

ns::NSObject* text() {
    return NSSTR("12");
}
ns::NSObject* number() {
    return NSNumber::numberWithInt(12);
}
ns::NSObject* unknownWindow() {
    return NSNumber::numberWithInteger(1'000'000);
}

INSTANTIATE_TEST_SUITE_P(
        Notifications, MalformedPluginKeyTest,
        ::testing::Values(Malformed{"WithoutWindow", "windowId", nullptr},
                          Malformed{"OfAWindowOfNoOne", "windowId", unknownWindow},
                          Malformed{"WindowAsText", "windowId", text},
                          Malformed{"KeyCodeAsText", "keyCode", text},
                          Malformed{"RepeatAsText", "isARepeat", text},
                          Malformed{"ModifiersAsText", "modifierFlags", text},
                          Malformed{"ButtonsAsText", "pressedMouseButtons", text},
                          Malformed{"CharactersAsNumber", "charactersIgnoringModifiers", number},
                          Malformed{"TimeAsText", "timeStamp", text}),
        [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

}  // namespace
