// Windows as drag sources and drop targets, driven as AppKit's drag loop
// would drive them, with Java's window handles recording what reaches them.
// The primary screen has scale 2 (1440 x 900 points); the window's content is
// 800 x 600 pixels at the top-left corner of it: (0, 600, 400, 300) in points.

#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/FoundationControl.h>

#include <string>
#include <vector>

#include "HXCursor.h"
#include "HXDisplay.h"
#include "HXPasteboard.h"
#include "HXWindow.h"
#include "JavaDisplay.h"
#include "JavaHandle.h"
#include "Screens.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace {

using harlix::testing::jniEnv;
using ns::NSDragOperation;
using ns::Ref;
using standin::appkit::IncomingDrag;
using Calls = std::vector<std::string>;

// These are the bits of AppKit's pressed-button mask, where right is 2 and middle is 4. Java hears
// right as 4 and middle as 2, so the two numberings must not be mixed in the expectations.
constexpr NSUInteger LEFT_BUTTON = 1 << 0;
constexpr NSUInteger RIGHT_BUTTON = 1 << 1;
constexpr NSUInteger MIDDLE_BUTTON = 1 << 2;

// The content view; it records the key events it receives.
class KeyRecordingView final : public ns::NSView {
public:
    // The constructor is private, so a view comes into being here, with its initializer already
    // run. Its 400 x 300 points are the 800 x 600 pixels of the window at scale 2.
    static KeyRecordingView* make() {
        auto* view = new KeyRecordingView();
        view->initWithFrame(NSMakeRect(0, 0, 400, 300));
        return view;
    }

    void keyDown(ns::NSEvent* event) override { mKeys.push_back("down " + std::to_string(event->keyCode())); }
    void keyUp(ns::NSEvent* event) override { mKeys.push_back("up " + std::to_string(event->keyCode())); }
    // Taking the keys empties the record, so each check sees the keys that arrived since the one
    // before.
    std::vector<std::string> takeKeys() { return std::exchange(mKeys, {}); }

private:
    KeyRecordingView() = default;

    std::vector<std::string> mKeys;
};

// The tests vary the type, the timestamp in seconds and the key code. The characters are "a" for
// any code, so a recorded key can be told by its code alone.
ns::NSEvent* keyEvent(ns::NSEventType type, double timestamp, unsigned short keyCode) {
    return ns::NSEvent::keyEventWithType(type, NSMakePoint(0, 0), 0, timestamp, 0, nullptr, NSSTR("a"),
                                         NSSTR("a"), false, keyCode);
}

ns::NSEvent* mouseEvent(ns::NSEventType type, double timestamp) {
    return ns::NSEvent::mouseEventWithType(type, NSMakePoint(0, 0), 0, timestamp, 0, nullptr, 0, 1, 1);
}

// A pasteboard of another application holding the types.
ns::NSPasteboard* pasteboardWithTypes(const char* name, std::initializer_list<ns::NSObject*> types) {
    ns::NSPasteboard* pasteboard =
            ns::NSPasteboard::pasteboardWithName(ns::NSString::stringWithUTF8String(name));
    // Declaring the types replaces the earlier content of the pasteboard, so tests and cases can
    // use the same name again. No data is put behind the types, and the callbacks checked here
    // report just the name and the types.
    pasteboard->declareTypes(ns::NSArray::arrayWithObjects(types), nullptr);
    return pasteboard;
}

