#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include <optional>

// The callbacks of the Java text input object (com/harlix/mac_windowing_system/
// CocoaTextInputSession), made on the main thread with the main thread's
// environment. A Java exception one raises is described and cleared
// (JavaCallbacks); the callback then answers as the comment says.
namespace CocoaTextInputSessionJava {

void ignoreNextKeyUpEventForScanCode(JNIEnv* env, jobject session, jint keyCode);
// false when it raised.
bool shouldIgnoreKeyUpEventForScanCode(JNIEnv* env, jobject session, jint keyCode);

void insertText(JNIEnv* env, jobject session, ns::NSString* text, jint replacementLocation,
                jint replacementLength);
void setMarkedText(JNIEnv* env, jobject session, ns::NSString* text, jint selectedLocation,
                   jint selectedLength, jint underlinedLocation, jint underlinedLength);
void unmarkText(JNIEnv* env, jobject session);

// Nothing when the object answers null, or raised.
std::optional<NSRange> selectedRange(JNIEnv* env, jobject session);
std::optional<NSRange> markedRange(JNIEnv* env, jobject session);
// false when it raised.
bool hasMarkedText(JNIEnv* env, jobject session);

struct FirstRect {
    // Screen coordinates in points, as AppKit wants them.
    NSRect rect;
    // The part of the asked range that the rectangle holds.
    NSRange range;
};
// Nothing when the object answers null, or raised.
std::optional<FirstRect> firstRect(JNIEnv* env, jobject session, jint location, jint length);
// -1 (no character) when it raised.
jint characterIndex(JNIEnv* env, jobject session, jdouble x, jdouble y);

}  // namespace CocoaTextInputSessionJava
