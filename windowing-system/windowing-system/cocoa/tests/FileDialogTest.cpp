// CocoaFileDialog.showNative through a real JNI environment: the panel it
// begins, the user's answer reaching the Java dialog once, and failures.

#include <gtest/gtest.h>
#include <standin/AppKitPanels.h>
#include <standin/FoundationControl.h>
#include <standin/JavaNativeFoundationControl.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HXFileDialogSettings.h"
#include "JavaDisplay.h"
#include "com_harlix_mac_windowing_system_CocoaFileDialog.h"
#include "env/TemporaryDirectory.h"

namespace {

using harlix::testing::jniEnv;
using harlix::testing::ScopedJniThread;
using harlix::testing::takePendingException;
using Calls = std::vector<std::string>;

// A recording Java dialog (com/harlix/mac_windowing_system/CocoaFileDialog).
class JavaFileDialog : public windowing_test::RecordingJavaObject {
public:
    JavaFileDialog()
        : RecordingJavaObject("com/harlix/mac_windowing_system/CocoaFileDialog",
                              "callback failed on purpose") {}
};

// The arguments of showNative; a null entry among the types is a null element.
struct Dialog {
    // The defaults describe an open dialog for single files without title, folder or type filter,
    // so a test sets just what it is about.
    const char* title = nullptr;
    bool isSave = false;
    bool allowMultiSelection = false;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool shouldConfirmFileOverwrite = true;
    // No value passes a null array, while an empty vector passes an array of length zero.
    std::optional<std::vector<const char*>> allowedFileTypes;
    std::string initialDir;  // empty: null
    const char* initialFileName = nullptr;
};

jstring javaString(JNIEnv* env, const char* text) {
    return text == nullptr ? nullptr : env->NewStringUTF(text);
}

// Calls the exported JNI function directly, with no Java method in between, so an exception it
// throws is left pending on the calling thread for the test to take.
void showNative(JNIEnv* env, jobject javaDialog, const Dialog& dialog) {
    harlix::testing::LocalFrame frame(env);
    jobjectArray types = nullptr;
    if (dialog.allowedFileTypes) {
        types = env->NewObjectArray(static_cast<jsize>(dialog.allowedFileTypes->size()),
                                    env->FindClass("java/lang/String"), nullptr);
        // A null entry is stored as a null element, which keeps its place in the array instead of
        // being skipped.
        for (std::size_t i = 0; i < dialog.allowedFileTypes->size(); ++i) {
            env->SetObjectArrayElement(types, static_cast<jsize>(i),
                                       javaString(env, (*dialog.allowedFileTypes)[i]));
        }
    }
    // 7 is the window ID that the first test expects to read back from the panel's delegate.
    Java_com_harlix_mac_1windowing_1system_CocoaFileDialog_showNative(
            env, javaDialog, 7, javaString(env, dialog.title), dialog.isSave, dialog.allowMultiSelection,
            dialog.canChooseFiles, dialog.canChooseDirectories, dialog.shouldConfirmFileOverwrite, types,
            dialog.initialDir.empty() ? nullptr : env->NewStringUTF(dialog.initialDir.c_str()),
            javaString(env, dialog.initialFileName));
}

// Nil becomes visible text, so a failed comparison prints it instead of calling through a null
// pointer.
std::string textOf(ns::NSString* string) {
    return string == nullptr ? "<nil>" : string->UTF8String();
}

// The test thread plays both the main thread and the user: showNative begins a panel, the
// standin::appkit functions answer it, and mJava records what comes back.
class FileDialogTest : public ::testing::Test {
protected:
    // This thread runs the main loop: it is the main thread.
    void SetUp() override { standin::foundation::runMainLoopUntilIdle(); }
    // A test that stops at a failed ASSERT can leave its panel running, which would make panel()
    // see two in a later test. This runs before the members are destroyed, so a late answer still
    // finds mJava.
    void TearDown() override {
        while (standin::appkit::cancelPanel()) {
        }
    }

    std::string make(const std::string& name) {
        const std::string path = mFolder.path() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path) << "take";
        return path;
    }

    // showNative takes the initial folder as a URL string, while the paths reported to Java are
    // plain ones.
    std::string folderUrl() const {
        return ns::NSURL::fileURLWithPath(ns::NSString::stringWithUTF8String(mFolder.path().c_str()))
                ->absoluteString()
                ->UTF8String();
    }

    // The one running panel.
    ns::NSSavePanel* panel() const {
        std::vector<ns::NSSavePanel*> panels = standin::appkit::runningPanels();
        // Null also when several run, so a panel begun twice fails the tests' ASSERT_NE checks.
        return panels.size() == 1 ? panels[0] : nullptr;
    }

    JNIEnv* mEnv = jniEnv();
    // Declared before mJava and mFolder and so destroyed after them; what a test autoreleases
    // outside a pool of its own lives until then.
    ns::NSAutoreleasePool mPool;
    JavaFileDialog mJava;
    harlix::testing::TemporaryDirectory mFolder;
};