// The window is created through the JNI entry point, as Java would do it, with a Java handle that
// records its callbacks. Drags are then played against the native window while the recorded calls
// are compared with the expected ones.
class DragAndDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        windowing_test::attach({windowing_test::screen(1, CGRectMake(0, 0, 1440, 900), 2)});
        jclass handleClass = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
        jobject local = mEnv->NewObject(handleClass, mEnv->GetMethodID(handleClass, "<init>", "()V"));
        // The handle is used from SetUp to TearDown, so it is held by a global reference, which
        // TearDown deletes; the local one is not needed after this.
        mHandle = mEnv->NewGlobalRef(local);
        mEnv->DeleteLocalRef(local);
        mView = KeyRecordingView::make();
        // The position and size are in pixels and the content view travels as a pointer in a
        // jlong. The number that comes back identifies the window in later JNI calls and finds the
        // native object below.
        mWindowNumber = Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                mEnv, mHandle, 0, 0, 0, 800, 600, reinterpret_cast<jlong>(mView), false);
        // The fixture holds a reference of its own, so a test can still question the window after
        // it has been disposed.
        mWindow = Ref<HXWindow>::retain(dynamic_cast<HXWindow*>(
                NSApp->windowWithWindowNumber(static_cast<NSInteger>(mWindowNumber))));
        // Calls made while the window was created are dropped, as the tests compare complete
        // lists.
        takeCalls();
        // Drag cursors told apart from the window's own: none and move show
        // the crosshair, copy and link the arrow.
        HXCursor::setDragAndDropCursorIds(1, 0, 1, 0);
        // A cursor object of its own can be told by its pointer from the shared arrow and
        // crosshair, so a test can see whether the window's cursor came back after a drag.
        mOwnCursor = Ref<ns::NSCursor>::adopt(ns::NSCursor::alloc()->initWithImage(
                ns::autoreleased(ns::NSImage::alloc()->initWithSize(NSMakeSize(16, 16))), NSMakePoint(1, 1)));
        mWindow->setCurrentMouseCursor(mOwnCursor.get());
        standin::appkit::setPressedMouseButtons(0);
        standin::appkit::setModifierFlags(0);
        // The point has y up. In global pixels it is (100 * 2, (900 - 850) * 2) = (200, 100), the
        // pair that ends up as the pointer position in the drag callbacks expected below.
        standin::appkit::setMouseLocation(NSMakePoint(100, 850));
        // Events, sessions and activations are kept outside the fixture, so what an earlier test
        // left there is discarded.
        standin::appkit::discardEvents();
        standin::appkit::takeDraggingSessions();
        standin::appkit::takeActivations();
    }
    void TearDown() override {
        standin::appkit::discardEvents();
        standin::appkit::takeDraggingSessions();
        // The ids are set through a static method and outlast the window, so those chosen in SetUp
        // are replaced here.
        HXCursor::setDragAndDropCursorIds(18, 2, 0, 17);
        // Some tests have disposed the window already, so dispose has to bear a second call. The
        // loop then runs while the fixture still holds the window, and the reference is given up
        // after that.
        mWindow->dispose();
        standin::foundation::runMainLoopUntilIdle();
        mWindow = nullptr;
        mEnv->DeleteGlobalRef(mHandle);
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
    }

    Calls takeCalls() const { return windowing_test::takeCallsOf(mEnv, mHandle); }

    // Sets what the Java handle answers from now on: dropAction to entering and moving over the
    // window, acceptDrop to the stages of the drop. The actions are 0 none, 1 every, 2 copy, 3
    // move and 4 link.
    void answerDrags(jint dropAction, bool acceptDrop) const {
        jclass topLevel = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
        mEnv->CallVoidMethod(mHandle, mEnv->GetMethodID(topLevel, "answerDrags", "(IZ)V"), dropAction,
                             acceptDrop ? JNI_TRUE : JNI_FALSE);
        ASSERT_FALSE(mEnv->ExceptionCheck());
    }

    // From this call on the drag callbacks throw, but they still record that they were called.
    void failDragCallbacks() const {
        windowing_test::failCallbacksOf(mEnv, mHandle, "drag callback failed on purpose");
    }

    // An empty list gives a Java array of length 0 and not null, so a test can try both ways of
    // passing no strings.
    jobjectArray javaStrings(const std::vector<const char*>& strings) const {
        jobjectArray array = mEnv->NewObjectArray(static_cast<jsize>(strings.size()),
                                                  mEnv->FindClass("java/lang/String"), nullptr);
        jsize index = 0;
        for (const char* string : strings) {
            mEnv->SetObjectArrayElement(array, index++, mEnv->NewStringUTF(string));
        }
        return array;
    }

    JNIEnv* mEnv = jniEnv();
    ns::NSAutoreleasePool mPool;
    Ref<HXDisplay> mDisplay;
    jobject mHandle = nullptr;
    KeyRecordingView* mView = nullptr;
    jlong mWindowNumber = 0;
    Ref<HXWindow> mWindow;
    Ref<ns::NSCursor> mOwnCursor;
};

