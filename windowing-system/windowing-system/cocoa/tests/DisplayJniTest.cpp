// The natives of CocoaDisplay through a real JNI environment: where each
// runs (handed to the main thread, waited for, or on the caller), and what
// the thin ones answer.

#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/FoundationControl.h>
#include <standin/JavaNativeFoundationControl.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CursorImages.h"
#include "HXCursor.h"
#include "HXDisplay.h"
#include "JavaDisplay.h"
#include "Screens.h"
#include "TextInputSession.h"
#include "com_harlix_mac_windowing_system_CocoaDisplay.h"
#include "env/TemporaryDirectory.h"

namespace {

using harlix::testing::jniEnv;
using harlix::testing::ScopedJniThread;
using harlix::testing::takePendingException;
using ns::NSString;
using ns::Ref;
using windowing_test::JavaDisplay;
using windowing_test::linesOf;

// Makes the runnable whose name takeRan later reports, so a test can tell which runnables ran and
// in what order. The result is a local reference, valid only on the thread of `env`, so a test
// that calls from another thread makes its runnable there, with that thread's own environment.
jobject newRunnable(JNIEnv* env, const char* name) {
    jclass runnableClass = env->FindClass("com/harlix/standin/RecordingRunnable");
    return env->NewObject(runnableClass, env->GetMethodID(runnableClass, "<init>", "(Ljava/lang/String;)V"),
                          env->NewStringUTF(name));
}

// Asks a static method, so the answer covers runnables from whichever thread they were handed
// over. Tests compare the whole list, so a name left over from an earlier test would make them
// fail.
std::vector<std::string> takeRan(JNIEnv* env) {
    jclass runnableClass = env->FindClass("com/harlix/standin/RecordingRunnable");
    auto ran = static_cast<jobjectArray>(env->CallStaticObjectMethod(
            runnableClass, env->GetStaticMethodID(runnableClass, "takeRan", "()[Ljava/lang/String;")));
    return linesOf(env, ran);
}

// Turns null into the text "<null>", which lets a table of expected strings state a null answer
// like the others. The characters are copied into `text` before the release, because the pointer
// from GetStringUTFChars must not be read after it.
std::string javaText(JNIEnv* env, jstring string) {
    if (string == nullptr) {
        return "<null>";
    }
    const char* chars = env->GetStringUTFChars(string, nullptr);
    std::string text(chars);
    env->ReleaseStringUTFChars(string, chars);
    return text;
}

class DisplayJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop is run once here so that work queued while the display was made does not mix
        // with the test's own. ARunnableIsLetGoOnceItRanAndNoneIsNullPointer counts exactly what
        // the loop runs and needs an empty queue to start from.
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        standin::foundation::runMainLoopUntilIdle();
    }
    void TearDown() override {
        // The display is let go first and the loop run after it, so that work still queued by the
        // test, or by letting the display go, runs now and not in the next test. mJava is still
        // alive at this point, since members are destroyed after TearDown.
        mDisplay = nullptr;
        standin::foundation::runMainLoopUntilIdle();
        standin::coregraphics::removeAllScreens();
    }

    // Belongs to the thread that builds the fixture. A JNIEnv must not be used on another thread,
    // so the test bodies that start threads take one from an attachment of their own.
    JNIEnv* mEnv = jniEnv();
    // Declared before mJava and mDisplay, hence destroyed after them: objects autoreleased during
    // the test stay alive until both are gone.
    ns::NSAutoreleasePool mPool;
    JavaDisplay mJava;
    Ref<HXDisplay> mDisplay;
};

