// The display object: its application and menu, the attachment of the Java
// display step by step, files to open, quitting, the family's activation, the
// clipboard poll and the notifications of plug-in windows.

#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/FoundationControl.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "HXDisplay.h"
#include "HXPasteboard.h"
#include "JavaDisplay.h"
#include "Screens.h"
#include "env/ScopedEnv.h"
#include "env/TemporaryDirectory.h"

namespace {

using ns::NSString;
using ns::Ref;
using windowing_test::JavaDisplay;

NSString* stringOf(const std::string& text) {
    return NSString::stringWithUTF8String(text.c_str());
}

// The names of the callbacks, without their arguments.
std::vector<std::string> namesOf(const std::vector<std::string>& calls) {
    std::vector<std::string> names;
    for (const std::string& call : calls) {
        // A call without arguments has no space, so find gives npos and substr keeps the whole
        // string: "addScreen" would stay "addScreen", while "handleOpenFileEvent /tmp/a" becomes
        // "handleOpenFileEvent".
        names.push_back(call.substr(0, call.find(' ')));
    }
    return names;
}

void writeGeneralPasteboard(const char* text) {
    ns::NSPasteboard* pasteboard = ns::NSPasteboard::generalPasteboard();
    // On AppKit's pasteboard clearing drops the types of the previous owner and counts as a change
    // of its own, so the string set next is the sole content the poll finds.
    pasteboard->clearContents();
    pasteboard->setStringForType(NSString::stringWithUTF8String(text), NSPasteboardTypeString);
}

// Each test starts with a display on one 1440 x 900 screen of scale 1 and with a recording Java
// display that is not attached yet. A test attaches it with attachJava when it wants to, which
// lets it look at the behaviour on both sides of that moment.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock under manual control the clipboard poll comes due when a test advances
        // the time, so a test decides exactly how many polls have run.
        standin::foundation::useManualClock(1000);
        windowing_test::attach({windowing_test::screen(7, CGRectMake(0, 0, 1440, 900), 1)});
        // The hook counts the terminations, so a test can quit the application and go on to check
        // what happened.
        standin::appkit::setTerminationHook([this] { ++mTerminations; });
        // Activations recorded by an earlier test are thrown away here; the checks further down
        // compare the complete list.
        standin::appkit::takeActivations();
        // The reference that the initializer returns is adopted without another retain, so
        // clearing mDisplay in TearDown gives it up.
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
    }

    void TearDown() override {
        // The display goes first, while the manual clock and the hook are still in place. The loop
        // then runs until idle, so that nothing still queued is left for the next test.
        mDisplay = nullptr;
        standin::foundation::runMainLoopUntilIdle();
        // The hook captures this fixture and has to be gone before the fixture is destroyed.
        standin::appkit::setTerminationHook({});
        standin::appkit::bringApplicationToFront(nullptr);
        standin::coregraphics::removeAllScreens();
        standin::foundation::useSteadyClock();
    }

    // Attaching calls Java at once, at least to report the screens. Tests that are after later
    // callbacks therefore empty the record with takeCalls first.
    void attachJava() { mDisplay->setJavaDisplay(mJava.wrapper()); }

    // Moves the clock past the next poll and runs what came due.
    void pollOnce() {
        standin::foundation::advanceClock(0.25);
        standin::foundation::runMainLoopUntilIdle();
    }

    void quitFromTheMenu() {
        ns::NSMenu* applicationMenu = NSApp->mainMenu()->itemAtIndex(0)->submenu();
        // Quit is the last entry of the application menu: with the five items of the menu test its
        // index is 5 - 1 = 4. A new item below it would make this helper send the wrong action.
        ns::NSMenuItem* quit = applicationMenu->itemAtIndex(applicationMenu->numberOfItems() - 1);
        NSApp->sendAction(quit->action(), quit);
    }

    // Members are destroyed in reverse order, so the pool, declared first, drains last, after the
    // display and the Java side that may still use autoreleased objects.
    ns::NSAutoreleasePool mPool;
    JavaDisplay mJava;
    Ref<HXDisplay> mDisplay;
    int mTerminations = 0;
};