TEST_F(DragAndDropTest, EveryWindowTakesTheSystemTypesThenTheInternalOneInOrder) {
    // The lists are compared as a whole, so a type that is absent, added, repeated or in another
    // place fails the test. The internal type comes last.
    const std::vector<std::string> expected = {
            "public.text",
            "public.plain-text",
            "public.utf8-plain-text",
            "public.utf16-external-plain-text",
            "public.utf16-plain-text",
            "public.url",
            "public.file-url",
            "public.url-name",
            "public.data",
            "public.audio",
            "public.mp3",
            "public.mpeg-4-audio",
            "com.apple.protected-mpeg-4-audio",
            "public.ulaw-audio",
            "public.aifc-audio",
            "public.aiff-audio",
            "com.apple.coreaudio-format",
            "public.directory",
            "public.folder",
            "public.volume",
            "com.apple.package",
            "com.apple.bundle",
            "com.apple.plugin",
            "public.symlink",
            "com.apple.alias-file",
            "public.archive",
            "com.microsoft.waveform-audio",
            "com.microsoft.windows-media-wma",
            "com.digidesign.sd2-audio",
            "com.harlix.internal",
    };
    std::vector<std::string> registered;
    for (ns::NSObject* type : *mWindow->registeredDraggedTypes()) {
        registered.emplace_back(static_cast<ns::NSString*>(type)->UTF8String());
    }
    EXPECT_EQ(registered, expected);
}

TEST_F(DragAndDropTest, EnterCarriesTheDragInJavasTermsAndJavasAnswerIsTheOperation) {
    struct Case {
        NSUInteger buttons;
        ns::NSEventModifierFlags flags;
        NSDragOperation sourceMask;
        // The answer Java gives to the enter event, which the window translates back into AppKit's
        // operation: 2 becomes copy, 3 move, 4 link and 1 every operation.
        jint javaAnswer;
        // The buttons, modifiers and caps lock as Java hears them.
        std::string javaInput;
        // The source's mask as the single action Java is told: copy alone is 2, move alone 3, link
        // alone 4, none 0, and copy with move together 1.
        jint sourceActions;
        NSDragOperation operation;
    };
    // Right and middle exchange places; Shift 1, Control 2, Command 4,
    // Option 8; a mask of several operations is every action (1); an action
    // Java does not have is none.
    const Case cases[] = {
            {LEFT_BUTTON, 0, ns::NSDragOperationCopy, 2, "1 0 false", 2, ns::NSDragOperationCopy},
            {RIGHT_BUTTON, ns::NSEventModifierFlagShift | ns::NSEventModifierFlagCapsLock,
             ns::NSDragOperationMove, 3, "4 1 true", 3, ns::NSDragOperationMove},
            {MIDDLE_BUTTON, ns::NSEventModifierFlagCommand | ns::NSEventModifierFlagOption,
             ns::NSDragOperationLink, 4, "2 12 false", 4, ns::NSDragOperationLink},
            {LEFT_BUTTON, ns::NSEventModifierFlagControl, ns::NSDragOperationCopy | ns::NSDragOperationMove,
             1, "1 2 false", 1, ns::NSDragOperationEvery},
            {LEFT_BUTTON, 0, ns::NSDragOperationNone, 0, "1 0 false", 0, ns::NSDragOperationNone},
            {LEFT_BUTTON, 0, ns::NSDragOperationCopy, 7, "1 0 false", 2, ns::NSDragOperationNone},
    };
    for (const Case& each : cases) {
        // Buttons, modifiers and Java's answer have to be in place before the drag moves, because
        // the enter event carries the state of that moment.
        standin::appkit::setPressedMouseButtons(each.buttons);
        standin::appkit::setModifierFlags(each.flags);
        answerDrags(each.javaAnswer, false);
        // Each case has a drag of its own, so its first move enters the window and brings an enter
        // event, not an over event.
        IncomingDrag drag(mWindow.get(),
                          pasteboardWithTypes("Finder drag", {NSSTR("public.file-url"), NSSTR("public.url")}),
                          each.sourceMask);

        EXPECT_EQ(drag.moveTo(NSMakePoint(100, 50)), each.operation) << each.javaInput;
        // The drop point (100, 50) in the 300-point-high content, y down, in
        // pixels; the pointer at (100, 850) on the screens, in global pixels.
        EXPECT_EQ(takeCalls(), Calls{"handleDragEnterEvent " + std::to_string(drag.draggingSequenceNumber()) +
                                     " Finder drag " + each.javaInput + " 200.0 500.0 200.0 100.0 " +
                                     std::to_string(each.sourceActions) + " public.file-url,public.url"});
        // Leaving ends the drag for the window before the next case enters it; the calls this
        // brings are not part of the case.
        drag.leave();
        takeCalls();
    }
}