TEST_F(DisplayJniTest, HandOversFromAJavaThreadRunOnTheMainThreadInOrder) {
    // The main thread sits in join() and runs no loop meanwhile, so a call that waited for the
    // main thread would hang the test here. Getting past the join shows that these five calls
    // merely queue their work.
    std::thread([this] {
        ScopedJniThread attached;
        JNIEnv* env = attached.env();
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(env, mJava.object(),
                                                                            newRunnable(env, "first"));
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_clearNativeClipboard(env, mJava.object(),
                                                                                 JNI_FALSE);
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_copyTextToNativeClipboard(
                env, mJava.object(), env->NewStringUTF("handed over"),
                env->NewStringUTF("public.utf8-plain-text"), JNI_FALSE);
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(env, mJava.object(),
                                                                            newRunnable(env, "second"));
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setClipboardToInternalFormat(env, mJava.object(),
                                                                                         JNI_TRUE);
    }).join();

    // Nothing may have run on the calling thread. The change count is read at this same point,
    // before the loop runs: a clear done directly by the caller would already be in it, and the
    // check for one more would fail.
    EXPECT_TRUE(takeRan(mEnv).empty());
    ns::NSPasteboard* general = ns::NSPasteboard::generalPasteboard();
    const NSInteger changeCount = general->changeCount();

    standin::foundation::runMainLoopUntilIdle();

    EXPECT_EQ(takeRan(mEnv), (std::vector<std::string>{"first", "second"}));
    // Two calls touched the general pasteboard, yet its count rises by one. The text is still
    // there afterwards, so the clear ran before the copy; the other way round it would have wiped
    // the text.
    EXPECT_EQ(general->changeCount(), changeCount + 1);
    ASSERT_NE(general->stringForType(NSPasteboardTypeString), nullptr);
    EXPECT_STREQ(general->stringForType(NSPasteboardTypeString)->UTF8String(), "handed over");
    // The flag picks the pasteboard: JNI_TRUE put the internal type on the drag pasteboard, while
    // the calls with JNI_FALSE went to the general one.
    EXPECT_TRUE(ns::NSPasteboard::pasteboardWithName(NSPasteboardNameDrag)
                        ->types()
                        ->containsObject(NSSTR("com.harlix.internal")));
}

TEST_F(DisplayJniTest, InitAttachesOnTheRunningLoopAndStopFromAnotherThreadEndsIt) {
    standin::coregraphics::addScreen(windowing_test::screen(7, CGRectMake(0, 0, 800, 600), 1));
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_init(mEnv, mJava.object());
    // init alone must not call back into Java. The screen added above is reported once the loop
    // runs, which is why the calls are looked at again after it has ended.
    EXPECT_TRUE(mJava.takeCalls().empty());

    std::thread stopper([this] {
        ScopedJniThread attached;
        // Waits until the loop has attached the display, then ends the loop.
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(
                attached.env(), mJava.object(), newRunnable(attached.env(), "before stop"));
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_stopEventLoopThread(attached.env(),
                                                                                mJava.object());
    });
    // Blocks this thread in the event loop until the stop arrives, so the stopper has to be
    // started beforehand. It is joined afterwards, because its stop call needs this loop to make
    // progress.
    mDisplay->runOnMainThread();
    stopper.join();

    EXPECT_FALSE(NSApp->isRunning());
    EXPECT_EQ(takeRan(mEnv), std::vector<std::string>{"before stop"});
    const std::vector<std::string> calls = mJava.takeCalls();
    ASSERT_FALSE(calls.empty());
    // The first call opens a screen editing bracket, so Java learns of the screens before anything
    // else from the display.
    EXPECT_EQ(calls.front(), "beginScreenEditing");
    EXPECT_EQ(mDisplay->javaDisplay()->jObject() != nullptr, true);
}

TEST_F(DisplayJniTest, ARunnableIsLetGoOnceItRanAndNoneIsNullPointer) {
    // Other global references, such as those of the fixture, are held throughout, so the test
    // compares with this starting count and not with zero.
    const long referencesBefore = standin::jnf::globalRefsHeld();
    std::thread([this] {
        ScopedJniThread attached;
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(
                attached.env(), mJava.object(), newRunnable(attached.env(), "held"));
        // An empty string means that no exception was pending. The check also separates the two
        // calls: the exception found below can come only from the null runnable.
        EXPECT_EQ(takePendingException(attached.env()), "");
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_runOnMainThread(attached.env(), mJava.object(),
                                                                            nullptr);
        EXPECT_EQ(takePendingException(attached.env()), "java.lang.NullPointerException");
    }).join();
    // One more and not two: the valid runnable is held, null is not. A global reference is needed
    // because the local one ended with the thread that made it, before the loop had a chance to
    // run the work.
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore + 1) << "held until it ran";

    // The loop answers how many pieces of work it ran. Two hand-overs were asked for and one is
    // counted, so null was turned away before it reached the queue.
    EXPECT_EQ(standin::foundation::runMainLoopUntilIdle(), 1u) << "nothing handed over for null";
    EXPECT_EQ(takeRan(mEnv), std::vector<std::string>{"held"});
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore);
}

