// The native method of com/harlix/mac_windowing_system/CocoaFileDialog: shows
// an open or save panel and returns once it has begun; the user's answer
// reaches the Java dialog later, on the main thread.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include <exception>

#include "HXFileDialogSettings.h"
#include "com_harlix_mac_windowing_system_CocoaFileDialog.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaFileDialog_showNative(
        JNIEnv* env, jobject self, jlong ownerWindowId, jstring title, jboolean isSave,
        jboolean allowMultiSelection, jboolean canChooseFiles, jboolean canChooseDirectories,
        jboolean shouldConfirmFileOverwrite, jobjectArray allowedFileTypes, jstring initialDir,
        jstring initialFileName) {
    JNFWrapNativeMethod(env, [&] {
        auto settings = ns::Ref<HXFileDialogSettings>::adopt(HXFileDialogSettings::alloc());
        settings->initFileDialog(self, env, ownerWindowId, title, isSave, allowMultiSelection, canChooseFiles,
                                 canChooseDirectories, shouldConfirmFileOverwrite, allowedFileTypes,
                                 initialDir, initialFileName);
        // A panel that fails to begin fails on the main thread; the failure
        // is this call's, and no answer will ever reach the Java dialog.
        std::exception_ptr failure;
        settings->performSelectorOnMainThread(
                [&] {
                    try {
                        HXFileDialogSettings::runWithSettings(settings.get());
                    } catch (...) {
                        failure = std::current_exception();
                    }
                },
                true);
        if (failure) {
            settings->releaseJavaFileDialog(env);
            std::rethrow_exception(failure);
        }
    });
}

}  // extern "C"