TEST_F(FileDialogTest, ShowNativeReturnsOnceThePanelHasBegunAndTheChoiceFollowsOnce) {
    const std::string first = make("first.wav");
    const std::string second = make("second.aiff");
    Dialog dialog;
    dialog.title = "Import";
    dialog.allowMultiSelection = true;
    dialog.allowedFileTypes = std::vector<const char*>{"wav", "aiff"};
    // The URL ends in a slash, yet the panel's directory path is expected below without one.
    dialog.initialDir = folderUrl() + "/";

    const long referencesBefore = standin::jnf::globalRefsHeld();
    std::size_t panelsOnReturn = 0;
    // The dialog is requested from a second thread, as Java would do it, while this one stays free
    // to run the main loop.
    std::thread javaThread([&] {
        ScopedJniThread attached;
        showNative(attached.env(), mJava.object(), dialog);
        // Read before anything else can happen on this thread: had showNative returned ahead of
        // the panel, this would be 0.
        panelsOnReturn = standin::appkit::runningPanels().size();
    });
    // The loop has to run before the join, because the Java thread waits for the panel to begin on
    // this thread; joining first would block both. The join then makes panelsOnReturn readable
    // without a lock.
    ns::NSRunLoop::mainRunLoop()->runUntilDate(standin::foundation::DISTANT_FUTURE, true);
    javaThread.join();
    EXPECT_EQ(panelsOnReturn, 1u);

    // An NSOpenPanel is also an NSSavePanel, so the cast is what tells the two kinds apart.
    auto* open = dynamic_cast<ns::NSOpenPanel*>(panel());
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(textOf(open->title()), "Import");
    EXPECT_EQ(textOf(open->directoryURL()->path()), mFolder.path());
    EXPECT_TRUE(open->allowsMultipleSelection());
    EXPECT_TRUE(open->canChooseFiles());
    EXPECT_FALSE(open->canChooseDirectories());
    EXPECT_TRUE(
            open->allowedFileTypes()->isEqual(ns::NSArray::arrayWithObjects({NSSTR("wav"), NSSTR("aiff")})));
    EXPECT_TRUE(open->allowsOtherFileTypes());
    EXPECT_TRUE(open->canSelectHiddenExtension());
    EXPECT_TRUE(open->isFloatingPanel());
    auto* settings = dynamic_cast<HXFileDialogSettings*>(open->delegate());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowId(), 7);
    // Beginning the panel must not call Java by itself; the answer comes only after the choice
    // below.
    EXPECT_TRUE(mJava.takeCalls().empty());

    // Chosen against alphabetical order, so a result that had been sorted would fail the
    // comparison below.
    ASSERT_TRUE(standin::appkit::chooseItems({second, first}));
    // A second answer still queued on the main loop would run here and show up in the list.
    standin::foundation::runMainLoopUntilIdle();

    EXPECT_EQ(mJava.takeCalls(), Calls{"handleFileSelection [" + second + ", " + first + "]"});
    EXPECT_EQ(panel(), nullptr);
    // The count is back at its starting value only if the reference that kept the Java dialog for
    // the answer was released.
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore);
}

struct SaveCase {
    const char* name;
    bool shouldConfirmFileOverwrite;
    const char* typed;
    // Expected only where confirmation is on and the typed name exists, as with take.wav.
    bool askedToReplace;
};

class FileDialogSaveTest : public FileDialogTest, public ::testing::WithParamInterface<SaveCase> {};

// "take.wav" exists in the folder; the user replaces it when asked.
TEST_P(FileDialogSaveTest, ReportsTheTypedNameAskingOnlyWhenConfirmationIsOn) {
    make("take.wav");
    Dialog dialog;
    dialog.isSave = true;
    dialog.shouldConfirmFileOverwrite = GetParam().shouldConfirmFileOverwrite;
    dialog.initialDir = folderUrl();
    dialog.initialFileName = "Untitled";
    showNative(mEnv, mJava.object(), dialog);

    ns::NSSavePanel* save = panel();
    ASSERT_NE(save, nullptr);
    // A non-null panel could still be an open panel, so the cast has to fail.
    EXPECT_EQ(dynamic_cast<ns::NSOpenPanel*>(save), nullptr);
    EXPECT_TRUE(save->canCreateDirectories());
    EXPECT_EQ(textOf(save->nameFieldStringValue()), "Untitled");
    EXPECT_EQ(save->title(), nullptr);

    // The last argument is the user's yes to replacing, which counts only if the question is
    // asked.
    const standin::appkit::SaveAttempt attempt = standin::appkit::typeNameAndSave(GetParam().typed, true);

    EXPECT_EQ(attempt.askedToReplace, GetParam().askedToReplace);
    EXPECT_TRUE(attempt.saved);
    // The name must come back exactly as typed, replacing "Untitled": typing take.hxspworkaround
    // reports that name in the folder, not take.wav.
    EXPECT_EQ(mJava.takeCalls(),
              Calls{"handleFileSelection [" + mFolder.path() + "/" + GetParam().typed + "]"});
}

