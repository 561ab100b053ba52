#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

#include <cstdint>

// What Java asked of one file dialog (CocoaFileDialog.showNative), and the
// delegate of the panel that shows it. Made on the Java thread; the panel and
// its completion use it on the main thread, and hand the user's answer to the
// Java dialog there, once.
class HXFileDialogSettings final : public ns::NSObject, public ns::NSOpenSavePanelDelegate {
public:
    // Owned by the caller.
    static HXFileDialogSettings* alloc();
    // Converts the Java values (a null string or array stays nil) and then
    // takes a global reference to the Java dialog. A Java exception pending
    // from a conversion raises JNFException; an array element that is null
    // raises NSInvalidArgumentException.
    HXFileDialogSettings* initFileDialog(jobject javaFileDialog, JNIEnv* env, jlong ownerWindowId,
                                         jstring title, bool isSave, bool allowMutliSelection,
                                         bool canChooseFiles, bool canChooseDirectories,
                                         bool shouldConfirmFileOverwrite, jobjectArray allowedFileTypes,
                                         jstring initialDir, jstring initialFileName);

    // Main thread: configures the open or save panel and begins it; returns
    // once it has begun. The user's answer reaches Java later.
    static void runWithSettings(HXFileDialogSettings* settings);

    // The Java dialog, until the user's answer has reached it; null after.
    jobject javaFileDialog() const { return mJavaFileDialog; }
    // Deletes the global reference to the Java dialog; from then on nothing
    // reaches it. For a dialog whose panel never began.
    void releaseJavaFileDialog(JNIEnv* env);

    // The owner window Java named; the panel is not attached to it.
    std::int64_t windowId() const { return mWindowId; }
    bool isSave() const { return mIsSave; }
    bool allowMutliSelection() const { return mAllowMutliSelection; }
    bool canChooseFiles() const { return mCanChooseFiles; }
    bool canChooseDirectories() const { return mCanChooseDirectories; }
    bool shouldConfirmFileOverwrite() const { return mShouldConfirmFileOverwrite; }
    ns::NSString* title() const { return mTitle.get(); }
    // A URL as text ("file:///Users/me/"), as Java passes it.
    ns::NSString* initialDir() const { return mInitialDir.get(); }
    ns::NSString* initialFileName() const { return mInitialFileName.get(); }
    ns::NSArray* allowedFileTypes() const { return mAllowedFileTypes.get(); }

    // The save panel's delegate: the name to go on with.
    ns::NSString* panelUserEnteredFilename(ns::NSSavePanel* panel, ns::NSString* filename,
                                           bool okFlag) override;
    // The URL that the save panel chose, as the user typed it.
    ns::NSURL* repairUrl(ns::NSURL* url) const;

private:
    HXFileDialogSettings() = default;

    // The panel's completion, on the main thread.
    void panelDidEnd(ns::NSSavePanel* panel, ns::NSModalResponse result);

    jobject mJavaFileDialog = nullptr;
    std::int64_t mWindowId = 0;
    bool mIsSave = false;
    bool mAllowMutliSelection = false;
    bool mCanChooseFiles = false;
    bool mCanChooseDirectories = false;
    bool mShouldConfirmFileOverwrite = false;
    ns::Ref<ns::NSString> mTitle;
    ns::Ref<ns::NSString> mInitialDir;
    ns::Ref<ns::NSString> mInitialFileName;
    ns::Ref<ns::NSArray> mAllowedFileTypes;
};