// The main loop does not run until the stopper's call has had time to
// return: one that waits cannot have.
TEST_F(DisplayJniTest, StopEventLoopThreadReturnsOnlyOnceTheMainThreadStoppedTheLoop) {
    // Shared with the stopper, which may outlive the test when the call never returns.
    auto returned = std::make_shared<std::atomic<bool>>(false);
    // Captures the object reference by value and not `this`, since a stopper that is detached
    // further down may still be running when the fixture has been destroyed.
    std::thread stopper([returned, display = mJava.object()] {
        // A daemon, so that a stopper stuck in the call does not hold the
        // virtual machine open when the tests end.
        JNIEnv* env = nullptr;
        // A failed ASSERT_EQ leaves this lambda only, not the test. `returned` then stays false,
        // and the loop below runs to its deadline and reports the failure.
        ASSERT_EQ(harlix::testing::javaVm()->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env),
                                                                         nullptr),
                  JNI_OK);
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_stopEventLoopThread(env, display);
        *returned = true;
        // A thread attached by hand must detach itself before it ends. The flag is set before
        // this, and the join at the end of the test also waits for the detaching.
        harlix::testing::javaVm()->DetachCurrentThread();
    });
    // The pause cannot make a correct call fail, because such a call cannot return before the loop
    // runs, however long the wait. On a slow machine it can only miss a call that returns too
    // early.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(*returned) << "returned before the main thread ran the stop";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One run may not be enough: the stopper may still be attaching, with nothing queued yet, and
    // it sets the flag on its own thread some time after the main thread has done the work. So the
    // loop is run again until the flag shows or ten seconds have passed.
    do {
        standin::foundation::runMainLoopUntilIdle();
    } while (!*returned && std::chrono::steady_clock::now() < deadline);
    if (!*returned) {
        // Joining a stuck thread would hang the test. It must be detached before FAIL returns,
        // because destroying a std::thread that is still joinable ends the whole process.
        stopper.detach();
        FAIL() << "the stop ran on the main thread, but the call did not return";
    }
    stopper.join();
}

TEST_F(DisplayJniTest, ScreensAreReportedUpToTwentyFive) {
    // Thirty screens in a row, five above the limit. Each starts where the one before ends, so id
    // 1 lies at x = 0 and id 3 at x = 1600, and no two overlap.
    for (CGDirectDisplayID id = 1; id <= 30; ++id) {
        standin::coregraphics::addScreen(
                windowing_test::screen(id, CGRectMake(800.0 * (id - 1), 0, 800, 600), 1));
    }
    auto ids = Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getScreensNative(mEnv, mJava.object());

    // The length is asserted first, since GetIntArrayRegion raises an exception when the array is
    // shorter than the region asked for. The first two ids then show that the order of adding is
    // kept and that the surplus is cut off at the end.
    ASSERT_EQ(mEnv->GetArrayLength(ids), 25);
    jint first[2];
    mEnv->GetIntArrayRegion(ids, 0, 2, first);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], 2);
}

TEST_F(DisplayJniTest, TheDoubleClickTimeIsTheUserDefaultInMilliseconds) {
    // Starts from defaults without a threshold, for which the answer is 0 and not some built-in
    // time.
    standin::foundation::resetUserDefaults();
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getUserDoubleClickTimeInMS(mEnv,
                                                                                             mJava.object()),
              0.0);

    // The default is kept in seconds and the answer is in milliseconds: 0.5 * 1000 = 500. Both
    // numbers are exact in binary, so comparing with EXPECT_EQ holds.
    ns::NSUserDefaults::standardUserDefaults()->setObjectForKey(
            ns::NSNumber::numberWithDouble(0.5), NSSTR("com.apple.mouse.doubleClickThreshold"));
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getUserDoubleClickTimeInMS(mEnv,
                                                                                             mJava.object()),
              500.0);
    // Keeps the threshold out of later tests. The checks above are EXPECT and not ASSERT, so this
    // line is reached even when one of them fails.
    standin::foundation::resetUserDefaults();
}

