// HXWindow as a drag source and a drop target.

#include "DragOperations.h"
#include "HXCursor.h"
#include "HXDisplay.h"
#include "HXKeyboardInput.h"
#include "HXPasteboard.h"
#include "HXWindow.h"
#include "JavaCallbacks.h"

using ns::NSArray;
using ns::NSDragOperation;
using ns::NSString;

namespace {

// The dragged thing shows nothing of its own under the pointer.
constexpr NSRect INVISIBLE_DRAGGING_FRAME = {{0, 0}, {1, 1}};

// An item per text, of the type; nil for nil.
NSArray* pasteboardItemsWithTexts(NSArray* texts, NSString* type) {
    if (texts == nullptr) {
        return nullptr;
    }
    ns::NSMutableArray* items = ns::NSMutableArray::array();
    for (ns::NSObject* text : *texts) {
        items->addObject(HXPasteboard::createPasteboardItemWithText(static_cast<NSString*>(text), type));
    }
    return items;
}

}  // namespace

NSArray* HXWindow::draggedTypes() {
    static NSArray* const types = ns::retained(NSArray::arrayWithObjects({
            NSSTR("public.text"),
            NSSTR("public.plain-text"),
            NSSTR("public.utf8-plain-text"),
            NSSTR("public.utf16-external-plain-text"),
            NSSTR("public.utf16-plain-text"),
            NSSTR("public.url"),
            NSSTR("public.file-url"),
            NSSTR("public.url-name"),
            NSSTR("public.data"),
            NSSTR("public.audio"),
            NSSTR("public.mp3"),
            NSSTR("public.mpeg-4-audio"),
            NSSTR("com.apple.protected-mpeg-4-audio"),
            NSSTR("public.ulaw-audio"),
            NSSTR("public.aifc-audio"),
            NSSTR("public.aiff-audio"),
            NSSTR("com.apple.coreaudio-format"),
            NSSTR("public.directory"),
            NSSTR("public.folder"),
            NSSTR("public.volume"),
            NSSTR("com.apple.package"),
            NSSTR("com.apple.bundle"),
            NSSTR("com.apple.plugin"),
            NSSTR("public.symlink"),
            NSSTR("com.apple.alias-file"),
            NSSTR("public.archive"),
            NSSTR("com.microsoft.waveform-audio"),
            NSSTR("com.microsoft.windows-media-wma"),
            NSSTR("com.digidesign.sd2-audio"),
            HXInternalPboardType,
    }));
    return types;
}

void HXWindow::startFileDragAndDrop(NSArray* paths) {
    beginDraggingWithItems(pasteboardItemsWithTexts(paths, NSSTR("public.file-url")));
}

void HXWindow::startTextDragAndDrop(NSArray* texts) {
    beginDraggingWithItems(pasteboardItemsWithTexts(texts, NSSTR("public.utf8-plain-text")));
}

void HXWindow::startInternalDragAndDrop() {
    beginDraggingWithItems(NSArray::arrayWithObjects({HXPasteboard::createInternalPasteboardItem()}));
}

void HXWindow::beginDraggingWithItems(NSArray* pasteboardItems) {
    // AppKit raises for a drag without items or without the event that starts it.
    ns::NSEvent* event = NSApp->currentEvent();
    if (pasteboardItems == nullptr || pasteboardItems->count() == 0 || event == nullptr) {
        return;
    }
    ns::NSMutableArray* draggingItems = ns::NSMutableArray::array();
    for (ns::NSObject* item : *pasteboardItems) {
        auto draggingItem =
                ns::Ref<ns::NSDraggingItem>::adopt(ns::NSDraggingItem::alloc()->initWithPasteboardWriter(
                        static_cast<ns::NSPasteboardItem*>(item)));
        auto image = ns::Ref<ns::NSImage>::adopt(ns::NSImage::alloc()->initWithSize(NSMakeSize(1, 1)));
        draggingItem->setDraggingFrame(INVISIBLE_DRAGGING_FRAME, image.get());
        draggingItems->addObject(draggingItem.get());
    }
    contentView()->beginDraggingSessionWithItems(draggingItems, event, this);
}

