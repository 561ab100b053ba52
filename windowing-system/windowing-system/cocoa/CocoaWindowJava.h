#pragma once

#include <jni.h>

// The callbacks of a Java window handle (com/harlix/mac_windowing_system/
// CocoaTopLevelWindowHandle). A Java exception they raise is described and
// cleared (JavaCallbacks).
namespace CocoaWindowJava {

// Time in nanoseconds, Java's modifier bits, the pressed mouse buttons, caps
// lock, the native key code, the layout's and the English layout's Java key
// codes, and for a press the repeat flag.
void handleKeyPressedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                           bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode, bool isRepeat);
void handleKeyReleasedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                            bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode);

}  // namespace CocoaWindowJava
