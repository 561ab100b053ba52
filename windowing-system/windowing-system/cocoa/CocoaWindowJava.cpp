/*
 * Forwards window events such as keys, geometry, activation and state changes to a Java window
 * handle. Each function pairs one method constant with its arguments and hands both to
 * JavaCallbacks::callVoid. Nothing comes back, so a caller cannot tell from here whether Java
 * handled the event or raised. The functions keep no state and do no conversion: values must
 * already be in the units and numbering that Java expects.
 */
#include "CocoaWindowJava.h"

#include "JavaCallbacks.h"

namespace CocoaWindowJava {

namespace {

// The strings below are matched against the Java class at run time only. A method changed in Java
// needs its name, its signature and the argument list of its function here changed with it.
const JNFClassInfo TOP_LEVEL_WINDOW("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
// Read in order: J is the time, II the modifiers and mouse buttons, Z caps lock, III the three key
// codes, and the last Z the repeat flag. The release signature below is the same without that
// flag.
const JNFMemberInfo HANDLE_KEY_PRESSED(TOP_LEVEL_WINDOW, "handleKeyPressedEvent", "(JIIZIIIZ)V");
const JNFMemberInfo HANDLE_KEY_RELEASED(TOP_LEVEL_WINDOW, "handleKeyReleasedEvent", "(JIIZIII)V");
const JNFMemberInfo HANDLE_INIT_SCREEN_PARAMETERS(TOP_LEVEL_WINDOW, "handleInitScreenParameters", "(IF)V");
const JNFMemberInfo HANDLE_MOVED(TOP_LEVEL_WINDOW, "handleWindowMovedEvent", "(II)V");
const JNFMemberInfo HANDLE_RESIZED(TOP_LEVEL_WINDOW, "handleWindowResizedEvent", "(II)V");
// The five ints are the display id, x, y, width and height; the F is the scale factor.
const JNFMemberInfo HANDLE_SCALING_FACTOR_CHANGED(TOP_LEVEL_WINDOW, "handleScalingFactorChangedEvent",
                                                  "(IIIIIF)V");
const JNFMemberInfo HANDLE_WILL_CLOSE(TOP_LEVEL_WINDOW, "handleWindowWillCloseEvent", "()V");
const JNFMemberInfo HANDLE_ACTIVATED(TOP_LEVEL_WINDOW, "handleWindowActivatedEvent", "()V");
const JNFMemberInfo HANDLE_DEACTIVATED(TOP_LEVEL_WINDOW, "handleWindowDeactivatedEvent", "()V");
const JNFMemberInfo HANDLE_EXPOSED(TOP_LEVEL_WINDOW, "handleExposedEvent", "(IIII)V");

// The methods below are looked up on the titled window class. JNI requires the object to be an
// instance of the class a method ID came from, so a popup's handle must not be passed to their
// functions.
const JNFClassInfo TITLED_WINDOW("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
const JNFMemberInfo HANDLE_OCCLUSION_CHANGED(TITLED_WINDOW, "handleWindowOcclusionChangedEvent", "(Z)V");
const JNFMemberInfo HANDLE_CLOSE_REQUEST(TITLED_WINDOW, "handleWindowCloseRequestEvent", "()V");
const JNFMemberInfo HANDLE_ZOOMED_CHANGED(TITLED_WINDOW, "handleWindowZoomedChangedEvent", "(Z)V");
const JNFMemberInfo HANDLE_DID_MINIATURIZE(TITLED_WINDOW, "handleWindowDidMiniaturizeEvent", "()V");
const JNFMemberInfo HANDLE_DID_DEMINIATURIZE(TITLED_WINDOW, "handleWindowDidDeminiaturizeEvent", "()V");
const JNFMemberInfo HANDLE_DID_ENTER_FULL_SCREEN(TITLED_WINDOW, "handleWindowDidEnterFullScreenEvent", "()V");
const JNFMemberInfo HANDLE_DID_EXIT_FULL_SCREEN(TITLED_WINDOW, "handleWindowDidExitFullScreenEvent", "()V");

}  // namespace

void handleKeyPressedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                           bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode, bool isRepeat) {
    // The three key codes are neighbours of the same type, so a mix-up would compile unnoticed:
    // native code first, then the current layout's, then the English layout's.
    JavaCallbacks::callVoid(env, window, HANDLE_KEY_PRESSED, time, modifiers, mouseFlags, capsLock, keyCode,
                            layoutKeyCode, usKeyCode, isRepeat);
}

void handleKeyReleasedEvent(JNIEnv* env, jobject window, jlong time, jint modifiers, jint mouseFlags,
                            bool capsLock, jint keyCode, jint layoutKeyCode, jint usKeyCode) {
    JavaCallbacks::callVoid(env, window, HANDLE_KEY_RELEASED, time, modifiers, mouseFlags, capsLock, keyCode,
                            layoutKeyCode, usKeyCode);
}

void handleInitScreenParameters(JNIEnv* env, jobject window, jint displayId, jfloat scaleFactor) {
    // Only the display id and the scale factor are sent, no geometry, unlike the scaling change
    // below.
    JavaCallbacks::callVoid(env, window, HANDLE_INIT_SCREEN_PARAMETERS, displayId, scaleFactor);
}

void handleWindowMovedEvent(JNIEnv* env, jobject window, jint x, jint y) {
    JavaCallbacks::callVoid(env, window, HANDLE_MOVED, x, y);
}

void handleWindowResizedEvent(JNIEnv* env, jobject window, jint width, jint height) {
    JavaCallbacks::callVoid(env, window, HANDLE_RESIZED, width, height);
}

void handleScalingFactorChangedEvent(JNIEnv* env, jobject window, jint displayId, jint x, jint y, jint width,
                                     jint height, jfloat scaleFactor) {
    // Position, size and scale travel in one call, so Java can take over the new pixel geometry
    // together with the factor it was computed for, not in separate steps.
    JavaCallbacks::callVoid(env, window, HANDLE_SCALING_FACTOR_CHANGED, displayId, x, y, width, height,
                            scaleFactor);
}

void handleWindowWillCloseEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_WILL_CLOSE);
}

void handleWindowActivatedEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_ACTIVATED);
}

void handleWindowDeactivatedEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_DEACTIVATED);
}

void handleExposedEvent(JNIEnv* env, jobject window, jint x, jint y, jint width, jint height) {
    // The rectangle is given as origin and size, not as two corners.
    JavaCallbacks::callVoid(env, window, HANDLE_EXPOSED, x, y, width, height);
}

void handleWindowOcclusionChangedEvent(JNIEnv* env, jobject window, bool visible) {
    // The flag says whether the window is visible, not whether it is occluded, although the event
    // is named after occlusion: true means visible.
    JavaCallbacks::callVoid(env, window, HANDLE_OCCLUSION_CHANGED, visible);
}

void handleWindowCloseRequestEvent(JNIEnv* env, jobject window) {
    // A request carries no answer back; handleWindowWillCloseEvent is the separate callback for a
    // window that is closing.
    JavaCallbacks::callVoid(env, window, HANDLE_CLOSE_REQUEST);
}

void handleWindowZoomedChangedEvent(JNIEnv* env, jobject window, bool zoomed) {
    // One callback serves both directions, with true for zoomed, whereas miniaturizing and full
    // screen use a pair of callbacks each.
    JavaCallbacks::callVoid(env, window, HANDLE_ZOOMED_CHANGED, zoomed);
}

void handleWindowDidMiniaturizeEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_DID_MINIATURIZE);
}

void handleWindowDidDeminiaturizeEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_DID_DEMINIATURIZE);
}

void handleWindowDidEnterFullScreenEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_DID_ENTER_FULL_SCREEN);
}

void handleWindowDidExitFullScreenEvent(JNIEnv* env, jobject window) {
    JavaCallbacks::callVoid(env, window, HANDLE_DID_EXIT_FULL_SCREEN);
}

}  // namespace CocoaWindowJava