TEST_F(DisplayTest, TheMenuHidesShowsAndQuitsTheNamedApplication) {
    ns::NSMenu* mainMenu = NSApp->mainMenu();
    ASSERT_EQ(mainMenu->numberOfItems(), 1);
    EXPECT_STREQ(mainMenu->itemAtIndex(0)->title()->UTF8String(), "Test Panel");
    ns::NSMenu* menu = mainMenu->itemAtIndex(0)->submenu();
    ASSERT_NE(menu, nullptr);

    struct Item {
        const char* title;
        const char* action;
        const char* key;
        NSUInteger modifiers;
    };
    // The masks are AppKit's modifier flags: 0x100000 is Command, and 0x180000 is Command with
    // Option (0x100000 | 0x80000). Both hide items share the key "h" and differ by that Option bit
    // alone.
    const Item expected[] = {{"Hide Test Panel", "hide:", "h", 0x100000},
                             {"Hide Others", "hideOtherApplications:", "h", 0x180000},
                             {"Show All", "unhideAllApplications:", "", 0},
                             {"", nullptr, "", 0},
                             {"Quit Test Panel", "terminate:", "q", 0x100000}};
    ASSERT_EQ(menu->numberOfItems(), 5);
    for (NSInteger i = 0; i < 5; ++i) {
        ns::NSMenuItem* item = menu->itemAtIndex(i);
        EXPECT_EQ(item->isSeparatorItem(), i == 3) << i;
        EXPECT_STREQ(item->title()->UTF8String(), expected[i].title) << i;
        EXPECT_STREQ(item->action(), expected[i].action) << i;
        EXPECT_STREQ(item->keyEquivalent()->UTF8String(), expected[i].key) << i;
        EXPECT_EQ(item->keyEquivalentModifierMask(), expected[i].modifiers) << i;
        // The items name the application as their target, so their actions do not depend on which
        // window or view has the focus. The separator at index 3 has neither a target nor an
        // action.
        EXPECT_EQ(item->target(), i == 3 ? nullptr : HXSharedApplication) << i;
    }
    EXPECT_EQ(HXDisplay::sharedDisplay(), mDisplay.get());
}

TEST_F(DisplayTest, AttachingReportsScreensThenTheLatestExistingFilesThenTheClipboard) {
    harlix::testing::TemporaryDirectory home;
    // HOME leads to the temporary directory, so "~/second.txt" below expands to a file that exists
    // there.
    harlix::testing::ScopedEnv homeVariable("HOME", home.path().c_str());
    std::ofstream(home.path() + "/first.txt") << "1";
    std::ofstream(home.path() + "/second.txt") << "2";
    std::ofstream(home.path() + "/third.txt") << "3";
    writeGeneralPasteboard("copied elsewhere");

    // Before Java is attached the display keeps just the latest list. The second call replaces the
    // one with first.txt, and missing.txt drops out because no such file exists, which leaves
    // second.txt and third.txt for the attachment.
    NSApp->openFiles(ns::NSArray::arrayWithObjects({stringOf(home.path() + "/first.txt")}));
    NSApp->openFiles(
            ns::NSArray::arrayWithObjects({NSSTR("~/second.txt"), stringOf(home.path() + "/missing.txt"),
                                           stringOf(home.path() + "/third.txt")}));
    EXPECT_TRUE(mJava.takeCalls().empty());

    attachJava();

    const std::vector<std::string> calls = mJava.takeCalls();
    ASSERT_EQ(namesOf(calls), (std::vector<std::string>{"beginScreenEditing", "addScreen", "endScreenEditing",
                                                        "handleOpenFileEvent", "handleOpenFileEvent"}));
    EXPECT_EQ(calls[3], "handleOpenFileEvent " + home.path() + "/second.txt");
    EXPECT_EQ(calls[4], "handleOpenFileEvent " + home.path() + "/third.txt");
    EXPECT_EQ(mDisplay->filesToOpen(), nullptr);
    // One attachment activates the application once, with the flag false.
    EXPECT_EQ(standin::appkit::takeActivations(), std::vector<bool>{false});

    // The clipboard was filled before the attachment, yet Java hears of it with the first poll and
    // not while attaching. The second poll finds no change and stays silent.
    pollOnce();
    EXPECT_EQ(mJava.takeCalls(),
              std::vector<std::string>{"handleUpdateClipboardEvent Apple CFPasteboard general "
                                       "public.utf8-plain-text"});
    pollOnce();
    EXPECT_TRUE(mJava.takeCalls().empty());

    // Once attached, a file goes to Java at once.
    NSApp->openFiles(ns::NSArray::arrayWithObjects({stringOf(home.path() + "/first.txt")}));
    EXPECT_EQ(mJava.takeCalls(),
              std::vector<std::string>{"handleOpenFileEvent " + home.path() + "/first.txt"});
}