TEST_F(DisplayJniTest, DropActionsMapBothWays) {
    // Actions 2, 3 and 4 survive the way there and back: 3 becomes 16, and 16 becomes 3 again.
    // Action 1 does not mirror like that, as it becomes -1, which has every bit set, while 1 comes
    // back from 8. The unmapped 7 gives 0.
    const std::pair<jint, jlong> javaToNative[] = {{1, -1}, {2, 1}, {3, 16}, {4, 2}, {7, 0}};
    for (auto [action, operation] : javaToNative) {
        EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_javaToNativeDropAction(
                          mEnv, mJava.object(), action),
                  operation);
    }
    const std::pair<jint, jint> nativeToJava[] = {{0, 0}, {1, 2}, {2, 4}, {16, 3}, {8, 1}};
    for (auto [operation, action] : nativeToJava) {
        EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_nativeToJavaDropAction(
                          mEnv, mJava.object(), operation),
                  action);
    }
}

TEST_F(DisplayJniTest, CursorHotSpotsAreTruncatedAndBadIdsRaiseInJava) {
    harlix::testing::TemporaryDirectory folder;
    const std::string image = windowing_test::writePng(folder.path() + "/cursor.png", 16, 16);
    jstring path = mEnv->NewStringUTF(image.c_str());

    // The two fractions tell truncation from its neighbours. 3.9 must give 3, where rounding gives
    // 4; -0.5 must give 0, where rounding down gives -1.
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_registerMouseCursorStyle(mEnv, mJava.object(), 3,
                                                                                 path, 3.9, -0.5);
    ASSERT_EQ(takePendingException(mEnv), "");
    EXPECT_EQ(HXCursor::cursorWithId(3)->hotSpot().x, 3);
    EXPECT_EQ(HXCursor::cursorWithId(3)->hotSpot().y, 0);

    // The image is the one that was just accepted, so the id 40 is the only reason left for the
    // exception.
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_registerMouseCursorStyle(mEnv, mJava.object(), 40,
                                                                                 path, 0, 0);
    EXPECT_EQ(takePendingException(mEnv), "java.lang.RuntimeException");
}

TEST_F(DisplayJniTest, ClipboardReadersReturnPathsTextsAndBytes) {
    ns::NSPasteboard* board = ns::NSPasteboard::pasteboardWithName(NSSTR("test board"));
    board->clearContents();
    ns::NSPasteboardItem* fileItem = ns::autoreleased(ns::NSPasteboardItem::alloc()->init());
    // Both items use the file URL type, but only this one holds a URL. It must come back as a path
    // with %20 decoded to a space, while "plain words" must come back unchanged.
    fileItem->setStringForType(NSSTR("file:///tmp/My%20File.txt"), NSSTR("public.file-url"));
    ns::NSPasteboardItem* textItem = ns::autoreleased(ns::NSPasteboardItem::alloc()->init());
    textItem->setStringForType(NSSTR("plain words"), NSSTR("public.file-url"));
    // The zero in the middle shows that the bytes are copied by length: code that treated them as
    // a C string would stop after the first.
    const char bytes[] = {1, 0, 2};
    textItem->setDataForType(ns::NSData::dataWithBytes(bytes, 3), NSSTR("com.example.raw"));
    board->writeObjects(ns::NSArray::arrayWithObjects({fileItem, textItem}));
    // The list mixes a URL with a plain string, and the reader has to answer a path for both.
    board->setPropertyListForType(
            ns::NSArray::arrayWithObjects({ns::NSURL::fileURLWithPath(NSSTR("/tmp/a b")), NSSTR("/tmp/c")}),
            NSSTR("NSFilenamesPboardType"));
    // A property list that is a string and not an array. The file list reader must answer null for
    // it, not a list of one.
    board->setPropertyListForType(NSSTR("/tmp/not-a-list"), NSSTR("com.example.single"));
    jstring name = mEnv->NewStringUTF("test board");
    auto type = [this](const char* text) { return mEnv->NewStringUTF(text); };

    EXPECT_EQ(linesOf(mEnv, Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getTextualClipboardData(
                                    mEnv, mJava.object(), name, type("public.file-url"))),
              (std::vector<std::string>{"/tmp/My File.txt", "plain words"}));
    EXPECT_EQ(linesOf(mEnv, Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getFileListClipboardData(
                                    mEnv, mJava.object(), name, type("NSFilenamesPboardType"))),
              (std::vector<std::string>{"/tmp/a b", "/tmp/c"}));
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getFileListClipboardData(
                      mEnv, mJava.object(), name, type("com.example.single")),
              nullptr);
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getTextualClipboardData(
                      mEnv, mJava.object(), name, type("public.png")),
              nullptr);

    jbyteArray raw = Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getRawClipboardData(
            mEnv, mJava.object(), name, type("com.example.raw"));
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(mEnv->GetArrayLength(raw), 3);
    jbyte read[3];
    mEnv->GetByteArrayRegion(raw, 0, 3, read);
    EXPECT_EQ(std::vector<jbyte>(read, read + 3), (std::vector<jbyte>{1, 0, 2}));
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getRawClipboardData(
                      mEnv, mJava.object(), name, type("public.png")),
              nullptr);
    // Checked once, after the last reader: the null answers for absent or unsuitable types are
    // plain results and leave no exception behind in Java.
    EXPECT_EQ(takePendingException(mEnv), "");
}