TEST_F(DragAndDropTest, AFileDroppedFromAnotherApplicationIsReportedStageByStage) {
    answerDrags(2, true);
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationCopy | ns::NSDragOperationMove);
    const std::string sequence = std::to_string(drag.draggingSequenceNumber());

    drag.moveTo(NSMakePoint(100, 50));
    takeCalls();
    // Shift pressed meanwhile shows in the modifiers of the next over event.
    standin::appkit::setModifierFlags(ns::NSEventModifierFlagShift);
    // The point (10, 290) becomes (20, (300 - 290) * 2) = (20, 20). The next one, at 10.25,
    // becomes 20.5: fractions of a pixel are passed on and not rounded.
    EXPECT_EQ(drag.moveTo(NSMakePoint(10, 290)), ns::NSDragOperationCopy);
    EXPECT_EQ(drag.moveTo(NSMakePoint(10.25, 290)), ns::NSDragOperationCopy);
    EXPECT_TRUE(drag.drop());

    // The pointer stays at (200, 100) throughout, since it comes from the mouse location of SetUp
    // and not from the drag's own point. The final 1 stands for the source's copy and move
    // together. The prepare, perform and conclude events carry neither the sequence number nor the
    // pasteboard's name.
    EXPECT_EQ(takeCalls(),
              (Calls{"handleDragOverEvent " + sequence + " Finder drag 0 1 false 20.0 20.0 200.0 100.0 1",
                     "handleDragOverEvent " + sequence + " Finder drag 0 1 false 20.5 20.0 200.0 100.0 1",
                     "handlePrepareForDropEvent 0 1 false 20.5 20.0 200.0 100.0 1",
                     "handlePerformDropEvent 0 1 false 20.5 20.0 200.0 100.0 1",
                     "handleConcludeDropEvent 0 1 false 20.5 20.0 200.0 100.0 1",
                     "handleDragEndEvent " + sequence + " Finder drag 0 1 false 20.5 20.0 200.0 100.0 1"}));
    // The accepted drop brings the application forward once; a refused one does not, as the next
    // test checks.
    EXPECT_EQ(standin::appkit::takeActivations(), std::vector<bool>{true});
    EXPECT_EQ(mWindow->currentMouseCursor(), mOwnCursor.get());
    EXPECT_FALSE(mWindow->isDraggingOver());
}

// The names of the calls, without their arguments.
Calls namesOf(const Calls& calls) {
    Calls names;
    for (const std::string& call : calls) {
        // For a call without arguments find gives npos and substr keeps the full name.
        names.push_back(call.substr(0, call.find(' ')));
    }
    return names;
}

TEST_F(DragAndDropTest, JavaRefusingTheDropStopsItAtThatStage) {
    struct Case {
        jint action;
        bool accept;
        Calls expected;
    };
    const Case cases[] = {
            // No operation: the drag only exits.
            {0, true, {"handleDragExitEvent", "handleDragEndEvent"}},
            // Prepare refused: nothing is performed.
            {2, false, {"handlePrepareForDropEvent", "handleDragEndEvent"}},
    };
    for (const Case& each : cases) {
        answerDrags(each.action, each.accept);
        IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                          ns::NSDragOperationCopy);
        drag.moveTo(NSMakePoint(100, 50));
        // The enter event is dropped, so what remains to compare comes from the drop itself.
        takeCalls();

        // With action 0 Java is not even asked to prepare, although it would accept. With action 2
        // it is asked, and its refusal keeps the perform and conclude stages from running. Both
        // ways the drop fails and the drag still ends with an end event.
        EXPECT_FALSE(drag.drop());

        EXPECT_EQ(namesOf(takeCalls()), each.expected);
        EXPECT_TRUE(standin::appkit::takeActivations().empty());
        EXPECT_EQ(mWindow->currentMouseCursor(), mOwnCursor.get());
    }
}