TEST_F(DisplayTest, ThePollSkipsTheApplicationsOwnContentAndChangesWithoutTypes) {
    attachJava();
    mJava.takeCalls();
    // This poll reports whatever the pasteboard already holds, and its call is dropped, so the
    // checks below see changes made from here on.
    pollOnce();
    mJava.takeCalls();

    HXPasteboard::setToInternalFormat(ns::NSPasteboard::generalPasteboard());
    HXPasteboard::copyTextToClipboard(ns::NSPasteboard::generalPasteboard(), NSSTR("ours"),
                                      NSPasteboardTypeString);
    pollOnce();
    // The cleared pasteboard is a change as well, but it has no types that could be reported.
    ns::NSPasteboard::generalPasteboard()->clearContents();
    pollOnce();
    EXPECT_TRUE(mJava.takeCalls().empty());

    // Foreign content is still reported, which shows that the silence above came from skipping and
    // not from a poll that had stopped.
    writeGeneralPasteboard("theirs");
    pollOnce();
    EXPECT_EQ(namesOf(mJava.takeCalls()), std::vector<std::string>{"handleUpdateClipboardEvent"});
}

TEST_F(DisplayTest, AChangeWhileThePollReadsTheTypesIsReportedByTheNextPoll) {
    attachJava();
    mJava.takeCalls();
    HXPasteboard::setToInternalFormat(ns::NSPasteboard::generalPasteboard());
    // The foreign write lands between the poll's reading of the types and its end. The first poll
    // has seen the application's own types and reports nothing. If it then took the pasteboard's
    // newest state as handled, the foreign text would be lost; instead the second poll reports it,
    // once.
    standin::appkit::changeAfterNextTypesRead(ns::NSPasteboard::generalPasteboard(), [] {
        writeGeneralPasteboard("theirs, while the poll read ours");
    });

    pollOnce();
    pollOnce();

    EXPECT_EQ(mJava.takeCalls(),
              std::vector<std::string>{"handleUpdateClipboardEvent Apple CFPasteboard general "
                                       "public.utf8-plain-text"});
}

TEST_F(DisplayTest, AJavaDisplayAttachedAgainHearsTheFamilyAndTheClipboardAfresh) {
    const auto bringToFront = [](const char* bundleIdentifier, const char* executable) {
        standin::appkit::bringApplicationToFront(ns::NSRunningApplication::applicationWithBundleIdentifier(
                NSString::stringWithUTF8String(bundleIdentifier),
                NSString::stringWithUTF8String(executable)));
    };
    writeGeneralPasteboard("copied before");
    attachJava();
    // A switch of the front application is reported right away and the clipboard waits for the
    // poll, hence the order of the last two calls expected below.
    bringToFront("com.harlix.tavro", "/Applications/Tavro.app/Contents/MacOS/Tavro");
    pollOnce();
    EXPECT_EQ(namesOf(mJava.takeCalls()),
              (std::vector<std::string>{"beginScreenEditing", "addScreen", "endScreenEditing",
                                        "handleApplicationActivateEvent", "handleUpdateClipboardEvent"}));

    // The family is already in front and the clipboard has not changed since the first Java
    // display heard of both. The second one hears both again, because attaching resets what the
    // display remembers. Without that reset the switch from one family application to another
    // would stay silent, as in the table of JavaHearsWhenTheFamilyGainsOrLosesTheFront.
    JavaDisplay second;
    mDisplay->setJavaDisplay(second.wrapper());
    second.takeCalls();
    pollOnce();
    bringToFront("com.harlix.mixer", "/Applications/Harlix Mixer.app/Contents/MacOS/Mixer");

    EXPECT_EQ(namesOf(second.takeCalls()),
              (std::vector<std::string>{"handleUpdateClipboardEvent", "handleApplicationActivateEvent"}));
    EXPECT_TRUE(mJava.takeCalls().empty());
}