NSDragOperation HXWindow::draggingSessionSourceOperationMaskForDraggingContext(
        ns::NSDraggingSession*, ns::NSDraggingContext context) {
    return context == ns::NSDraggingContextWithinApplication ? ns::NSDragOperationEvery
                                                             : ns::NSDragOperationCopy;
}

void HXWindow::draggingSessionWillBeginAtPoint(ns::NSDraggingSession*, NSPoint screenPoint) {
    mIsPerformingDragAndDrop = true;
    mTimeOfLastKeyEventDuringDragAndDrop = 0;
    // The source callbacks are a titled window's.
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        const NSPoint point = convertEventScreenLocationBackingStore(screenPoint);
        CocoaWindowDragJava::handleDraggingWillBeginEvent(
                HXDisplay::javaEnv(), java, static_cast<jfloat>(point.x), static_cast<jfloat>(point.y));
    }
}

void HXWindow::draggingSessionMovedToPoint(ns::NSDraggingSession*, NSPoint screenPoint) {
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        const NSPoint point = convertEventScreenLocationBackingStore(screenPoint);
        CocoaWindowDragJava::handleDraggingMovedEvent(
                HXDisplay::javaEnv(), java, static_cast<jfloat>(point.x), static_cast<jfloat>(point.y));
    }
}

void HXWindow::draggingSessionEndedAtPointOperation(ns::NSDraggingSession*, NSPoint screenPoint,
                                                    NSDragOperation operation) {
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        const NSPoint point = convertEventScreenLocationBackingStore(screenPoint);
        CocoaWindowDragJava::handleDraggingEndedEvent(
                HXDisplay::javaEnv(), java, static_cast<jfloat>(point.x), static_cast<jfloat>(point.y),
                DragOperations::nativeToJavaDragOperation(operation));
    }
    mIsPerformingDragAndDrop = false;
}

CocoaWindowDragJava::DropState HXWindow::dropState(ns::NSDraggingInfo* info) const {
    const ns::NSEventModifierFlags flags = ns::NSEvent::currentModifierFlags();
    const NSPoint location = convertEventLocationBackingStore(info->draggingLocation());
    const NSPoint screen = convertEventScreenLocationBackingStore(ns::NSEvent::mouseLocation());
    CocoaWindowDragJava::DropState state;
    state.buttons =
            static_cast<jint>(HXKeyboardInput::translateNativeMouseMask(ns::NSEvent::pressedMouseButtons()));
    state.modifiers = HXKeyboardInput::translateNativeModifier(flags);
    state.capsLock = HXKeyboardInput::isCapsLockPressed(flags);
    state.x = static_cast<jfloat>(location.x);
    state.y = static_cast<jfloat>(location.y);
    state.screenX = static_cast<jfloat>(screen.x);
    state.screenY = static_cast<jfloat>(screen.y);
    state.sourceActions = DragOperations::nativeToJavaDragOperation(info->draggingSourceOperationMask());
    return state;
}

NSDragOperation HXWindow::draggingEntered(ns::NSDraggingInfo* info) {
    NSDragOperation operation = ns::NSDragOperationNone;
    if (jobject java = javaWindow(); java != nullptr) {
        JNIEnv* env = HXDisplay::javaEnv();
        ns::NSPasteboard* pasteboard = info->draggingPasteboard();
        NSArray* types = pasteboard->types();
        JavaCallbacks::LocalRef name(env, JavaCallbacks::javaString(env, pasteboard->name()));
        JavaCallbacks::LocalRef javaTypes(
                env, JavaCallbacks::javaStringArray(env, types == nullptr ? NSArray::array() : types));
        operation = DragOperations::javaToNativeDragOperation(CocoaWindowDragJava::handleDragEnterEvent(
                env, java, static_cast<jint>(info->draggingSequenceNumber()),
                static_cast<jstring>(name.get()), dropState(info),
                static_cast<jobjectArray>(javaTypes.get())));
    }
    showDragCursor(operation);
    return operation;
}