TEST_F(DragAndDropTest, TheDragCursorFollowsJavasAnswerOverJavasCursorCallsAndTheWindowsOwnComesBackAfter) {
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.utf8-plain-text")}),
                      ns::NSDragOperationEvery);
    // The cursor follows the latest answer. With the ids of SetUp copy shows id 0, the arrow, and
    // the answer 0 further down shows id 1, the crosshair.
    answerDrags(2, false);
    drag.moveTo(NSMakePoint(100, 50));
    EXPECT_EQ(mWindow->currentMouseCursor(), ns::NSCursor::arrowCursor()) << "copy";
    EXPECT_EQ(ns::NSCursor::currentCursor(), ns::NSCursor::arrowCursor());
    EXPECT_TRUE(mWindow->isDraggingOver());

    answerDrags(0, false);
    drag.moveTo(NSMakePoint(120, 50));
    EXPECT_EQ(mWindow->currentMouseCursor(), ns::NSCursor::crosshairCursor()) << "no operation";

    // The drag owns the cursor while it hovers the window: Java's call changes nothing.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setMouseCursorStyle(mEnv, mHandle, mWindowNumber,
                                                                                 0);
    EXPECT_EQ(mWindow->currentMouseCursor(), ns::NSCursor::crosshairCursor());
    // The cursor the window keeps and the one on the screen are checked separately, as a call from
    // Java could change one of them without the other.
    EXPECT_EQ(ns::NSCursor::currentCursor(), ns::NSCursor::crosshairCursor());

    // Leaving gives back the cursor that the window had before the drag, on the window and on the
    // screen.
    drag.leave();
    EXPECT_FALSE(mWindow->isDraggingOver());
    EXPECT_EQ(mWindow->currentMouseCursor(), mOwnCursor.get());
    EXPECT_EQ(ns::NSCursor::currentCursor(), mOwnCursor.get());
}

TEST_F(DragAndDropTest, ConcludingTheDropRestoresTheWindowsCursorBeforeTheDragEnds) {
    answerDrags(3, true);
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationMove);
    drag.moveTo(NSMakePoint(100, 50));
    ASSERT_EQ(mWindow->currentMouseCursor(), ns::NSCursor::crosshairCursor()) << "move";

    // AppKit's drop stage by stage: the drag ends only after the conclusion.
    ASSERT_TRUE(mWindow->prepareForDragOperation(&drag));
    ASSERT_TRUE(mWindow->performDragOperation(&drag));
    // The stages are called on the window directly, because drop() would go on to end the drag and
    // hide which step brought the cursor back. Here the conclusion alone has to restore it and
    // clear the dragging state.
    mWindow->concludeDragOperation(&drag);

    EXPECT_EQ(mWindow->currentMouseCursor(), mOwnCursor.get());
    EXPECT_EQ(ns::NSCursor::currentCursor(), mOwnCursor.get());
    EXPECT_FALSE(mWindow->isDraggingOver());
}

TEST_F(DragAndDropTest, JavaDisposingTheWindowOnEnteringHearsNothingMoreOfTheDrag) {
    answerDrags(2, true);
    // Java disposes of the window from inside the enter callback, so the native code handling that
    // event is still running when it happens and goes on with a disposed window.
    windowing_test::disposeOnCallbackOf(mEnv, mHandle, "handleDragEnterEvent", mWindowNumber);
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationCopy);

    drag.moveTo(NSMakePoint(100, 50));
    // Java's answer is still copy, but a disposed window offers no operation. Neither the move nor
    // the drop calls Java, and no exit or end event follows the enter event.
    EXPECT_EQ(drag.moveTo(NSMakePoint(120, 50)), ns::NSDragOperationNone);
    EXPECT_FALSE(drag.drop());

    EXPECT_EQ(namesOf(takeCalls()), Calls{"handleDragEnterEvent"});
}

