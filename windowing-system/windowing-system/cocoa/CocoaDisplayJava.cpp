#include "CocoaDisplayJava.h"

#include "JavaCallbacks.h"

namespace CocoaDisplayJava {

namespace {

const JNFClassInfo COCOA_DISPLAY("com/harlix/mac_windowing_system/CocoaDisplay");
const JNFMemberInfo BEGIN_SCREEN_EDITING(COCOA_DISPLAY, "beginScreenEditing", "()V");
const JNFMemberInfo ADD_SCREEN(COCOA_DISPLAY, "addScreen", "(IZIIIIIIIIDDD)V");
const JNFMemberInfo END_SCREEN_EDITING(COCOA_DISPLAY, "endScreenEditing", "()V");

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

}  // namespace CocoaDisplayJava