// A Java array holds at most 2^31 - 1 bytes. The data lies over memory that
// is reserved but never touched, so the test costs no more than a page.
TEST_F(DisplayJniTest, RawClipboardDataLongerThanAJavaArrayCanHoldIsNull) {
    // 2^31 is 2,147,483,648, the smallest length that no longer fits a jsize. Narrowed to 32 bits
    // it would turn negative, so the length has to be checked before it is converted.
    constexpr std::size_t TOO_LONG = std::size_t{1} << 31;
    void* reserved = mmap(nullptr, TOO_LONG, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    ns::NSPasteboard* board = ns::NSPasteboard::pasteboardWithName(NSSTR("test board"));
    board->clearContents();
    board->setDataForType(ns::NSData::dataWithBytesNoCopy(reserved, TOO_LONG), NSSTR("com.example.raw"));

    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaDisplay_getRawClipboardData(
                      mEnv, mJava.object(), mEnv->NewStringUTF("test board"),
                      mEnv->NewStringUTF("com.example.raw")),
              nullptr);
    EXPECT_EQ(takePendingException(mEnv), "");

    // The pasteboard must let go of the data before the memory is unmapped. The data was made
    // without a copy, so in the reverse order it would point at addresses that are gone.
    board->clearContents();
    munmap(reserved, TOO_LONG);
}

TEST_F(DisplayJniTest, CopiedDataIsJavasBytesAsTheyWereWhenCopied) {
    // Includes a zero, a negative value and the largest jbyte, so that cutting at zero or mangling
    // the sign would show.
    const jbyte bytes[] = {0, 1, -2, 127};
    jbyteArray data = mEnv->NewByteArray(4);
    mEnv->SetByteArrayRegion(data, 0, 4, bytes);
    // Both pasteboards are emptied first, so bytes found on them later can come only from the
    // copies made here.
    ns::NSPasteboard::generalPasteboard()->clearContents();
    ns::NSPasteboard::pasteboardWithName(NSPasteboardNameDrag)->clearContents();

    for (jboolean drag : {JNI_FALSE, JNI_TRUE}) {
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_copyDataToNativeClipboard(
                mEnv, mJava.object(), data, mEnv->NewStringUTF("com.example.raw"), drag);
    }
    ASSERT_EQ(takePendingException(mEnv), "");
    // Java may reuse its array at once.
    const jbyte overwritten[] = {9, 9, 9, 9};
    mEnv->SetByteArrayRegion(data, 0, 4, overwritten);
    // The loop runs only after the array has been overwritten. Had the native code kept a
    // reference to the array and read it on the main thread, the pasteboards would now hold nines.
    standin::foundation::runMainLoopUntilIdle();

    for (NSString* name : {NSPasteboardNameGeneral, NSPasteboardNameDrag}) {
        ns::NSData* copied =
                ns::NSPasteboard::pasteboardWithName(name)->dataForType(NSSTR("com.example.raw"));
        ASSERT_NE(copied, nullptr) << name->UTF8String();
        const auto* begin = static_cast<const jbyte*>(copied->bytes());
        EXPECT_EQ(std::vector<jbyte>(begin, begin + copied->length()), std::vector<jbyte>(bytes, bytes + 4))
                << name->UTF8String();
    }
}

