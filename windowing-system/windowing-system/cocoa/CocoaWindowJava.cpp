#include "CocoaWindowJava.h"

#include "JavaCallbacks.h"

namespace CocoaWindowJava {

namespace {

const JNFClassInfo TOP_LEVEL_WINDOW("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
const JNFMemberInfo HANDLE_KEY_PRESSED(TOP_LEVEL_WINDOW, "handleKeyPressedEvent", "(JIIZIIIZ)V");
const JNFMemberInfo HANDLE_KEY_RELEASED(TOP_LEVEL_WINDOW, "handleKeyReleasedEvent", "(JIIZIII)V");

}  // namespace

void handleKeyPressedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                           bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode, bool isRepeat) {
    JavaCallbacks::callVoid(env, window, HANDLE_KEY_PRESSED, time, modifiers, mouseFlags, capsLock, keyCode,
                            layoutKeyCode, usKeyCode, isRepeat);
}

void handleKeyReleasedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                            bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode) {
    JavaCallbacks::callVoid(env, window, HANDLE_KEY_RELEASED, time, modifiers, mouseFlags, capsLock, keyCode,
                            layoutKeyCode, usKeyCode);
}

}  // namespace CocoaWindowJava
