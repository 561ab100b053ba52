#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/FoundationControl.h>

#include <atomic>
#include <thread>

namespace {

TEST(StartFailures, CarryTheirNameAndTheReasonAsTheBundleTranslatesIt) {
    try {
        raiseLocalizedStartFailure(LAUNCH_ERROR, "could not start JVM thread.");
        FAIL() << "nothing was raised";
    } catch (const ns::Exception& e) {
        EXPECT_EQ(e.name(), "Error launching Harlix Tavro Control Panel");
        // The stand-in's bundle has no translations.
        EXPECT_EQ(e.reason(), "could not start JVM thread.");
    }
}

TEST(StartFailures, NameWhereTheFailureLies) {
    try {
        raiseLocalizedStartFailure(LAUNCH_ERROR, "could not read %@ of the bundle",
                                   "/A.app/Contents/Info.plist");
        FAIL() << "nothing was raised";
    } catch (const ns::Exception& e) {
        EXPECT_EQ(e.name(), "Error launching Harlix Tavro Control Panel");
        EXPECT_EQ(e.reason(), "could not read /A.app/Contents/Info.plist of the bundle");
    }
}

TEST(StartFailures, AlertIsCriticalAndRunsOnTheMainThread) {
    std::atomic<bool> shown{false};
    std::thread javaThread([&] {
        showCriticalAlert("Cannot create Java virtual machine");
        shown = true;
    });
    while (!shown) {
        standin::foundation::runMainLoopUntilIdle();
    }
    javaThread.join();

    const std::vector<standin::appkit::ShownAlert> alerts = standin::appkit::takeShownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].style, ns::NSAlertStyle::Critical);
    EXPECT_EQ(alerts[0].messageText, "Cannot create Java virtual machine");
    EXPECT_TRUE(alerts[0].ranOnMainThread);
}

}  // namespace