// The case names end up in the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Names, FileDialogSaveTest,
                         ::testing::Values(SaveCase{"ExistingWithoutConfirmation", false, "take.wav", false},
                                           SaveCase{"ExistingWithConfirmation", true, "take.wav", true},
                                           SaveCase{"NewWithConfirmation", true, "new.wav", false},
                                           SaveCase{"WorkaroundExtensionTypedWithoutConfirmation", false,
                                                    "take.hxspworkaround", false},
                                           SaveCase{"WorkaroundExtensionTypedWithConfirmation", true,
                                                    "take.hxspworkaround", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, CancelReachesJavaOnceAndFreesThePanelAndTheSettings) {
    for (const bool isSave : {false, true}) {
        SCOPED_TRACE(isSave ? "save panel" : "open panel");
        // Both counts are taken before the inner pool exists, so they cover all that showing and
        // cancelling creates.
        const std::size_t objectsBefore = standin::foundation::liveObjectCount();
        const long referencesBefore = standin::jnf::globalRefsHeld();
        {
            // Without this pool, autoreleased objects would stay in mPool until the test ends and
            // be counted as still alive below.
            ns::NSAutoreleasePool pool;
            Dialog dialog;
            dialog.isSave = isSave;
            showNative(mEnv, mJava.object(), dialog);
            ASSERT_NE(panel(), nullptr);

            ASSERT_TRUE(standin::appkit::cancelPanel());
            // Work left queued by the cancel may hold objects, so it runs before the pool goes and
            // the objects are counted.
            standin::foundation::runMainLoopUntilIdle();
        }

        EXPECT_EQ(mJava.takeCalls(), Calls{"handleCancel"});
        EXPECT_EQ(standin::foundation::liveObjectCount(), objectsBefore);
        EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore);
    }
}

TEST_F(FileDialogTest, AnOpenPanelWithoutTypesOffersEveryType) {
    // The first entry has no value and the second holds an empty vector; both must leave the
    // panel's types unset.
    for (const std::optional<std::vector<const char*>>& types :
         {std::optional<std::vector<const char*>>(),
          std::optional<std::vector<const char*>>(std::in_place)}) {
        SCOPED_TRACE(types ? "empty array" : "null");
        Dialog dialog;
        dialog.allowedFileTypes = types;
        showNative(mEnv, mJava.object(), dialog);

        auto* open = dynamic_cast<ns::NSOpenPanel*>(panel());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->allowedFileTypes(), nullptr);
        // The first test, which does pass types, expects true here.
        EXPECT_FALSE(open->allowsOtherFileTypes());
        EXPECT_EQ(open->directoryURL(), nullptr);
        // Cancelled within the loop, since panel() would return null in the second round if the
        // first panel were still running.
        ASSERT_TRUE(standin::appkit::cancelPanel());
    }
    EXPECT_EQ(mJava.takeCalls(), (Calls{"handleCancel", "handleCancel"}));
}

TEST_F(FileDialogTest, FailuresReachJavaFromShowNativeAndNoAnswerFollows) {
    const long referencesBefore = standin::jnf::globalRefsHeld();
    Dialog nullType;
    // The null comes after a valid type, so the failure arises partway through reading the array.
    nullType.allowedFileTypes = std::vector<const char*>{"wav", nullptr};

    showNative(mEnv, mJava.object(), nullType);
    // Taken before the next showNative, because most JNI functions must not be called while an
    // exception is pending.
    EXPECT_EQ(takePendingException(mEnv), "java.lang.RuntimeException");

    // This failure comes later than the first one, when the arguments have been accepted and the
    // panel is about to begin.
    standin::appkit::failNextPanelBegin();
    showNative(mEnv, mJava.object(), Dialog{});
    EXPECT_EQ(takePendingException(mEnv), "java.lang.RuntimeException");

    EXPECT_TRUE(standin::appkit::runningPanels().empty());
    EXPECT_EQ(standin::jnf::globalRefsHeld(), referencesBefore);
    // Gives a late answer the chance to arrive, so the empty list below means that none was queued
    // either.
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_TRUE(mJava.takeCalls().empty());
}

TEST_F(FileDialogTest, AJavaExceptionFromTheAnswerIsClearedOnTheMainThread) {
    const std::string take = make("take.wav");
    mJava.failCallbacks();
    showNative(mEnv, mJava.object(), Dialog{});

    ASSERT_TRUE(standin::appkit::chooseItems({take}));

    // The answer is delivered on this thread, so an exception left behind by the callback would be
    // pending in mEnv.
    EXPECT_FALSE(mEnv->ExceptionCheck());
    // The failed callback is recorded once, which shows that it was reached and not tried again.
    EXPECT_EQ(mJava.takeCalls(), Calls{"handleFileSelection [" + take + "]"});
}

}  // namespace