TEST_F(DisplayTest, QuitEndsTheProcessBeforeJavaAttachesAndAsksJavaAfter) {
    quitFromTheMenu();
    EXPECT_EQ(mTerminations, 1);

    attachJava();
    mJava.takeCalls();
    quitFromTheMenu();
    // The count stays at the 1 of the first quit: with Java attached the request is passed on to
    // it, and the process is not ended by the menu.
    EXPECT_EQ(mTerminations, 1);
    EXPECT_EQ(mJava.takeCalls(), std::vector<std::string>{"handleApplicationTerminateEvent"});

    // The poll stays stopped although the application runs on.
    writeGeneralPasteboard("after the quit request");
    pollOnce();
    EXPECT_TRUE(mJava.takeCalls().empty());
}

TEST_F(DisplayTest, JavaHearsWhenTheFamilyGainsOrLosesTheFront) {
    attachJava();
    mJava.takeCalls();
    struct Switch {
        const char* bundleIdentifier;
        const char* executable;
        std::vector<std::string> calls;
    };
    // The order of the entries matters, since each switch is judged against the state the previous
    // one left, and a call comes only when membership changes. The second, third and sixth entries
    // belong to the family by the path of their executable although their identifiers do not begin
    // with com.harlix: the first two of them cause no deactivation, the last one an activation.
    const Switch switches[] = {
            {"com.harlix.tavro",
             "/Applications/Tavro.app/Contents/MacOS/Tavro",
             {"handleApplicationActivateEvent"}},
            {"com.other.mixer", "/Applications/Harlix Mixer.app/Contents/MacOS/Mixer", {}},
            {"com.other.tool", "/opt/quarn-melb/bin/tool", {}},
            {"com.example.editor",
             "/Applications/Editor.app/Contents/MacOS/Editor",
             {"handleApplicationDeactivateEvent"}},
            {"com.example.browser", "/Applications/Browser.app/Contents/MacOS/Browser", {}},
            {"com.example.shell", "/usr/local/tessik-vorl/shell", {"handleApplicationActivateEvent"}},
            {"com.example.editor",
             "/Applications/Editor.app/Contents/MacOS/Editor",
             {"handleApplicationDeactivateEvent"}},
            // An application without an identifier counts as one of the family.
            {nullptr, "/usr/bin/anything", {"handleApplicationActivateEvent"}},
    };
    for (const Switch& each : switches) {
        standin::appkit::bringApplicationToFront(ns::NSRunningApplication::applicationWithBundleIdentifier(
                each.bundleIdentifier == nullptr ? nullptr
                                                 : NSString::stringWithUTF8String(each.bundleIdentifier),
                NSString::stringWithUTF8String(each.executable)));
        EXPECT_EQ(mJava.takeCalls(), each.calls) << each.executable;
    }
}

TEST_F(DisplayTest, HideUnhideSleepAndWakeReachJavaOnlyOnceAttached) {
    // With no Java display attached these events pass without a callback; the same kinds of events
    // are reported in their order after the attachment.
    NSApp->hide(nullptr);
    NSApp->unhideAllApplications(nullptr);
    standin::appkit::postWorkspaceWillSleep();
    EXPECT_TRUE(mJava.takeCalls().empty());

    attachJava();
    mJava.takeCalls();
    NSApp->sendAction("hide:", nullptr);
    NSApp->sendAction("unhideAllApplications:", nullptr);
    standin::appkit::postWorkspaceWillSleep();
    standin::appkit::postWorkspaceDidWake();

    EXPECT_EQ(mJava.takeCalls(),
              (std::vector<std::string>{"handleApplicationHideEvent", "handleApplicationUnhideEvent",
                                        "handleApplicationSleepEvent", "handleApplicationWakeEvent"}));
}

