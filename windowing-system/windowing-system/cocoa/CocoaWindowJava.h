#pragma once

#include <jni.h>

// The callbacks of a Java window handle (com/harlix/mac_windowing_system/
// CocoaTopLevelWindowHandle; those of titled windows on
// CocoaTitledWindowHandle). A Java exception they raise is described and
// cleared (JavaCallbacks). Geometry is in global pixels, sizes in pixels.
namespace CocoaWindowJava {

// Time in nanoseconds, Java's modifier bits, the pressed mouse buttons, caps
// lock, the native key code, the layout's and the English layout's Java key
// codes, and for a press the repeat flag.
void handleKeyPressedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                           bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode, bool isRepeat);
void handleKeyReleasedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                            bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode);

void handleInitScreenParameters(JNIEnv* env, jobject window, jint displayId, jfloat scaleFactor);
void handleWindowMovedEvent(JNIEnv* env, jobject window, jint x, jint y);
void handleWindowResizedEvent(JNIEnv* env, jobject window, jint width, jint height);
void handleScalingFactorChangedEvent(JNIEnv* env, jobject window, jint displayId, jint x, jint y, jint width,
                                     jint height, jfloat scaleFactor);
void handleWindowWillCloseEvent(JNIEnv* env, jobject window);
void handleWindowActivatedEvent(JNIEnv* env, jobject window);
void handleWindowDeactivatedEvent(JNIEnv* env, jobject window);
void handleExposedEvent(JNIEnv* env, jobject window, jint x, jint y, jint width, jint height);

// Titled windows only.
void handleWindowOcclusionChangedEvent(JNIEnv* env, jobject window, bool visible);
void handleWindowCloseRequestEvent(JNIEnv* env, jobject window);
void handleWindowZoomedChangedEvent(JNIEnv* env, jobject window, bool zoomed);
void handleWindowDidMiniaturizeEvent(JNIEnv* env, jobject window);
void handleWindowDidDeminiaturizeEvent(JNIEnv* env, jobject window);
void handleWindowDidEnterFullScreenEvent(JNIEnv* env, jobject window);
void handleWindowDidExitFullScreenEvent(JNIEnv* env, jobject window);

}  // namespace CocoaWindowJava