NSDragOperation HXWindow::draggingUpdated(ns::NSDraggingInfo* info) {
    processQueuedKeyEvents(nullptr);
    NSDragOperation operation = ns::NSDragOperationNone;
    if (jobject java = javaWindow(); java != nullptr) {
        JNIEnv* env = HXDisplay::javaEnv();
        JavaCallbacks::LocalRef name(env, JavaCallbacks::javaString(env, info->draggingPasteboard()->name()));
        operation = DragOperations::javaToNativeDragOperation(CocoaWindowDragJava::handleDragOverEvent(
                env, java, static_cast<jint>(info->draggingSequenceNumber()),
                static_cast<jstring>(name.get()), dropState(info)));
    }
    showDragCursor(operation);
    return operation;
}

void HXWindow::draggingExited(ns::NSDraggingInfo* info) {
    if (jobject java = javaWindow(); java != nullptr) {
        JNIEnv* env = HXDisplay::javaEnv();
        JavaCallbacks::LocalRef name(env, JavaCallbacks::javaString(env, info->draggingPasteboard()->name()));
        CocoaWindowDragJava::handleDragExitEvent(env, java, static_cast<jint>(info->draggingSequenceNumber()),
                                                 static_cast<jstring>(name.get()), dropState(info));
    }
    restoreCursorBeforeDragging();
}

void HXWindow::draggingEnded(ns::NSDraggingInfo* info) {
    if (jobject java = javaWindow(); java != nullptr) {
        JNIEnv* env = HXDisplay::javaEnv();
        JavaCallbacks::LocalRef name(env, JavaCallbacks::javaString(env, info->draggingPasteboard()->name()));
        CocoaWindowDragJava::handleDragEndEvent(env, java, static_cast<jint>(info->draggingSequenceNumber()),
                                                static_cast<jstring>(name.get()), dropState(info));
    }
    restoreCursorBeforeDragging();
}

bool HXWindow::prepareForDragOperation(ns::NSDraggingInfo* info) {
    jobject java = javaWindow();
    return java != nullptr &&
           CocoaWindowDragJava::handlePrepareForDropEvent(HXDisplay::javaEnv(), java, dropState(info));
}

bool HXWindow::performDragOperation(ns::NSDraggingInfo* info) {
    // Java reads the data from the named pasteboard itself.
    jobject java = javaWindow();
    return java != nullptr &&
           CocoaWindowDragJava::handlePerformDropEvent(HXDisplay::javaEnv(), java, dropState(info));
}

void HXWindow::concludeDragOperation(ns::NSDraggingInfo* info) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaWindowDragJava::handleConcludeDropEvent(HXDisplay::javaEnv(), java, dropState(info));
    }
    restoreCursorBeforeDragging();
    // A drop from another application brings this one to the front.
    NSApp->activateIgnoringOtherApps(true);
}

void HXWindow::showDragCursor(NSDragOperation operation) {
    if (!mLastMouseCursorBeforeDragging) {
        mLastMouseCursorBeforeDragging = mCurrentMouseCursor;
    }
    setCurrentMouseCursor(HXCursor::cursorForDragOperation(operation));
}

void HXWindow::restoreCursorBeforeDragging() {
    if (mLastMouseCursorBeforeDragging) {
        setCurrentMouseCursor(mLastMouseCursorBeforeDragging.get());
        mLastMouseCursorBeforeDragging = nullptr;
    }
}

void HXWindow::processQueuedKeyEvents(ns::NSObject*) {
    if (ns::NSEvent* current = NSApp->currentEvent()) {
        processQueuedKeyEvent(current);
    }
    // Only key events: the others are AppKit's drag loop's to handle.
    constexpr ns::NSEventMask KEY_EVENTS = ns::NSEventMaskKeyDown | ns::NSEventMaskKeyUp;
    while (ns::NSEvent* event = NSApp->nextEventMatchingMask(KEY_EVENTS, ns::NSDate::date(),
                                                             NSEventTrackingRunLoopMode, true)) {
        processQueuedKeyEvent(event);
    }
}

void HXWindow::processQueuedKeyEvent(ns::NSEvent* event) {
    if (event->timestamp() <= mTimeOfLastKeyEventDuringDragAndDrop) {
        return;
    }
    if (event->type() == ns::NSEventTypeKeyDown) {
        contentView()->keyDown(event);
    } else if (event->type() == ns::NSEventTypeKeyUp) {
        contentView()->keyUp(event);
    }
    mTimeOfLastKeyEventDuringDragAndDrop = event->timestamp();
}