TEST_F(DisplayTest, AttachingAgainReplacesObserversAndTheTimer) {
    attachJava();
    // An observer or timer left over from the first attachment would show below as a second sleep
    // or clipboard event.
    attachJava();
    mJava.takeCalls();

    standin::appkit::postWorkspaceWillSleep();
    writeGeneralPasteboard("once");
    pollOnce();
    ns::NSDistributedNotificationCenter::defaultCenter()->postNotificationName(
            NSSTR("HarlixPluginWindowWillClose"), nullptr);

    EXPECT_EQ(namesOf(mJava.takeCalls()),
              (std::vector<std::string>{"handleApplicationSleepEvent", "handleUpdateClipboardEvent"}));
    // Two attachments give the two false entries. The closing plug-in window gives the true one
    // and reaches Java with no call.
    EXPECT_EQ(standin::appkit::takeActivations(), (std::vector<bool>{false, false, true}));
}

TEST_F(DisplayTest, AJavaExceptionOfACallbackIsClearedBeforeTheLoopGoesOn) {
    attachJava();
    mJava.takeCalls();
    mJava.failCallbacks();

    standin::appkit::postWorkspaceWillSleep();
    // While a Java exception is pending, most JNI functions must not be called. Each callback
    // therefore has to clear its own before the next event, and the wake event that still arrives
    // confirms it.
    EXPECT_FALSE(harlix::testing::jniEnv()->ExceptionCheck());
    standin::appkit::postWorkspaceDidWake();
    EXPECT_FALSE(harlix::testing::jniEnv()->ExceptionCheck());

    EXPECT_EQ(mJava.takeCalls(),
              (std::vector<std::string>{"handleApplicationSleepEvent", "handleApplicationWakeEvent"}));
}

TEST_F(DisplayTest, JavaNamesTheHandleOfAWindowNumberOnceAttached) {
    JNIEnv* env = harlix::testing::jniEnv();
    EXPECT_EQ(mDisplay->javaWindowWithWindowNumber(5), nullptr);
    EXPECT_TRUE(mJava.takeCalls().empty());

    jclass handleClass = env->FindClass("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
    // The constructor takes a Java long and NewObject is variadic, so the argument has to be a
    // jlong; a plain 5 would be passed as an int of the wrong size.
    jobject handle = env->NewObject(handleClass, env->GetMethodID(handleClass, "<init>", "(J)V"), jlong{5});
    mJava.addWindow(handle);
    attachJava();
    mJava.takeCalls();

    jobject found = mDisplay->javaWindowWithWindowNumber(5);
    // Two JNI references to one object may differ as pointers, so IsSameObject has to compare
    // them. The reference returned is a local one, which this test deletes below.
    EXPECT_TRUE(env->IsSameObject(found, handle));
    EXPECT_EQ(mDisplay->javaWindowWithWindowNumber(6), nullptr);
    EXPECT_EQ(mJava.takeCalls(),
              (std::vector<std::string>{"getTopLevelWindowHandle 5", "getTopLevelWindowHandle 6"}));
    env->DeleteLocalRef(found);
    env->DeleteLocalRef(handle);
}

TEST_F(DisplayTest, TheSystemRestoresNoWindow) {
    // The cast makes sure that the call below runs on HXApplication. It answers false and leaves
    // the completion handler uncalled.
    ASSERT_NE(dynamic_cast<HXApplication*>(NSApp), nullptr);
    bool completed = false;
    EXPECT_FALSE(NSApp->restoreWindowWithIdentifier(
            NSSTR("window-1"), nullptr, [&completed](ns::NSWindow*, ns::NSError*) { completed = true; }));
    EXPECT_FALSE(completed);
}

}  // namespace
