#pragma once

#include <jni.h>

// The drag-and-drop callbacks of a Java window handle: those of a drag the
// window started on com/harlix/mac_windowing_system/CocoaTitledWindowHandle,
// those of a drag over the window on CocoaTopLevelWindowHandle. A Java
// exception they raise is described and cleared (JavaCallbacks); an answer
// of a callback that raised is none (0) or false. Points are floats in
// global pixels, the drop position in content pixels.
namespace CocoaWindowDragJava {

void handleDraggingWillBeginEvent(JNIEnv* env, jobject window, jfloat x, jfloat y);
void handleDraggingMovedEvent(JNIEnv* env, jobject window, jfloat x, jfloat y);
// With Java's drop action of the operation that ended the drag.
void handleDraggingEndedEvent(JNIEnv* env, jobject window, jfloat x, jfloat y, jint action);

// What every callback of a drag over the window carries, as Java numbers it:
// the pressed mouse buttons, the modifiers and caps lock, the drop position,
// the pointer on the screens, and the actions the drag's source allows.
struct DropState {
    jint buttons = 0;
    jint modifiers = 0;
    bool capsLock = false;
    jfloat x = 0;
    jfloat y = 0;
    jfloat screenX = 0;
    jfloat screenY = 0;
    jint sourceActions = 0;
};

// Java's drop action for the drag (sequence number, pasteboard name, the
// pasteboard's types on entry).
jint handleDragEnterEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                          const DropState& state, jobjectArray pasteboardTypes);
jint handleDragOverEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                         const DropState& state);
void handleDragExitEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                         const DropState& state);
void handleDragEndEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                        const DropState& state);
// Whether Java accepts the drop, and whether it took the data.
bool handlePrepareForDropEvent(JNIEnv* env, jobject window, const DropState& state);
bool handlePerformDropEvent(JNIEnv* env, jobject window, const DropState& state);
void handleConcludeDropEvent(JNIEnv* env, jobject window, const DropState& state);

}  // namespace CocoaWindowDragJava
