// The screen report to the Java display: every addScreen argument, worked out
// by hand for one, two and four screens.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "ScreenReport.h"
#include "Screens.h"
#include "jvm/EmbeddedJvm.h"

namespace {

using harlix::testing::jniEnv;
using windowing_test::attach;
using windowing_test::screen;

constexpr CGRect PRIMARY = {{0, 0}, {1440, 900}};

struct Report {
    const char* name;
    std::vector<standin::coregraphics::Screen> screens;
    // What the display object recorded: begin, one line per screen reported
    // (display id, first flag, pixel rectangle with y down, frame in points,
    // density, pixels per inch, scale), end.
    std::vector<std::string> calls;
};

class ScreenReportTest : public ::testing::TestWithParam<Report> {
protected:
    void TearDown() override { standin::coregraphics::removeAllScreens(); }

    std::vector<std::string> report() {
        JNIEnv* env = jniEnv();
        jclass displayClass = env->FindClass("com/harlix/mac_windowing_system/CocoaDisplay");
        jobject display = env->NewObject(displayClass, env->GetMethodID(displayClass, "<init>", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());

        reportScreensToJava(env, display);

        EXPECT_FALSE(env->ExceptionCheck());
        auto calls = static_cast<jobjectArray>(env->CallObjectMethod(
                display, env->GetMethodID(displayClass, "takeCalls", "()[Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<std::string> lines;
        for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
            auto line = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
            const char* chars = env->GetStringUTFChars(line, nullptr);
            lines.emplace_back(chars);
            env->ReleaseStringUTFChars(line, chars);
        }
        return lines;
    }

    ns::NSAutoreleasePool mPool;
};

TEST_P(ScreenReportTest, ReportsEveryScreenWithAPhysicalHeight) {
    attach(GetParam().screens);

    EXPECT_EQ(report(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
        Screens, ScreenReportTest,
        ::testing::Values(
                Report{"OneScreen",
                       {screen(69733378, PRIMARY, 2, 180)},
                       {"beginScreenEditing",
                        "addScreen 69733378 true 0 0 2880 1800 0 0 1440 900 192.0 254.0 2.0",
                        "endScreenEditing"}},
                Report{"TwoScreens",
                       {screen(69733378, PRIMARY, 2, 180),
                        screen(3000000000u, CGRectMake(1440, 0, 1920, 1080), 1, 300)},
                       {"beginScreenEditing",
                        "addScreen 69733378 true 0 0 2880 1800 0 0 1440 900 192.0 254.0 2.0",
                        "addScreen 3000000000 false 2880 720 1920 1080 1440 0 1920 1080 96.0 91.44 1.0",
                        "endScreenEditing"}},
                // Each pixel edge counts the other screens along that axis
                // alone: the screen above adds its width to the right one's
                // x, the side screens their heights to the upper one's y.
                Report{"FourScreens",
                       {screen(1, PRIMARY, 2, 180), screen(2, CGRectMake(1440, 0, 1920, 1080), 1, 300),
                        screen(3, CGRectMake(-1920, 0, 1920, 1080), 2, 270),
                        screen(4, CGRectMake(0, 900, 1920, 1080), 1, 216)},
                       {"beginScreenEditing", "addScreen 1 true 0 0 2880 1800 0 0 1440 900 192.0 254.0 2.0",
                        "addScreen 2 false 4320 720 1920 1080 1440 0 1920 1080 96.0 91.44 1.0",
                        "addScreen 3 false -3840 -360 3840 2160 -1920 0 1920 1080 192.0 203.2 2.0",
                        "addScreen 4 false 0 -3780 1920 1080 0 900 1920 1080 96.0 127.0 1.0",
                        "endScreenEditing"}},
                Report{"PrimaryWithoutPhysicalHeight",
                       {screen(1, PRIMARY, 2, 0), screen(2, CGRectMake(1440, 0, 1920, 1080), 1, 300)},
                       {"beginScreenEditing",
                        "addScreen 2 true 2880 720 1920 1080 1440 0 1920 1080 96.0 91.44 1.0",
                        "endScreenEditing"}},
                Report{"NoScreens", {}, {"beginScreenEditing", "endScreenEditing"}}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