TEST_F(DragAndDropTest, ADisposedWindowRefusesEveryDropAndShowsTheNoOperationCursor) {
    answerDrags(2, true);
    mWindow->dispose();
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationCopy);

    EXPECT_EQ(drag.moveTo(NSMakePoint(100, 50)), ns::NSDragOperationNone);
    // The crosshair is the cursor for no operation under the ids of SetUp. It shows that the
    // cursor follows the drag even though Java is no longer asked.
    EXPECT_EQ(mWindow->currentMouseCursor(), ns::NSCursor::crosshairCursor());
    // The two stages are called directly, since a drag whose operation is none does not get as far
    // as preparing or performing.
    EXPECT_FALSE(mWindow->prepareForDragOperation(&drag));
    EXPECT_FALSE(mWindow->performDragOperation(&drag));
    EXPECT_FALSE(drag.drop());

    // The failed drop ends the drag and puts the window's own cursor back, even after the
    // disposal.
    EXPECT_EQ(mWindow->currentMouseCursor(), mOwnCursor.get());
    EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(DragAndDropTest, ExceptionsOfDragCallbacksAreClearedAndAnswerNone) {
    answerDrags(2, true);
    // Java is set to answer copy and accept, so the refusals below can come only from the
    // exceptions.
    failDragCallbacks();
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationCopy);

    EXPECT_EQ(drag.moveTo(NSMakePoint(100, 50)), ns::NSDragOperationNone);
    // An exception left pending would make the next JNI call invalid, so the check is repeated
    // after each callback.
    EXPECT_FALSE(mEnv->ExceptionCheck());
    // Called directly, because the drag itself stops before this stage once the operation is none.
    EXPECT_FALSE(mWindow->prepareForDragOperation(&drag));
    EXPECT_FALSE(mEnv->ExceptionCheck());
    drag.leave();
    EXPECT_FALSE(mEnv->ExceptionCheck());

    EXPECT_EQ(namesOf(takeCalls()),
              (Calls{"handleDragEnterEvent", "handlePrepareForDropEvent", "handleDragExitEvent"}));
}

TEST_F(DragAndDropTest, KeyEventsHeldBackByTheDragReachTheViewOnceAndOtherEventsStayQueued) {
    answerDrags(2, false);
    IncomingDrag drag(mWindow.get(), pasteboardWithTypes("Finder drag", {NSSTR("public.file-url")}),
                      ns::NSDragOperationCopy);
    drag.moveTo(NSMakePoint(100, 50));
    // The current event is at time 10, and the key events at 11 and 14 are later than it. They are
    // handed to the view, in their order.
    standin::appkit::setCurrentEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 10));
    NSApp->postEvent(keyEvent(ns::NSEventTypeKeyDown, 11, 0), false);
    NSApp->postEvent(keyEvent(ns::NSEventTypeFlagsChanged, 12, 56), false);
    NSApp->postEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 13), false);
    NSApp->postEvent(keyEvent(ns::NSEventTypeKeyUp, 14, 0), false);
    // Older than the release before it: not dispatched.
    NSApp->postEvent(keyEvent(ns::NSEventTypeKeyDown, 13.5, 1), false);

    // The drag does not need to change its position: each update of the drag takes the waiting key
    // events out of the queue. After this one the latest key event handed on is the release at 14,
    // so the press at 13.5 is too old; it is taken out as well and does not reach the view.
    drag.moveTo(NSMakePoint(100, 50));
    EXPECT_EQ(mView->takeKeys(), (std::vector<std::string>{"down 0", "up 0"}));

    // The modifier change and the pointer event are still there, in order.
    std::vector<ns::NSEventType> left;
    // The limit is the present moment, so the loop ends when the queue is empty instead of waiting
    // for an event. Each event returned is also removed.
    while (ns::NSEvent* event = NSApp->nextEventMatchingMask(ns::NSEventMaskAny, ns::NSDate::date(),
                                                             NSEventTrackingRunLoopMode, true)) {
        left.push_back(event->type());
    }
    EXPECT_EQ(left,
              (std::vector<ns::NSEventType>{ns::NSEventTypeFlagsChanged, ns::NSEventTypeLeftMouseDragged}));

    // The same press again, and the current event once more: nothing new.
    NSApp->postEvent(keyEvent(ns::NSEventTypeKeyDown, 11, 0), false);
    drag.moveTo(NSMakePoint(100, 50));
    EXPECT_EQ(mView->takeKeys(), std::vector<std::string>{});
    drag.leave();
}

