#include "HXFileDialogSettings.h"

#include <JavaNativeFoundation/JavaNativeFoundation.h>

#include "HXDisplay.h"
#include "JavaCallbacks.h"
#include "OverwriteWorkaround.h"

namespace {

const JNFClassInfo JAVA_FILE_DIALOG("com/harlix/mac_windowing_system/CocoaFileDialog");
const JNFMemberInfo HANDLE_FILE_SELECTION(JAVA_FILE_DIALOG, "handleFileSelection", "([Ljava/lang/String;)V");
const JNFMemberInfo HANDLE_CANCEL(JAVA_FILE_DIALOG, "handleCancel", "()V");

ns::Ref<ns::NSString> nativeString(JNIEnv* env, jstring string) {
    return ns::Ref<ns::NSString>::retain(JNFJavaToNSString(env, string));
}

ns::Ref<ns::NSArray> nativeStringArray(JNIEnv* env, jobjectArray strings) {
    if (strings == nullptr) {
        return nullptr;
    }
    ns::NSMutableArray* array = ns::NSMutableArray::array();
    const jsize length = env->GetArrayLength(strings);
    for (jsize i = 0; i < length; ++i) {
        JavaCallbacks::LocalRef element(env, env->GetObjectArrayElement(strings, i));
        array->addObject(JNFJavaToNSString(env, static_cast<jstring>(element.get())));
    }
    return ns::Ref<ns::NSArray>::retain(array);
}

}  // namespace

HXFileDialogSettings* HXFileDialogSettings::alloc() {
    return new HXFileDialogSettings();
}

HXFileDialogSettings* HXFileDialogSettings::initFileDialog(jobject javaFileDialog, JNIEnv* env,
                                                           jlong ownerWindowId, jstring title, bool isSave,
                                                           bool allowMutliSelection, bool canChooseFiles,
                                                           bool canChooseDirectories,
                                                           bool shouldConfirmFileOverwrite,
                                                           jobjectArray allowedFileTypes, jstring initialDir,
                                                           jstring initialFileName) {
    mWindowId = ownerWindowId;
    mIsSave = isSave;
    mAllowMutliSelection = allowMutliSelection;
    mCanChooseFiles = canChooseFiles;
    mCanChooseDirectories = canChooseDirectories;
    mShouldConfirmFileOverwrite = shouldConfirmFileOverwrite;
    mTitle = nativeString(env, title);
    mInitialDir = nativeString(env, initialDir);
    mInitialFileName = nativeString(env, initialFileName);
    mAllowedFileTypes = nativeStringArray(env, allowedFileTypes);
    // Last: a conversion that raised leaves no reference behind.
    mJavaFileDialog = JNFNewGlobalRef(env, javaFileDialog);
    return this;
}

void HXFileDialogSettings::releaseJavaFileDialog(JNIEnv* env) {
    if (mJavaFileDialog != nullptr) {
        JNFDeleteGlobalRef(env, mJavaFileDialog);
        mJavaFileDialog = nullptr;
    }
}

void HXFileDialogSettings::runWithSettings(HXFileDialogSettings* settings) {
    ns::NSAutoreleasePool pool;
    ns::NSSavePanel* panel = nullptr;
    if (settings->isSave()) {
        panel = ns::NSSavePanel::savePanel();
        panel->setCanCreateDirectories(true);
    } else {
        ns::NSOpenPanel* openPanel = ns::NSOpenPanel::openPanel();
        openPanel->setAllowsMultipleSelection(settings->allowMutliSelection());
        openPanel->setCanChooseDirectories(settings->canChooseDirectories());
        openPanel->setCanChooseFiles(settings->canChooseFiles());
        if (settings->allowedFileTypes() != nullptr && settings->allowedFileTypes()->count() > 0) {
            openPanel->setAllowedFileTypes(settings->allowedFileTypes());
            openPanel->setAllowsOtherFileTypes(true);
        }
        panel = openPanel;
    }
    panel->setDelegate(settings);
    panel->setCanSelectHiddenExtension(true);
    panel->setFloatingPanel(true);
    if (settings->title() != nullptr) {
        panel->setTitle(settings->title());
    }
    if (settings->initialDir() != nullptr) {
        panel->setDirectoryURL(ns::NSURL::URLWithString(settings->initialDir()));
    }
    if (settings->initialFileName() != nullptr) {
        panel->setNameFieldStringValue(settings->initialFileName());
    }
    panel->beginWithCompletionHandler(
            [panel = ns::Ref<ns::NSSavePanel>::retain(panel),
             settings = ns::Ref<HXFileDialogSettings>::retain(settings)](ns::NSModalResponse result) {
                settings->panelDidEnd(panel.get(), result);
            });
}

void HXFileDialogSettings::panelDidEnd(ns::NSSavePanel* panel, ns::NSModalResponse result) {
    JNIEnv* env = HXDisplay::javaEnv();
    if (result == ns::NSModalResponseOK) {
        ns::NSArray* urls = mIsSave ? ns::NSArray::arrayWithObjects({repairUrl(panel->URL())})
                                    : static_cast<ns::NSOpenPanel*>(panel)->URLs();
        JavaCallbacks::LocalRef paths(env, JavaCallbacks::javaStringArray(env, urls));
        JavaCallbacks::callVoid(env, mJavaFileDialog, HANDLE_FILE_SELECTION, paths.get());
    } else {
        JavaCallbacks::callVoid(env, mJavaFileDialog, HANDLE_CANCEL);
    }
    releaseJavaFileDialog(env);
}

ns::NSString* HXFileDialogSettings::panelUserEnteredFilename(ns::NSSavePanel*, ns::NSString* filename, bool) {
    return OverwriteWorkaround::filenameToUse(filename, mShouldConfirmFileOverwrite);
}

ns::NSURL* HXFileDialogSettings::repairUrl(ns::NSURL* url) const {
    return OverwriteWorkaround::repairedUrl(url, mShouldConfirmFileOverwrite);
}
