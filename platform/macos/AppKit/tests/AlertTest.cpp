// The AppKit stand-in's alerts.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitControl.h>

namespace {

TEST(AlertTest, RunningOneWritesItRecordsItAndAnswersTheFirstButton) {
    ns::NSAutoreleasePool pool;
    ns::Ref<ns::NSAlert> alert = ns::Ref<ns::NSAlert>::adopt(ns::NSAlert::alloc()->init());
    alert->setAlertStyle(ns::NSAlertStyle::Critical);
    alert->setMessageText(NSSTR("Cannot start Java main method"));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(alert->runModal(), ns::NSAlertFirstButtonReturn);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Alert (critical): Cannot start Java main method\n");

    const std::vector<standin::appkit::ShownAlert> shown = standin::appkit::takeShownAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, ns::NSAlertStyle::Critical);
    EXPECT_EQ(shown[0].messageText, "Cannot start Java main method");
    EXPECT_TRUE(shown[0].ranOnMainThread);
    EXPECT_TRUE(standin::appkit::takeShownAlerts().empty());
}

}  // namespace
