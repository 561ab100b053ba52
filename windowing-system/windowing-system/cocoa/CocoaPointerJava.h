#pragma once

#include <jni.h>

// The pointer callbacks of a Java window handle (com/harlix/mac_windowing_system/
// CocoaTopLevelWindowHandle). A Java exception they raise is described and
// cleared (JavaCallbacks). Positions are in content pixels (origin at the
// content's top-left corner, y down), screen positions in global pixels.
namespace CocoaPointerJava {

// What every pointer callback carries.
struct PointerEvent {
    // Nanoseconds.
    jlong time;
    // Java's modifier bits.
    jint modifiers;
    // The mask of pressed buttons, or for moves the button number.
    jint buttons;
    bool capsLock;
    jfloat x;
    jfloat y;
    jfloat screenX;
    jfloat screenY;
    jfloat deltaX;
    jfloat deltaY;
    jfloat deltaZ;
};

void handleMouseMovedEvent(JNIEnv* env, jobject window, const PointerEvent& event);
void handleMouseEnterEvent(JNIEnv* env, jobject window, const PointerEvent& event);
void handleMouseExitEvent(JNIEnv* env, jobject window, const PointerEvent& event);
void handleMouseButtonPressedEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint button,
                                   jint clickCount);
void handleMouseButtonReleasedEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint button,
                                    jint clickCount);
void handleMouseWheelEvent(JNIEnv* env, jobject window, const PointerEvent& event, jfloat scrollingDeltaX,
                           jfloat scrollingDeltaY, bool hasPreciseDeltas, bool isInPhase);
void handleMagnifyEvent(JNIEnv* env, jobject window, const PointerEvent& event, jdouble magnification,
                        jint touches);
// Degrees.
void handleRotateEvent(JNIEnv* env, jobject window, const PointerEvent& event, jdouble rotation,
                       jint touches);
void handleBeginGestureEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches);
void handleEndGestureEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches);
void handleSmartMagnifyEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches);
void handleSwipeEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches);
// Without the buttons and delta z.
void handlePressureChangeEvent(JNIEnv* env, jobject window, const PointerEvent& event, jfloat pressure,
                               jint stage, jint phase);

}  // namespace CocoaPointerJava