TEST_F(DragAndDropTest, StartedDragsCarryOneInvisibleItemPerStringOfTheirType) {
    using Start = void (*)(JNIEnv*, jobject, jlong, jobjectArray);
    struct Case {
        const char* what;
        // Null marks the internal drag, whose entry point has another signature because it takes
        // no strings; the loop calls it by name.
        Start start;
        std::vector<const char*> strings;
        ns::NSString* type;
    };
    const Case cases[] = {
            {"files",
             Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startFileDragAndDrop,
             {"/Users/a/Take 1.wav", "/Users/a/Take 2.wav"},
             NSSTR("public.file-url")},
            {"texts",
             Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startTextDragAndDrop,
             {"one", "two", "three"},
             NSSTR("public.utf8-plain-text")},
            // The internal content: one item with an empty string.
            {"internal", nullptr, {""}, HXInternalPboardType},
    };
    // A session is started from the current event. Without one nothing would start, as the next
    // test shows.
    standin::appkit::setCurrentEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 1));
    for (const Case& each : cases) {
        if (each.start != nullptr) {
            each.start(mEnv, nullptr, mWindowNumber, javaStrings(each.strings));
        } else {
            Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startInternalDragAndDrop(mEnv, nullptr,
                                                                                         mWindowNumber);
        }
        ASSERT_FALSE(mEnv->ExceptionCheck()) << each.what;

        const auto sessions = standin::appkit::takeDraggingSessions();
        ASSERT_EQ(sessions.size(), 1u) << each.what;
        // The window has several base classes, so the cast picks the dragging source part of it,
        // whose address can be compared with the session's source.
        EXPECT_EQ(sessions[0]->source(), static_cast<ns::NSDraggingSource*>(mWindow.get()));
        ns::NSArray* items = sessions[0]->draggingItems();
        ns::NSArray* written = sessions[0]->draggingPasteboard()->pasteboardItems();
        ASSERT_EQ(items->count(), each.strings.size()) << each.what;
        ASSERT_EQ(written->count(), each.strings.size()) << each.what;
        for (NSUInteger i = 0; i < items->count(); ++i) {
            auto* item = static_cast<ns::NSDraggingItem*>(items->objectAtIndex(i));
            const NSRect frame = item->draggingFrame();
            // Each item sits at the origin and measures 1 x 1 point, and its image has the same
            // size. An image has to be there even though there is nothing to see.
            EXPECT_EQ((std::vector<CGFloat>{frame.origin.x, frame.origin.y, frame.size.width,
                                            frame.size.height}),
                      (std::vector<CGFloat>{0, 0, 1, 1}));
            ASSERT_NE(item->contents(), nullptr);
            EXPECT_EQ(item->contents()->size().width, 1);
            EXPECT_EQ(item->contents()->size().height, 1);
            // The item at index i carries the string at index i under the type of the case, so the
            // order of the strings survives the way to the pasteboard.
            ns::NSString* string =
                    static_cast<ns::NSPasteboardItem*>(written->objectAtIndex(i))->stringForType(each.type);
            ASSERT_NE(string, nullptr) << each.what;
            EXPECT_STREQ(string->UTF8String(), each.strings[i]);
        }
    }
}

