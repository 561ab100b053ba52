#include "CocoaDisplayJava.h"

#include "JavaCallbacks.h"

namespace CocoaDisplayJava {

namespace {

const JNFClassInfo COCOA_DISPLAY("com/harlix/mac_windowing_system/CocoaDisplay");
const JNFMemberInfo BEGIN_SCREEN_EDITING(COCOA_DISPLAY, "beginScreenEditing", "()V");
const JNFMemberInfo ADD_SCREEN(COCOA_DISPLAY, "addScreen", "(IZIIIIIIIIDDD)V");
const JNFMemberInfo END_SCREEN_EDITING(COCOA_DISPLAY, "endScreenEditing", "()V");
const JNFMemberInfo HANDLE_TERMINATE(COCOA_DISPLAY, "handleApplicationTerminateEvent", "()V");
const JNFMemberInfo HANDLE_OPEN_FILE(COCOA_DISPLAY, "handleOpenFileEvent", "(Ljava/lang/String;)V");
const JNFMemberInfo HANDLE_HIDE(COCOA_DISPLAY, "handleApplicationHideEvent", "()V");
const JNFMemberInfo HANDLE_UNHIDE(COCOA_DISPLAY, "handleApplicationUnhideEvent", "()V");
const JNFMemberInfo HANDLE_ACTIVATE(COCOA_DISPLAY, "handleApplicationActivateEvent", "()V");
const JNFMemberInfo HANDLE_DEACTIVATE(COCOA_DISPLAY, "handleApplicationDeactivateEvent", "()V");
const JNFMemberInfo HANDLE_SLEEP(COCOA_DISPLAY, "handleApplicationSleepEvent", "()V");
const JNFMemberInfo HANDLE_WAKE(COCOA_DISPLAY, "handleApplicationWakeEvent", "()V");
const JNFMemberInfo HANDLE_UPDATE_CLIPBOARD(COCOA_DISPLAY, "handleUpdateClipboardEvent",
                                            "(Ljava/lang/String;[Ljava/lang/String;)V");
const JNFMemberInfo GET_TOP_LEVEL_WINDOW_HANDLE(
        COCOA_DISPLAY, "getTopLevelWindowHandle",
        "(J)Lcom/harlix/mac_windowing_system/CocoaTopLevelWindowHandle;");

}  // namespace

void beginScreenEditing(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, BEGIN_SCREEN_EDITING);
}

void addScreen(JNIEnv* env, jobject display, std::uint32_t displayId, bool isPrimary, jint x, jint y,
               jint width, jint height, jint pointX, jint pointY, jint pointWidth, jint pointHeight,
               jdouble dpi, jdouble pixelsPerInch, jdouble scale) {
    JavaCallbacks::callVoid(env, display, ADD_SCREEN, static_cast<jint>(displayId), isPrimary, x, y, width,
                            height, pointX, pointY, pointWidth, pointHeight, dpi, pixelsPerInch, scale);
}

void endScreenEditing(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, END_SCREEN_EDITING);
}

void handleApplicationTerminateEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_TERMINATE);
}

void handleOpenFileEvent(JNIEnv* env, jobject display, ns::NSString* path) {
    JavaCallbacks::LocalRef javaPath(env, JavaCallbacks::javaString(env, path));
    if (javaPath.get() != nullptr) {
        JavaCallbacks::callVoid(env, display, HANDLE_OPEN_FILE, javaPath.get());
    }
}

void handleApplicationHideEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_HIDE);
}

void handleApplicationUnhideEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_UNHIDE);
}

void handleApplicationActivateEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_ACTIVATE);
}

void handleApplicationDeactivateEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_DEACTIVATE);
}

void handleApplicationSleepEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_SLEEP);
}

void handleApplicationWakeEvent(JNIEnv* env, jobject display) {
    JavaCallbacks::callVoid(env, display, HANDLE_WAKE);
}

void handleUpdateClipboardEvent(JNIEnv* env, jobject display, ns::NSString* name, ns::NSArray* types) {
    JavaCallbacks::LocalRef javaName(env, JavaCallbacks::javaString(env, name));
    JavaCallbacks::LocalRef javaTypes(env, JavaCallbacks::javaStringArray(env, types));
    if (javaName.get() != nullptr && javaTypes.get() != nullptr) {
        JavaCallbacks::callVoid(env, display, HANDLE_UPDATE_CLIPBOARD, javaName.get(), javaTypes.get());
    }
}

jobject getTopLevelWindowHandle(JNIEnv* env, jobject display, jlong windowNumber) {
    return JavaCallbacks::callObject(env, display, GET_TOP_LEVEL_WINDOW_HANDLE, windowNumber);
}

}  // namespace CocoaDisplayJava
