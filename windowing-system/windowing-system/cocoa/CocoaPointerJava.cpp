#include "CocoaPointerJava.h"

#include "JavaCallbacks.h"

namespace CocoaPointerJava {

namespace {

const JNFClassInfo TOP_LEVEL_WINDOW("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
const JNFMemberInfo HANDLE_MOVED(TOP_LEVEL_WINDOW, "handleMouseMovedEvent", "(JIIZFFFFFFF)V");
const JNFMemberInfo HANDLE_ENTER(TOP_LEVEL_WINDOW, "handleMouseEnterEvent", "(JIIZFFFFFFF)V");
const JNFMemberInfo HANDLE_EXIT(TOP_LEVEL_WINDOW, "handleMouseExitEvent", "(JIIZFFFFFFF)V");
const JNFMemberInfo HANDLE_PRESSED(TOP_LEVEL_WINDOW, "handleMouseButtonPressedEvent", "(JIIIZFFFFFFFI)V");
const JNFMemberInfo HANDLE_RELEASED(TOP_LEVEL_WINDOW, "handleMouseButtonReleasedEvent", "(JIIIZFFFFFFFI)V");
const JNFMemberInfo HANDLE_WHEEL(TOP_LEVEL_WINDOW, "handleMouseWheelEvent", "(JIIZFFFFFFFFFZZ)V");
const JNFMemberInfo HANDLE_MAGNIFY(TOP_LEVEL_WINDOW, "handleMagnifyEvent", "(JIIZFFFFFFFDI)V");
const JNFMemberInfo HANDLE_ROTATE(TOP_LEVEL_WINDOW, "handleRotateEvent", "(JIIZFFFFFFFDI)V");
const JNFMemberInfo HANDLE_BEGIN_GESTURE(TOP_LEVEL_WINDOW, "handleBeginGestureEvent", "(JIIZFFFFFFFDI)V");
const JNFMemberInfo HANDLE_END_GESTURE(TOP_LEVEL_WINDOW, "handleEndGestureEvent", "(JIIZFFFFFFFDI)V");
const JNFMemberInfo HANDLE_SMART_MAGNIFY(TOP_LEVEL_WINDOW, "handleSmartMagnifyEvent", "(JIIZFFFFFFFI)V");
const JNFMemberInfo HANDLE_SWIPE(TOP_LEVEL_WINDOW, "handleSwipeEvent", "(JIIZFFFFFFFI)V");
const JNFMemberInfo HANDLE_PRESSURE(TOP_LEVEL_WINDOW, "handlePressureChangeEvent", "(JIZFFFFFFFII)V");

// Begin and end gesture events carry no value of their own in the slot that
// magnify and rotate events fill.
constexpr jdouble NO_GESTURE_VALUE = 0;

// The arguments that every callback but the pressure change starts with.
template <typename... Rest>
void callWithPointer(JNIEnv* env, jobject window, const JNFMemberInfo& method, const PointerEvent& event,
                     Rest... rest) {
    JavaCallbacks::callVoid(env, window, method, event.time, event.modifiers, event.buttons, event.capsLock,
                            event.x, event.y, event.screenX, event.screenY, event.deltaX, event.deltaY,
                            event.deltaZ, rest...);
}

}  // namespace

void handleMouseMovedEvent(JNIEnv* env, jobject window, const PointerEvent& event) {
    callWithPointer(env, window, HANDLE_MOVED, event);
}

void handleMouseEnterEvent(JNIEnv* env, jobject window, const PointerEvent& event) {
    callWithPointer(env, window, HANDLE_ENTER, event);
}

void handleMouseExitEvent(JNIEnv* env, jobject window, const PointerEvent& event) {
    callWithPointer(env, window, HANDLE_EXIT, event);
}

void handleMouseButtonPressedEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint button,
                                   jint clickCount) {
    JavaCallbacks::callVoid(env, window, HANDLE_PRESSED, event.time, event.modifiers, event.buttons, button,
                            event.capsLock, event.x, event.y, event.screenX, event.screenY, event.deltaX,
                            event.deltaY, event.deltaZ, clickCount);
}

void handleMouseButtonReleasedEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint button,
                                    jint clickCount) {
    JavaCallbacks::callVoid(env, window, HANDLE_RELEASED, event.time, event.modifiers, event.buttons, button,
                            event.capsLock, event.x, event.y, event.screenX, event.screenY, event.deltaX,
                            event.deltaY, event.deltaZ, clickCount);
}

void handleMouseWheelEvent(JNIEnv* env, jobject window, const PointerEvent& event, jfloat scrollingDeltaX,
                           jfloat scrollingDeltaY, bool hasPreciseDeltas, bool isInPhase) {
    callWithPointer(env, window, HANDLE_WHEEL, event, scrollingDeltaX, scrollingDeltaY, hasPreciseDeltas,
                    isInPhase);
}

void handleMagnifyEvent(JNIEnv* env, jobject window, const PointerEvent& event, jdouble magnification,
                        jint touches) {
    callWithPointer(env, window, HANDLE_MAGNIFY, event, magnification, touches);
}

void handleRotateEvent(JNIEnv* env, jobject window, const PointerEvent& event, jdouble rotation,
                       jint touches) {
    callWithPointer(env, window, HANDLE_ROTATE, event, rotation, touches);
}

void handleBeginGestureEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches) {
    callWithPointer(env, window, HANDLE_BEGIN_GESTURE, event, NO_GESTURE_VALUE, touches);
}

void handleEndGestureEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches) {
    callWithPointer(env, window, HANDLE_END_GESTURE, event, NO_GESTURE_VALUE, touches);
}

void handleSmartMagnifyEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches) {
    callWithPointer(env, window, HANDLE_SMART_MAGNIFY, event, touches);
}

void handleSwipeEvent(JNIEnv* env, jobject window, const PointerEvent& event, jint touches) {
    callWithPointer(env, window, HANDLE_SWIPE, event, touches);
}

void handlePressureChangeEvent(JNIEnv* env, jobject window, const PointerEvent& event, jfloat pressure,
                               jint stage, jint phase) {
    JavaCallbacks::callVoid(env, window, HANDLE_PRESSURE, event.time, event.modifiers, event.capsLock,
                            event.x, event.y, event.screenX, event.screenY, event.deltaX, event.deltaY,
                            pressure, stage, phase);
}

}  // namespace CocoaPointerJava
