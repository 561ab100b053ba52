// The Foundation stand-in's notification centres: synchronous delivery in the
// order observers registered, filtered by name and object.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LeakCheck.h"

namespace {

using foundation_test::LeakCheckedTest;

class NotificationTest : public LeakCheckedTest {
protected:
    // A centre of the test's own, so that nothing registered elsewhere hears
    // it. The default centres live as long as the process: made before the
    // count of live objects starts.
    void SetUp() override {
        ns::NSNotificationCenter::defaultCenter();
        ns::NSDistributedNotificationCenter::defaultCenter();
        LeakCheckedTest::SetUp();
        mCenter = ns::Ref<ns::NSNotificationCenter>::adopt(ns::NSNotificationCenter::alloc()->init());
    }
    void TearDown() override {
        mCenter = nullptr;
        LeakCheckedTest::TearDown();
    }

    ns::NSNotificationCenter::Observation recording(std::string observer) {
        return [this, observer](ns::NSNotification* notification) {
            mHeard.push_back(observer + " " + notification->name()->UTF8String());
        };
    }

    ns::Ref<ns::NSNotificationCenter> mCenter;
    std::vector<std::string> mHeard;
};

TEST_F(NotificationTest, ObserversHearMatchingNotificationsInTheOrderTheyRegistered) {
    ns::NSObject* sender = NSSTR("sender");
    mCenter->addObserverForName(NSSTR("Wake"), nullptr, recording("any sender"));
    mCenter->addObserverForName(nullptr, nullptr, recording("every name"));
    mCenter->addObserverForName(NSSTR("Wake"), sender, recording("this sender"));

    mCenter->postNotificationName(ns::NSString::stringWithUTF8String("Wake"), sender);
    mCenter->postNotificationName(NSSTR("Wake"), NSSTR("another"));
    mCenter->postNotificationName(NSSTR("Sleep"), sender);

    EXPECT_EQ(mHeard, (std::vector<std::string>{"any sender Wake", "every name Wake", "this sender Wake",
                                                "any sender Wake", "every name Wake", "every name Sleep"}));
}

TEST_F(NotificationTest, TheNotificationCarriesItsObjectAndUserInfo) {
    ns::NSObject* sender = NSSTR("sender");
    ns::NSDictionary* userInfo =
            ns::NSDictionary::dictionaryWithObjectsForKeys({{NSSTR("windowId"), NSSTR("7")}});
    ns::NSNotification* heard = nullptr;
    mCenter->addObserverForName(NSSTR("KeyDown"), nullptr,
                                [&heard](ns::NSNotification* notification) { heard = notification; });

    mCenter->postNotificationName(NSSTR("KeyDown"), sender, userInfo);

    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->object(), sender);
    EXPECT_EQ(heard->userInfo(), userInfo);
}

TEST_F(NotificationTest, RemovedObserversHearNothing) {
    ns::NSObject* token = mCenter->addObserverForName(NSSTR("Wake"), nullptr, recording("block"));
    ns::NSObject* observer = NSSTR("observer");
    mCenter->addObserver(observer, recording("selector"), NSSTR("Wake"), nullptr);
    mCenter->addObserver(observer, recording("selector"), NSSTR("Sleep"), nullptr);

    mCenter->removeObserver(token);
    mCenter->removeObserver(observer, NSSTR("Sleep"), nullptr);
    mCenter->postNotificationName(NSSTR("Wake"), nullptr);
    mCenter->postNotificationName(NSSTR("Sleep"), nullptr);
    mCenter->removeObserver(observer);
    mCenter->postNotificationName(NSSTR("Wake"), nullptr);

    EXPECT_EQ(mHeard, (std::vector<std::string>{"selector Wake"}));
}

TEST_F(NotificationTest, AnObserverRemovedDuringADeliveryIsSkipped) {
    ns::NSObject* later = NSSTR("later");
    mCenter->addObserverForName(NSSTR("Close"), nullptr, [&](ns::NSNotification*) {
        mHeard.push_back("first");
        mCenter->removeObserver(later);
    });
    mCenter->addObserver(later, recording("later"), NSSTR("Close"), nullptr);

    mCenter->postNotificationName(NSSTR("Close"), nullptr);

    EXPECT_EQ(mHeard, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationTest, TheDistributedCentreIsItsOwnAndMatchesSendersByName) {
    ns::NSDistributedNotificationCenter* distributed = ns::NSDistributedNotificationCenter::defaultCenter();
    EXPECT_NE(static_cast<ns::NSNotificationCenter*>(distributed), ns::NSNotificationCenter::defaultCenter());
    ns::NSObject* token = distributed->addObserverForName(NSSTR("HarlixPluginWindowKeyDown"), NSSTR("plugin"),
                                                          recording("plug-in"));
    ns::NSObject* localToken = ns::NSNotificationCenter::defaultCenter()->addObserverForName(
            nullptr, nullptr, recording("local"));

    distributed->postNotificationName(NSSTR("HarlixPluginWindowKeyDown"),
                                      ns::NSString::stringWithUTF8String("plugin"));
    distributed->postNotificationName(NSSTR("HarlixPluginWindowKeyDown"), NSSTR("another"));
    distributed->removeObserver(token);
    ns::NSNotificationCenter::defaultCenter()->removeObserver(localToken);

    EXPECT_EQ(mHeard, (std::vector<std::string>{"plug-in HarlixPluginWindowKeyDown"}));
}

}  // namespace
