#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include <cstdint>

// The callbacks of the Java display object (com/harlix/mac_windowing_system/
// CocoaDisplay), all in one place. Each is made on the main thread with the
// main thread's environment; a Java exception it raises is described and
// cleared (JavaCallbacks).
namespace CocoaDisplayJava {

void beginScreenEditing(JNIEnv* env, jobject display);
// The screen in Java's pixel space (origin at the primary screen's top-left
// corner, y down), its frame in AppKit's points, and its densities.
void addScreen(JNIEnv* env, jobject display, std::uint32_t displayId, bool isPrimary, jint x, jint y,
               jint width, jint height, jint pointX, jint pointY, jint pointWidth, jint pointHeight,
               jdouble dpi, jdouble pixelsPerInch, jdouble scale);
void endScreenEditing(JNIEnv* env, jobject display);

void handleApplicationTerminateEvent(JNIEnv* env, jobject display);
void handleOpenFileEvent(JNIEnv* env, jobject display, ns::NSString* path);
void handleApplicationHideEvent(JNIEnv* env, jobject display);
void handleApplicationUnhideEvent(JNIEnv* env, jobject display);
void handleApplicationActivateEvent(JNIEnv* env, jobject display);
void handleApplicationDeactivateEvent(JNIEnv* env, jobject display);
void handleApplicationSleepEvent(JNIEnv* env, jobject display);
void handleApplicationWakeEvent(JNIEnv* env, jobject display);
// The pasteboard's name and types.
void handleUpdateClipboardEvent(JNIEnv* env, jobject display, ns::NSString* name, ns::NSArray* types);
// The Java handle of the window with that number; a new local reference, null
// when Java has none.
jobject getTopLevelWindowHandle(JNIEnv* env, jobject display, jlong windowNumber);

}  // namespace CocoaDisplayJava