TEST_F(DisplayJniTest, TypeConversionsAnswerNullForWhatNoTableKnows) {
    // `toMime` picks the direction, and `to` is compared as javaText gives it, so "<null>" stands
    // for a null answer. The file URL type is listed in both directions, since each has a lookup
    // of its own to get right.
    struct Row {
        bool toMime;
        const char* from;
        const char* to;
    };
    const Row rows[] = {{true, "public.png", "image/png"},
                        {true, "public.file-url", "text/uri"},
                        {true, "com.example.unknown", "<null>"},
                        {false, "text/uri", "public.file-url"},
                        {false, "application/x-unknown", "<null>"}};
    for (const Row& row : rows) {
        jstring from = mEnv->NewStringUTF(row.from);
        jstring to =
                row.toMime
                        ? Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertNativeDataTypeToMimeType(
                                  mEnv, mJava.object(), from)
                        : Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertMimeTypeToNativeDataType(
                                  mEnv, mJava.object(), from);
        EXPECT_EQ(javaText(mEnv, to), row.to) << row.from;
    }
}

// A string that cannot be made fails the call in Java; nothing is thrown
// through the JNI function.
TEST_F(DisplayJniTest, ATypeConversionThatCannotMakeItsStringRaisesInJava) {
    for (bool toMime : {true, false}) {
        jstring from = mEnv->NewStringUTF(toMime ? "public.png" : "image/png");
        // Set after `from` was made and once in each round, because it makes just the next string
        // fail. That has to be the one the conversion builds for its answer.
        standin::jnf::failNextJavaString();
        jstring to = nullptr;
        EXPECT_NO_THROW(
                to = toMime ? Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertNativeDataTypeToMimeType(
                                      mEnv, mJava.object(), from)
                            : Java_com_harlix_mac_1windowing_1system_CocoaDisplay_convertMimeTypeToNativeDataType(
                                      mEnv, mJava.object(), from));
        EXPECT_EQ(to, nullptr);
        EXPECT_EQ(takePendingException(mEnv), "java.lang.OutOfMemoryError") << toMime;
    }
}

TEST_F(DisplayJniTest, TheTextInputSessionIsReplacedOnTheMainThread) {
    jclass sessionClass = mEnv->FindClass("com/harlix/mac_windowing_system/CocoaTextInputSession");
    jmethodID makeSession = mEnv->GetMethodID(sessionClass, "<init>", "()V");
    jobject session = mEnv->NewObject(sessionClass, makeSession);
    // Taken after `session` was made, so the differences below count just the references that the
    // natives hold on their sessions.
    const long referencesBefore = standin::jnf::globalRefsHeld();

    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setCocoaTextInputSession(
            mEnv, mJava.object(), mEnv->NewObject(sessionClass, makeSession));
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setCocoaTextInputSession(mEnv, mJava.object(),
                                                                                 session);
    // No loop ran since the two calls, so on the main thread the session is replaced at once. The
    // call from another thread further down has to wait for the loop.
    ASSERT_NE(cocoaTextInputSession, nullptr);
    EXPECT_TRUE(mEnv->IsSameObject(cocoaTextInputSession, session));
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore + 1) << "the previous session is let go";

    auto context = Ref<ns::NSTextInputContext>::adopt(ns::NSTextInputContext::alloc()->init());
    // Activating makes this the context that the next two calls reach. Its counters show that each
    // call arrived exactly once.
    context->activate();
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_invalidateCharacterCoordinates(mEnv, mJava.object());
    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_discardMarkedText(mEnv, mJava.object());
    EXPECT_EQ(context->invalidationCount(), 1u);
    EXPECT_EQ(context->discardCount(), 1u);

    std::thread([this] {
        ScopedJniThread attached;
        Java_com_harlix_mac_1windowing_1system_CocoaDisplay_setCocoaTextInputSession(attached.env(),
                                                                                     mJava.object(), nullptr);
    }).join();
    // The other thread has finished its call, yet the old session is still in place. The change
    // takes effect on the main thread, so code running there does not see the session vanish
    // halfway.
    EXPECT_NE(cocoaTextInputSession, nullptr);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_EQ(cocoaTextInputSession, nullptr);
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore);

    Java_com_harlix_mac_1windowing_1system_CocoaDisplay_invalidateCharacterCoordinates(mEnv, mJava.object());
    // The context is still active, but without a session the call does nothing: the count stays at
    // 1.
    EXPECT_EQ(context->invalidationCount(), 1u);
}

}  // namespace