TEST_F(DragAndDropTest, ADragWithoutItemsOrWithoutAnEventOrAWindowStartsNothing) {
    standin::appkit::setCurrentEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 1));
    // A null array and, below, an array of length 0 both mean that there is nothing to drag;
    // neither may raise a Java exception.
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startFileDragAndDrop(mEnv, nullptr, mWindowNumber,
                                                                             nullptr);
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startTextDragAndDrop(mEnv, nullptr, mWindowNumber,
                                                                             javaStrings({}));
    // A number that names no window.
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startInternalDragAndDrop(mEnv, nullptr, 999999);
    // From here on the window and the content are valid, and the absent current event is the sole
    // reason that no session starts.
    standin::appkit::setCurrentEvent(nullptr);
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startInternalDragAndDrop(mEnv, nullptr,
                                                                                 mWindowNumber);
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_startFileDragAndDrop(mEnv, nullptr, mWindowNumber,
                                                                             javaStrings({"/tmp/a"}));

    EXPECT_FALSE(mEnv->ExceptionCheck());
    EXPECT_TRUE(standin::appkit::takeDraggingSessions().empty());
}

TEST_F(DragAndDropTest, JavaHearsWhereItsDragGoesAndOutsideTheApplicationOnlyACopyIsOffered) {
    struct Case {
        ns::NSDraggingContext context;
        NSDragOperation targetOperation;
        // The action Java hears at the end. Within the application a move arrives as 3. Outside it
        // only copy is offered, so a target that wants to move gets 0 and one that copies gets 2.
        jint endedAction;
    };
    const Case cases[] = {
            {ns::NSDraggingContextWithinApplication, ns::NSDragOperationMove, 3},
            {ns::NSDraggingContextOutsideApplication, ns::NSDragOperationMove, 0},
            {ns::NSDraggingContextOutsideApplication, ns::NSDragOperationCopy, 2},
    };
    standin::appkit::setCurrentEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 1));
    for (const Case& each : cases) {
        mWindow->startInternalDragAndDrop();
        const auto sessions = standin::appkit::takeDraggingSessions();
        ASSERT_EQ(sessions.size(), 1u);

        // Points of AppKit's screen space, y up: (100, 850) is global pixel (200, 100).
        standin::appkit::playDraggingSession(
                sessions[0].get(), each.context,
                {NSMakePoint(100, 850), NSMakePoint(150.5, 800), NSMakePoint(1000, 10)},
                each.targetOperation);

        // In pixels (150.5, 800) is (301, (900 - 800) * 2 = 200), and (1000, 10) is (2000, (900 -
        // 10) * 2 = 1780). The first point begins the session, the later ones move it, and it ends
        // at the last one.
        EXPECT_EQ(takeCalls(),
                  (Calls{"handleDraggingWillBeginEvent 200.0 100.0", "handleDraggingMovedEvent 301.0 200.0",
                         "handleDraggingMovedEvent 2000.0 1780.0",
                         "handleDraggingEndedEvent 2000.0 1780.0 " + std::to_string(each.endedAction)}));
    }
    // With true AppKit does not let the modifier keys change the operations on offer. The answer
    // does not depend on the session, so null will do here.
    EXPECT_TRUE(mWindow->ignoreModifierKeysForDraggingSession(nullptr));
}

TEST_F(DragAndDropTest, AWindowKnowsWhileItsOwnDragIsUnderWay) {
    standin::appkit::setCurrentEvent(mouseEvent(ns::NSEventTypeLeftMouseDragged, 1));
    mWindow->startTextDragAndDrop(ns::NSArray::arrayWithObjects({NSSTR("take")}));
    const auto sessions = standin::appkit::takeDraggingSessions();
    ASSERT_EQ(sessions.size(), 1u);
    // Starting hands the items to AppKit and does not set the state yet. It follows the begin and
    // end callbacks, which are therefore called by hand below.
    EXPECT_FALSE(mWindow->isPerformingDragAndDrop());

    mWindow->draggingSessionWillBeginAtPoint(sessions[0].get(), NSMakePoint(100, 850));
    EXPECT_TRUE(mWindow->isPerformingDragAndDrop());
    // The state is cleared when the session ends, so an end callback that did not clear it would
    // leave the window looking as if it were still dragging.
    mWindow->draggingSessionEndedAtPointOperation(sessions[0].get(), NSMakePoint(100, 850),
                                                  ns::NSDragOperationCopy);
    EXPECT_FALSE(mWindow->isPerformingDragAndDrop());
}

}  // namespace
