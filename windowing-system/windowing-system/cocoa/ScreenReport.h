#pragma once

#include <jni.h>

// Tells the Java display every screen, after computing their pixel
// rectangles afresh: beginScreenEditing, addScreen for each screen that
// reports a physical height (the first of them marked as the primary), then
// endScreenEditing. The display object makes this report when the screens
// change and when Java attaches. Main thread only.
void reportScreensToJava(JNIEnv* env, jobject javaDisplay);
