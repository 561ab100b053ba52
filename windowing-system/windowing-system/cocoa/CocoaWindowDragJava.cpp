/*
 * Forwards drag-and-drop events to a Java window handle and brings back Java's answers. Two groups
 * share the code: three callbacks report the course of a drag that the window itself started, the
 * others report a drag passing over the window. The second group unpacks a DropState into separate
 * Java arguments, so the order of its fields, of the signature strings and of the argument lists
 * must be changed together. No state is kept between calls.
 */
#include "CocoaWindowDragJava.h"

#include "JavaCallbacks.h"

namespace CocoaWindowDragJava {

namespace {

// Method IDs looked up on this class are valid only for its instances, so the window given to the
// three dragging callbacks has to be a titled one.
const JNFClassInfo TITLED_WINDOW("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
const JNFMemberInfo HANDLE_DRAGGING_WILL_BEGIN(TITLED_WINDOW, "handleDraggingWillBeginEvent", "(FF)V");
const JNFMemberInfo HANDLE_DRAGGING_MOVED(TITLED_WINDOW, "handleDraggingMovedEvent", "(FF)V");
const JNFMemberInfo HANDLE_DRAGGING_ENDED(TITLED_WINDOW, "handleDraggingEndedEvent", "(FFI)V");

const JNFClassInfo TOP_LEVEL_WINDOW("com/harlix/mac_windowing_system/CocoaTopLevelWindowHandle");
const JNFMemberInfo HANDLE_DRAG_ENTER(TOP_LEVEL_WINDOW, "handleDragEnterEvent",
                                      "(ILjava/lang/String;IIZFFFFI[Ljava/lang/String;)I");
const JNFMemberInfo HANDLE_DRAG_OVER(TOP_LEVEL_WINDOW, "handleDragOverEvent",
                                     "(ILjava/lang/String;IIZFFFFI)I");
const JNFMemberInfo HANDLE_DRAG_EXIT(TOP_LEVEL_WINDOW, "handleDragExitEvent",
                                     "(ILjava/lang/String;IIZFFFFI)V");
// Not to be confused with handleDraggingEndedEvent above: this one belongs to a drag over the
// window and carries the full drop state, not a point and the final action.
const JNFMemberInfo HANDLE_DRAG_END(TOP_LEVEL_WINDOW, "handleDragEndEvent", "(ILjava/lang/String;IIZFFFFI)V");
// The three drop steps carry neither sequence number nor pasteboard name, so their signatures
// begin directly with the buttons.
const JNFMemberInfo HANDLE_PREPARE_FOR_DROP(TOP_LEVEL_WINDOW, "handlePrepareForDropEvent", "(IIZFFFFI)Z");
const JNFMemberInfo HANDLE_PERFORM_DROP(TOP_LEVEL_WINDOW, "handlePerformDropEvent", "(IIZFFFFI)Z");
const JNFMemberInfo HANDLE_CONCLUDE_DROP(TOP_LEVEL_WINDOW, "handleConcludeDropEvent", "(IIZFFFFI)V");

}  // namespace

void handleDraggingWillBeginEvent(JNIEnv* env, jobject window, jfloat x, jfloat y) {
    JavaCallbacks::callVoid(env, window, HANDLE_DRAGGING_WILL_BEGIN, x, y);
}

void handleDraggingMovedEvent(JNIEnv* env, jobject window, jfloat x, jfloat y) {
    JavaCallbacks::callVoid(env, window, HANDLE_DRAGGING_MOVED, x, y);
}

void handleDraggingEndedEvent(JNIEnv* env, jobject window, jfloat x, jfloat y, jint action) {
    // The action follows the two floats, matching (FFI); it is passed on as given, so the caller
    // has already translated it to Java's numbering.
    JavaCallbacks::callVoid(env, window, HANDLE_DRAGGING_ENDED, x, y, action);
}

jint handleDragEnterEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                          const DropState& state, jobjectArray pasteboardTypes) {
    // The 0 is returned when Java raises, which refuses the drag. The pasteboard types go last,
    // after the whole drop state, although they are a separate parameter here.
    return JavaCallbacks::callInt(env, window, 0, HANDLE_DRAG_ENTER, sequenceNumber, pasteboardName,
                                  state.buttons, state.modifiers, state.capsLock, state.x, state.y,
                                  state.screenX, state.screenY, state.sourceActions, pasteboardTypes);
}

jint handleDragOverEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                         const DropState& state) {
    // Same arguments as on entry but without the types, so Java has to rely on what it was told
    // then if it needs them.
    return JavaCallbacks::callInt(env, window, 0, HANDLE_DRAG_OVER, sequenceNumber, pasteboardName,
                                  state.buttons, state.modifiers, state.capsLock, state.x, state.y,
                                  state.screenX, state.screenY, state.sourceActions);
}

void handleDragExitEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                         const DropState& state) {
    JavaCallbacks::callVoid(env, window, HANDLE_DRAG_EXIT, sequenceNumber, pasteboardName, state.buttons,
                            state.modifiers, state.capsLock, state.x, state.y, state.screenX, state.screenY,
                            state.sourceActions);
}

void handleDragEndEvent(JNIEnv* env, jobject window, jint sequenceNumber, jstring pasteboardName,
                        const DropState& state) {
    JavaCallbacks::callVoid(env, window, HANDLE_DRAG_END, sequenceNumber, pasteboardName, state.buttons,
                            state.modifiers, state.capsLock, state.x, state.y, state.screenX, state.screenY,
                            state.sourceActions);
}

bool handlePrepareForDropEvent(JNIEnv* env, jobject window, const DropState& state) {
    // A callback that raises answers false, so a failure in Java counts as a refusal of the drop.
    return JavaCallbacks::callBoolean(env, window, false, HANDLE_PREPARE_FOR_DROP, state.buttons,
                                      state.modifiers, state.capsLock, state.x, state.y, state.screenX,
                                      state.screenY, state.sourceActions);
}

bool handlePerformDropEvent(JNIEnv* env, jobject window, const DropState& state) {
    // Here false means that the data was not taken, which is also the answer after an exception.
    return JavaCallbacks::callBoolean(env, window, false, HANDLE_PERFORM_DROP, state.buttons, state.modifiers,
                                      state.capsLock, state.x, state.y, state.screenX, state.screenY,
                                      state.sourceActions);
}

void handleConcludeDropEvent(JNIEnv* env, jobject window, const DropState& state) {
    // Nothing is returned: this callback only informs Java and cannot change the outcome of the
    // drop.
    JavaCallbacks::callVoid(env, window, HANDLE_CONCLUDE_DROP, state.buttons, state.modifiers, state.capsLock,
                            state.x, state.y, state.screenX, state.screenY, state.sourceActions);
}

}  // namespace CocoaWindowDragJava
